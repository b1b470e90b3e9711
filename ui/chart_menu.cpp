/*
 * Builds a chart's right-button menu from actions added to the chart view, which shows them
 * because its context-menu policy is set to its actions. Each handler first takes the chart's
 * drawing or the table, then asks for a name through AskFileName and stops quietly on an empty
 * one. It then writes through chart_file or WriteOutputFile and passes any returned error text to
 * Warn.
 */
#include "chart_menu.h"

#include "chart_file.h"
#include "output_file.h"
#include "window_texts.h"

#include <QAction>
#include <QChartView>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

#include <utility>

// Parented to the chart, the menu and the actions it parents go when the chart view goes.
TChartMenu::TChartMenu(QChartView& chart, const QString& stem, std::function<std::string()> table)
    : QObject(&chart), chart_(chart), stem_(stem), table_(std::move(table))
{
    PictureAction = new QAction(QString::fromUtf8(menu_text::ChartAsPng), this);
    SvgAction = new QAction(QString::fromUtf8(menu_text::ChartAsSvg), this);
    chart.addAction(PictureAction);
    chart.addAction(SvgAction);
    connect(PictureAction, &QAction::triggered, this, &TChartMenu::SavePicture);
    connect(SvgAction, &QAction::triggered, this, &TChartMenu::SaveSvg);
    if (table_) {
        TableAction = new QAction(QString::fromUtf8(menu_text::CourseAsCsv), this);
        chart.addAction(TableAction);
        connect(TableAction, &QAction::triggered, this, &TChartMenu::SaveTable);
    }
    chart.setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TChartMenu::SavePicture()
{
    // Drawn before any dialog opens, so the file holds the chart as it stood when the menu was
    // used.
    const TChartDrawing drawn = DrawChart(chart_);
    const QString title = QStringLiteral("Diagramm als PNG speichern");
    const std::string path = AskFileName(title, QStringLiteral(".png"), QStringLiteral("PNG (*.png)"));
    if (path.empty())
        return;
    const QStringList scales = {QStringLiteral("1 ×"), QStringLiteral("2 ×"), QStringLiteral("3 ×"),
                                QStringLiteral("4 ×")};
    bool ok = false;
    // Not editable, so the answer is one of the four items, and its index plus one is the scale:
    // "3 ×" sits at index 2 and gives 3.
    const QString scale = QInputDialog::getItem(chart_.window(), title, QStringLiteral("Vergrößerung:"), scales, 0,
                                                false, &ok);
    if (!ok)
        return;
    if (const std::string error = SaveChartPicture(drawn, path, int(scales.indexOf(scale)) + 1); !error.empty())
        Warn(title, path, error);
}

void TChartMenu::SaveSvg()
{
    const TChartDrawing drawn = DrawChart(chart_);
    const QString title = QStringLiteral("Diagramm als SVG speichern");
    const std::string path = AskFileName(title, QStringLiteral(".svg"), QStringLiteral("SVG (*.svg)"));
    if (path.empty())
        return;
    if (const std::string error = SaveChartSvg(drawn, path); !error.empty())
        Warn(title, path, error);
}

void TChartMenu::SaveTable()
{
    // Taken before the dialog, like the drawings.
    const std::string table = table_();
    const QString title = QStringLiteral("Verlauf als CSV speichern");
    const std::string path = AskFileName(title, QStringLiteral(".csv"), QStringLiteral("CSV (*.csv)"));
    if (path.empty())
        return;
    if (const std::string error = WriteOutputFile(path, table); !error.empty())
        Warn(title, path, error);
}

std::string TChartMenu::AskFileName(const QString& title, const QString& suffix, const QString& filter)
{
    // Offers stem_ plus the suffix, so a stem "Verlauf" with ".csv" gives "Verlauf.csv". A
    // cancelled dialog returns an empty QString, which encodes to the empty name the callers stop
    // on.
    const QString path = QFileDialog::getSaveFileName(chart_.window(), title, stem_ + suffix,
                                                      filter + QStringLiteral(";;Alle Dateien (*)"));
    return QFile::encodeName(path).toStdString();
}

void TChartMenu::Warn(const QString& title, const std::string& path, const std::string& error)
{
    QMessageBox::warning(chart_.window(), title, QString::fromStdString(CannotWriteMessage(path, error)));
}
