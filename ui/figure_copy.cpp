/*
 * Puts the copy action on the panel: the action belongs to this object, which the panel owns, and
 * each trigger reads the simulation's figures at that moment.
 */
#include "figure_copy.h"

#include "figure_table.h"
#include "simulation.h"
#include "window_texts.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

TFigureCopy::TFigureCopy(QWidget& panel, const TSimulation& simulation) : QObject(&panel), simulation_(simulation)
{
    Action = new QAction(QString::fromUtf8(menu_text::CopyFigures), this);
    // Ctrl+C alone stays with whatever text the window may let the user select.
    Action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    panel.addAction(Action);
    // With this policy the panel's right-button menu lists exactly the actions added to it, this
    // one among them.
    panel.setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(Action, &QAction::triggered, this, [this] {
        // The table is built anew on each trigger and replaces whatever text the clipboard held.
        QGuiApplication::clipboard()->setText(QString::fromStdString(FigureTable(simulation_.Statistics())));
    });
}
