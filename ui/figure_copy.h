#pragma once

#include <QObject>

class QAction;
class QWidget;
class TSimulation;

// "Kennzahlen kopieren": the figures of the last frame to the clipboard, as a table that a
// spreadsheet takes as it is. Offered in the right-button menu of `panel`, the figures'
// panel, and by its shortcut anywhere in the panel's window.
class TFigureCopy final : public QObject {
    Q_OBJECT

public:
    TFigureCopy(QWidget& panel, const TSimulation& simulation);

    QAction* Action = nullptr;

private:
    const TSimulation& simulation_;
};
