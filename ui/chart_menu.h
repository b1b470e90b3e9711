#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QAction;
class QChartView;

// A chart's right-button menu: the chart saved as a PNG picture at the size shown or a
// few times larger, or as SVG, and, where the chart has a table behind it, the table as
// CSV. Each asks for the file's name; the chart or the table is taken as it was when asked
// for, while the frames go on behind the dialogs.
class TChartMenu final : public QObject {
    Q_OBJECT

public:
    // `stem` begins the names the dialogs offer; without `table` there is no CSV.
    TChartMenu(QChartView& chart, const QString& stem, std::function<std::string()> table = {});

    QAction* PictureAction = nullptr;
    QAction* SvgAction = nullptr;
    // Null without a table.
    QAction* TableAction = nullptr;

private:
    void SavePicture();
    void SaveSvg();
    void SaveTable();
    // The name the user chooses; empty when they choose none.
    std::string AskFileName(const QString& title, const QString& suffix, const QString& filter);
    void Warn(const QString& title, const std::string& path, const std::string& error);

    QChartView& chart_;
    QString stem_;
    std::function<std::string()> table_;
};
