/*
 * A chart of each product's bid-rent line against distance. ShowLines computes the lines and their
 * upper envelope from the settings, draws the envelope pieces thicker, marks the boundaries
 * between pieces and fits the rent axis. ShowPlots then places the world's cells on their
 * product's line, at most one point per distance. The lines must be set first, since ShowPlots
 * reads lines_.
 */
#include "rent_diagram.h"

#include "chart_menu.h"
#include "chart_minimum.h"
#include "chart_texts.h"
#include "product_colours.h"

#include <QChart>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

TRentDiagram::TRentDiagram(QWidget* parent, double maxDistance) : QChartView(parent), maxDistance_(maxDistance)
{
    auto* chart = new QChart;
    chart->setTheme(QChart::ChartThemeDark);
    chart->setTitle(QString::fromUtf8(rent_diagram_text::Title));
    // Narrow margins leave the room to the plot, which the small screens need.
    chart->setMargins(QMargins(8, 8, 8, 8));
    chart->legend()->setVisible(false);
    axisX_ = new QValueAxis(chart);
    axisX_->setTitleText(QString::fromUtf8(rent_diagram_text::DistanceAxis));
    axisX_->setLabelFormat(QStringLiteral("%d"));
    axisX_->setRange(0, maxDistance_);
    axisY_ = new QValueAxis(chart);
    axisY_->setTitleText(QString::fromUtf8(rent_diagram_text::RentAxis));
    axisY_->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(axisX_, Qt::AlignBottom);
    chart->addAxis(axisY_, Qt::AlignLeft);

    // Each series joins the chart before being attached to both axes, because attachAxis needs the
    // series already in a chart.
    auto add = [&](QXYSeries* series) {
        chart->addSeries(series);
        series->attachAxis(axisX_);
        series->attachAxis(axisY_);
    };
    // Every product gets a scatter of plots, a dashed full line and a thick envelope series, all
    // in its own colour.
    for (int32_t p = 0; p < ProductCount; ++p) {
        const QColor colour = ProductColour(p);
        plotSeries_[size_t(p)] = new QScatterSeries(chart);
        plotSeries_[size_t(p)]->setName(QString::fromStdString(rent_diagram_text::PlotsName(p)));
        plotSeries_[size_t(p)]->setMarkerSize(5);
        plotSeries_[size_t(p)]->setColor(colour);
        plotSeries_[size_t(p)]->setBorderColor(colour);
        add(plotSeries_[size_t(p)]);
        lineSeries_[size_t(p)] = new QLineSeries(chart);
        lineSeries_[size_t(p)]->setName(QString::fromStdString(rent_diagram_text::LineName(p)));
        lineSeries_[size_t(p)]->setPen(QPen(colour, 1, Qt::DashLine));
        add(lineSeries_[size_t(p)]);
        envelopeSeries_[size_t(p)] = new QLineSeries(chart);
        envelopeSeries_[size_t(p)]->setName(QString::fromStdString(rent_diagram_text::EnvelopeName(p)));
        envelopeSeries_[size_t(p)]->setPen(QPen(colour, 4));
        add(envelopeSeries_[size_t(p)]);
    }
    // Products can meet at ProductCount - 1 boundaries at most, so there is one dotted limit
    // series per possible boundary.
    for (QLineSeries*& limit : limitSeries_) {
        limit = new QLineSeries(chart);
        limit->setName(QString::fromUtf8(rent_diagram_text::RingLimit));
        limit->setPen(QPen(Qt::red, 1, Qt::DotLine));
        add(limit);
    }
    // The view came with an empty chart of its own, which setChart lets go of unowned.
    QChart* empty = this->chart();
    setChart(chart);
    delete empty;
    setRenderHint(QPainter::Antialiasing, false);
    setToolTip(QString::fromUtf8(rent_diagram_text::Explanation));
    // The lowest rent the sliders allow, 10000 × (1000 − 1) − 10000 × 500 × 891, is a label
    // of about −4.5e9 and a nice −5e9 below it.
    setMinimumSize(ChartMinimum(*chart, QStringLiteral("-5000000000")));
    // Distances from 0 to ceil(maxDistance) index seen_. For example, 12.5 gives 14 entries.
    seen_.resize(size_t(std::ceil(maxDistance_)) + 1);
    new TChartMenu(*this, QStringLiteral("lagerrente"));
}

void TRentDiagram::ShowLines(const TSettings& settings)
{
    lines_ = BidRents(settings);
    envelope_ = UpperEnvelope(lines_, maxDistance_);
    for (int32_t p = 0; p < ProductCount; ++p) {
        const TBidRent& l = lines_[size_t(p)];
        // Each dashed line is drawn as a straight segment between its values at distance 0 and at
        // maxDistance.
        lineSeries_[size_t(p)]->replace(QList<QPointF>{{0.0, l.At(0.0)}, {maxDistance_, l.At(maxDistance_)}});
        // Cleared first, so a product that no longer appears in the envelope draws no thick
        // segment.
        envelopeSeries_[size_t(p)]->clear();
    }
    for (const TEnvelopePiece& piece : envelope_) {
        const TBidRent& l = lines_[size_t(piece.Product)];
        envelopeSeries_[size_t(piece.Product)]->replace(
            QList<QPointF>{{piece.From, l.At(piece.From)}, {piece.To, l.At(piece.To)}});
    }
    // Both bounds start at 0, so the rent axis always includes zero.
    double top = 0.0;
    double bottom = 0.0;
    for (const TBidRent& l : lines_)
        top = std::max(top, l.At(0.0));
    for (const TEnvelopePiece& piece : envelope_)
        bottom = std::min(bottom, lines_[size_t(piece.Product)].At(piece.To));
    // The axis gets 5% of the span as padding on each side, but at least 1. Example: top 1000 and
    // bottom -200 give a margin of 60 and a range of -260 to 1060.
    const double margin = std::max(1.0, (top - bottom) * 0.05);
    axisY_->setRange(bottom - margin, top + margin);
    axisY_->applyNiceNumbers();
    for (size_t i = 0; i < limitSeries_.size(); ++i) {
        limitSeries_[i]->clear();
        // Limit i marks the end of piece i only when another piece follows it. Unused limits stay
        // cleared.
        if (i + 1 < envelope_.size()) {
            const double x = envelope_[i].To;
            limitSeries_[i]->replace(QList<QPointF>{{x, bottom - margin}, {x, top + margin}});
        }
    }
}

void TRentDiagram::ShowPlots(const TWorld& world)
{
    // Every plot of a product lies on its line, so one point per distance says it all.
    for (int32_t p = 0; p < ProductCount; ++p) {
        // Reset for each product, because the same distance may hold plots of several products.
        std::fill(seen_.begin(), seen_.end(), uint8_t{0});
        QList<QPointF> points;
        for (const TCell& cell : world.Cells)
            if (cell.State == p && cell.Distance >= 0 && size_t(cell.Distance) < seen_.size() &&
                !seen_[size_t(cell.Distance)]) {
                seen_[size_t(cell.Distance)] = 1;
                // The point sits on the product's line at the cell's distance, not at any rent
                // stored in the cell.
                points.append({double(cell.Distance), lines_[size_t(p)].At(cell.Distance)});
            }
        plotSeries_[size_t(p)]->replace(points);
    }
}
