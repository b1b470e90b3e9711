#include "chart_minimum.h"

#include <QAbstractAxis>
#include <QAbstractSeries>
#include <QChart>
#include <QFontMetrics>
#include <QLegend>
#include <QString>

#include <algorithm>

namespace {

// Besides the chart's margins: the spacing between its parts and the view's frame,
// measured in Qt Charts at the usual fonts, with some room to spare.
constexpr int Around = 70;
// A legend's marker and the gap after its name.
constexpr int LegendMarker = 30;

} // namespace

QSize ChartMinimum(const QChart& chart, const QString& widestLabel)
{
    int plotWidth = 0;
    int plotHeight = 0;
    int besides = 0;
    int aboveAndBelow = chart.title().isEmpty() ? 0 : QFontMetrics(chart.titleFont()).height();
    for (const QAbstractAxis* axis : chart.axes()) {
        const QFontMetrics title(axis->titleFont());
        const QFontMetrics labels(axis->labelsFont());
        const int titleHeight = axis->titleText().isEmpty() ? 0 : title.height();
        if (axis->orientation() == Qt::Horizontal) {
            plotWidth = std::max(plotWidth, title.horizontalAdvance(axis->titleText()));
            aboveAndBelow += labels.height() + titleHeight;
        } else {
            // Its labels one above the other, five as Qt Charts puts them unless told.
            plotHeight = std::max({plotHeight, title.horizontalAdvance(axis->titleText()), 5 * labels.height()});
            besides += labels.horizontalAdvance(widestLabel) + titleHeight;
        }
    }
    if (const QLegend* legend = chart.legend(); legend->isVisible()) {
        const QFontMetrics names(legend->font());
        int width = 0;
        for (const QAbstractSeries* series : chart.series())
            width += names.horizontalAdvance(series->name()) + LegendMarker;
        plotWidth = std::max(plotWidth, width);
        aboveAndBelow += names.height();
    }
    const QMargins margins = chart.margins();
    return {plotWidth + besides + margins.left() + margins.right() + Around,
            plotHeight + aboveAndBelow + margins.top() + margins.bottom() + Around};
}
