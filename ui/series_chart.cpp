#include "series_chart.h"

#include "chart_minimum.h"
#include "chart_texts.h"

#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

static_assert(TSeriesChart::Capacity == 10000, "the course's explanation names the frames it keeps");

// More points than the chart has pixels only cost drawing time.
constexpr size_t MostPointsDrawn = 1000;

} // namespace

TSeriesChart::TSeriesChart(QWidget* parent) : QChartView(parent), points_(Capacity)
{
    auto* chart = new QChart;
    chart->setTheme(QChart::ChartThemeDark);
    chart->setTitle(QString::fromUtf8(course_text::Title));
    // Narrow margins leave the room to the plot, which the small screens need.
    chart->setMargins(QMargins(8, 8, 8, 8));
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
}

void TSeriesChart::Add(int64_t frame, double rings, double efficiency, double swaps)
{
    if (count_ == Capacity) {
        points_[first_] = {frame, rings, efficiency, swaps};
        first_ = (first_ + 1) % Capacity;
    } else {
        points_[(first_ + count_) % Capacity] = {frame, rings, efficiency, swaps};
        ++count_;
    }
    dirty_ = true;
}

void TSeriesChart::Clear()
{
    first_ = 0;
    count_ = 0;
    dirty_ = true;
}

void TSeriesChart::Redraw()
{
    if (!dirty_)
        return;
    dirty_ = false;
    const size_t stride = std::max<size_t>(1, (count_ + MostPointsDrawn - 1) / MostPointsDrawn);
    QList<QPointF> rings;
    QList<QPointF> efficiency;
    QList<QPointF> swaps;
    double low = 0.0;
    double mostSwaps = 4.0;
    auto draw = [&](const TPoint& p) {
        const double x = double(p.Frame);
        if (std::isfinite(p.Rings))
            rings.append({x, p.Rings});
        if (std::isfinite(p.Efficiency)) {
            efficiency.append({x, p.Efficiency});
            low = std::min(low, p.Efficiency);
        }
        swaps.append({x, p.Swaps});
        mostSwaps = std::max(mostSwaps, p.Swaps);
    };
    for (size_t i = 0; i < count_; i += stride)
        draw(At(i));
    // The chart always ends where the run stands.
    if (count_ > 0 && (count_ - 1) % stride != 0)
        draw(At(count_ - 1));
    rings_->replace(rings);
    efficiency_->replace(efficiency);
    swaps_->replace(swaps);
    if (count_ > 0)
        axisX_->setRange(double(At(0).Frame), std::max(double(At(count_ - 1).Frame), double(At(0).Frame) + 1));
    axisShare_->setRange(std::floor(low * 10) / 10, 1.0);
    axisSwaps_->setRange(0, mostSwaps);
    axisSwaps_->applyNiceNumbers();
}
