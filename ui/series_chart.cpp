/*
 * Keeps every added frame's figures in a course and draws three of them over the frame numbers:
 * rings and efficiency against a left axis of shares, swaps against a right axis. Add and Clear
 * only change the course and mark it dirty. Redraw, called at the caller's pace, rebuilds all
 * three series from the course, thins them to about a thousand points and resets the axes. The
 * context menu hands out the course's CSV.
 */
#include "series_chart.h"

#include "chart_menu.h"
#include "chart_minimum.h"
#include "chart_texts.h"
#include "reporters.h"

#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

static_assert(TFigureCourse::Capacity == 10000, "the course's explanation names the frames it keeps");

// More points than the chart has pixels only cost drawing time.
constexpr size_t MostPointsDrawn = 1000;

// NaN stands for a figure with no real value; Redraw leaves such points out of rings and
// efficiency, so their lines break there, while swaps take the point whatever it is.
double Charted(const TReporter& reporter, const TLandscapeFigures& figures)
{
    return RealStatValue(reporter.Value(figures)).value_or(std::nan(""));
}

} // namespace

TSeriesChart::TSeriesChart(QWidget* parent) : QChartView(parent)
{
    auto* chart = new QChart;
    chart->setTheme(QChart::ChartThemeDark);
    chart->setTitle(QString::fromUtf8(course_text::Title));
    // Narrow margins leave the room to the plot, which the small screens need.
    chart->setMargins(QMargins(8, 8, 8, 8));
    // The bottom axis holds frames, the left one is shared by rings and efficiency, and the right
    // one holds swaps alone.
    axisX_ = new QValueAxis(chart);
    axisX_->setTitleText(QString::fromUtf8(course_text::FrameAxis));
    axisX_->setLabelFormat(QStringLiteral("%d"));
    axisShare_ = new QValueAxis(chart);
    axisShare_->setRange(0, 1);
    axisSwaps_ = new QValueAxis(chart);
    axisSwaps_->setTitleText(QString::fromUtf8(course_text::SwapsAxis));
    axisSwaps_->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(axisX_, Qt::AlignBottom);
    chart->addAxis(axisShare_, Qt::AlignLeft);
    chart->addAxis(axisSwaps_, Qt::AlignRight);
    auto add = [&](std::string_view name, QColor colour, QValueAxis* axisY) {
        auto* series = new QLineSeries(chart);
        series->setName(QString::fromUtf8(name));
        series->setPen(QPen(colour, 2));
        chart->addSeries(series);
        series->attachAxis(axisX_);
        series->attachAxis(axisY);
        return series;
    };
    rings_ = add(course_text::RingsLine, QColor(255, 255, 0), axisShare_);
    efficiency_ = add(course_text::EfficiencyLine, QColor(0, 200, 255), axisShare_);
    swaps_ = add(course_text::SwapsLine, QColor(255, 80, 80), axisSwaps_);
    // Names a little smaller than the axes' leave the chart narrow enough beside the figures.
    QFont names = chart->legend()->font();
    names.setPixelSize(11);
    chart->legend()->setFont(names);
    // The view came with an empty chart of its own, which setChart lets go of unowned.
    QChart* empty = this->chart();
    setChart(chart);
    delete empty;
    // Labels as wide as an efficiency of −100, wider than any count of swaps.
    setMinimumSize(ChartMinimum(*chart, QStringLiteral("-100.00")));
    setToolTip(QString::fromUtf8(course_text::Explanation));
    // No pointer to the menu is kept; its export reads the course when it is asked for, so it
    // includes everything added up to then.
    new TChartMenu(*this, QStringLiteral("verlauf"), [this] { return course_.Csv(); });
}

void TSeriesChart::Add(const TLandscapeFigures& figures)
{
    course_.Add(figures);
    // Only the flag changes; the series stay as they are until the next Redraw.
    dirty_ = true;
}

void TSeriesChart::Clear()
{
    course_.Clear();
    dirty_ = true;
}

void TSeriesChart::Redraw()
{
    if (!dirty_)
        return;
    dirty_ = false;
    // Looked up once, on the first redraw, and taken to exist under these names.
    static const TReporter& ringsReporter = *ReporterNamed("rings");
    static const TReporter& efficiencyReporter = *ReporterNamed("efficiency");
    static const TReporter& swapsReporter = *ReporterNamed("swaps");
    const size_t count = course_.Size();
    // Ceiling of count / 1000, at least 1: 10000 figures give a stride of 10 and points at 0, 10,
    // ..., 9990, while 1500 give 2.
    const size_t stride = std::max<size_t>(1, (count + MostPointsDrawn - 1) / MostPointsDrawn);
    QList<QPointF> rings;
    QList<QPointF> efficiency;
    QList<QPointF> swaps;
    // Starting at 0 keeps the share axis down to at least 0, and starting at 4 keeps the swaps
    // axis from shrinking to nothing when no swap happens.
    double low = 0.0;
    double mostSwaps = 4.0;
    auto draw = [&](const TLandscapeFigures& figures) {
        const double x = double(figures.Frame);
        if (const double r = Charted(ringsReporter, figures); std::isfinite(r))
            rings.append({x, r});
        if (const double e = Charted(efficiencyReporter, figures); std::isfinite(e)) {
            efficiency.append({x, e});
            low = std::min(low, e);
        }
        const double s = Charted(swapsReporter, figures);
        swaps.append({x, s});
        mostSwaps = std::max(mostSwaps, s);
    };
    for (size_t i = 0; i < count; i += stride)
        draw(course_.At(i));
    // The chart always ends where the run stands.
    if (count > 0 && (count - 1) % stride != 0)
        draw(course_.At(count - 1));
    rings_->replace(rings);
    efficiency_->replace(efficiency);
    swaps_->replace(swaps);
    if (count > 0) {
        const double first = double(course_.At(0).Frame);
        // The range spans at least one frame, so a single figure does not give an empty range.
        axisX_->setRange(first, std::max(double(course_.At(count - 1).Frame), first + 1));
    }
    // Rounded down to a tenth: a lowest efficiency of −0.23 gives −0.3, which keeps that point
    // inside the plot.
    axisShare_->setRange(std::floor(low * 10) / 10, 1.0);
    axisSwaps_->setRange(0, mostSwaps);
    // This may widen the range past mostSwaps to round tick values.
    axisSwaps_->applyNiceNumbers();
}
