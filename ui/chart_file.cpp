/*
 * Records a chart view's viewport once into a picture with its size, then replays that recording
 * either onto a scaled RGB image or into an SVG. DrawChart must come first; either save can then
 * use its result, as often as needed.
 */
#include "chart_file.h"

#include "output_file.h"
#include "picture_file.h"

#include <QBuffer>
#include <QChartView>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

namespace {

// What the pictures say of their resolution; the window's pixels are taken as such.
constexpr int DotsPerInch = 96;

} // namespace

TChartDrawing DrawChart(QChartView& chart)
{
    TChartDrawing drawn;
    drawn.Size = chart.viewport()->size();
    QPainter painter(&drawn.Drawing);
    painter.setRenderHints(chart.renderHints());
    // Where the chart's rounded corners leave it, the window shows through.
    const QWidget& viewport = *chart.viewport();
    // The background is filled before rendering, so the corners show the window's own colour.
    painter.fillRect(QRect(QPoint(0, 0), drawn.Size), viewport.palette().brush(viewport.backgroundRole()));
    chart.render(&painter, QRectF(QPointF(0, 0), drawn.Size), chart.viewport()->rect());
    return drawn;
}

std::string SaveChartPicture(const TChartDrawing& chart, const std::string& path, int scale)
{
    // Example: a 400 × 300 viewport at scale 2 gives an 800 × 600 image. The painter is scaled so
    // the recording fills it, and SavePicture gets 1 since the scaling is done.
    QImage image(chart.Size * scale, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        painter.drawPicture(0, 0, chart.Drawing);
    }
    return SavePicture(image, path, 1);
}

std::string SaveChartSvg(const TChartDrawing& chart, const std::string& path)
{
    QBuffer bytes;
    QSvgGenerator svg;
    svg.setOutputDevice(&bytes);
    svg.setSize(chart.Size);
    svg.setViewBox(QRect(QPoint(0, 0), chart.Size));
    svg.setResolution(DotsPerInch);
    {
        QPainter painter(&svg);
        painter.drawPicture(0, 0, chart.Drawing);
    }
    // The SVG is built in memory, so the file is written in one call and any error comes from
    // WriteOutputFile.
    return WriteOutputFile(path, std::string_view(bytes.data().constData(), size_t(bytes.data().size())));
}
