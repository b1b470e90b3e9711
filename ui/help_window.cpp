/*
 * Makes the help browser on demand, along with the action that opens it. The browser is a
 * top-level window parented to the main window, and the action reuses an existing one before
 * making another.
 */
#include "help_window.h"
#include "window_texts.h"

#include <QAction>
#include <QMenu>
#include <QUrl>

QUrl THelpWindow::Document()
{
    return QUrl(QStringLiteral("qrc:/help/hilfe.html"));
}

THelpWindow::THelpWindow(QWidget& main) : QTextBrowser(&main)
{
    setWindowFlags(Qt::Window);
    setObjectName(QStringLiteral("Hilfe"));
    setSource(Document());
    // The title is the document's own, so that the window and a browser name it alike.
    setWindowTitle(documentTitle());
    resize(760, 700);
    // The main window's actions, F1 among them, keep working while the help has focus.
    addActions(main.actions());
}

QAction* AddHelpAction(QWidget& window, QMenu& menu)
{
    auto* action = new QAction(QString::fromUtf8(menu_text::Help), &window);
    action->setShortcut(QKeySequence(Qt::Key_F1));
    window.addAction(action);
    menu.addAction(action);
    QObject::connect(action, &QAction::triggered, &window, [&window] {
        auto* help = window.findChild<THelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
        if (!help)
            help = new THelpWindow(window);
        help->show();
        help->raise();
        help->activateWindow();
    });
    return action;
}
