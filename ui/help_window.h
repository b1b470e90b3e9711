#pragma once

#include <QTextBrowser>

class QAction;
class QMenu;

// The help: the model, the windows, the keys and the mouse, explained in German, from the
// document that comes with the program (compiled in, and installed beside the lesson
// scripts for a browser). A window of the main window's, with all of its actions.
class THelpWindow final : public QTextBrowser {
    Q_OBJECT

public:
    // Where the program holds the document.
    static QUrl Document();

    explicit THelpWindow(QWidget& main);
};

// "Hilfe", F1, on `window` and in the picture's `menu`: it shows the help, made the first
// time, and raises it.
QAction* AddHelpAction(QWidget& window, QMenu& menu);
