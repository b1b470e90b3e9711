#pragma once

#include <QSize>

class QChart;
class QString;

// The least size of a chart's view at which Qt Charts shortens none of its texts: the
// plot as wide as the horizontal axis's title and the legend, and as high as the vertical
// axes' titles and labels; beside it the vertical axes with labels as wide as
// `widestLabel`, above and below it the chart's title, the legend and the horizontal axis.
QSize ChartMinimum(const QChart& chart, const QString& widestLabel);
