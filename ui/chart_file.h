#pragma once

#include <QPicture>
#include <QSize>

#include <string>

class QChartView;

// A chart as it was drawn at one moment, kept as its drawing: written later at any size,
// it stays what it was while the frames go on.
struct TChartDrawing {
    QPicture Drawing;
    // The chart as the window shows it, in the window's pixels.
    QSize Size;
};

TChartDrawing DrawChart(QChartView& chart);

// Each writes through WriteOutputFile, whole or not at all, and returns what went wrong,
// empty on success. A picture is drawn anew at `scale` times the size shown, in the format
// its name's suffix names, as `png` writes pictures.
std::string SaveChartPicture(const TChartDrawing& chart, const std::string& path, int scale);
// As SVG at the size shown, its pixels taken at 96 dots per inch.
std::string SaveChartSvg(const TChartDrawing& chart, const std::string& path);
