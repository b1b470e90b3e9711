#pragma once

#include "bid_rent.h"
#include "rent_envelope.h"
#include "settings.h"
#include "world.h"

#include <QChartView>

#include <array>
#include <cstdint>
#include <vector>

class QLineSeries;
class QScatterSeries;
class QValueAxis;

// Each product's rent against distance, the envelope drawn stronger, the ring limits
// marked, and the plots of the last frame as points on their product's line.
class TRentDiagram final : public QChartView {
    Q_OBJECT

public:
    TRentDiagram(QWidget* parent, double maxDistance);

    // Redraws the lines from the current product parameters.
    void ShowLines(const TSettings& settings);
    // Puts the plots of the world as it stands on the lines.
    void ShowPlots(const TWorld& world);

    const std::vector<TEnvelopePiece>& Envelope() const { return envelope_; }

private:
    double maxDistance_;
    std::array<TBidRent, ProductCount> lines_{};
    std::vector<TEnvelopePiece> envelope_;
    std::array<QLineSeries*, ProductCount> lineSeries_{};
    std::array<QLineSeries*, ProductCount> envelopeSeries_{};
    std::array<QLineSeries*, ProductCount - 1> limitSeries_{};
    std::array<QScatterSeries*, ProductCount> plotSeries_{};
    QValueAxis* axisX_ = nullptr;
    QValueAxis* axisY_ = nullptr;
    // Per distance, whether a plot of the product stands there; kept to spare allocations.
    std::vector<uint8_t> seen_;
};
