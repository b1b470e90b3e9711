#pragma once

#include <QChartView>

#include <cstdint>
#include <vector>

class QLineSeries;
class QValueAxis;

// rings, efficiency and swaps over the last frames. Frames are added one by one as they
// run; the chart is redrawn only when Redraw is called, so that a fast run costs one point
// a frame and the drawing happens at the pace the caller chooses.
class TSeriesChart final : public QChartView {
    Q_OBJECT

public:
    static constexpr size_t Capacity = 10000;

    explicit TSeriesChart(QWidget* parent);

    // An undefined figure is NaN and leaves a gap.
    void Add(int64_t frame, double rings, double efficiency, double swaps);
    void Clear();
    // Redraws from what was added; does nothing when nothing was.
    void Redraw();

    size_t Size() const { return count_; }

private:
    struct TPoint {
        int64_t Frame;
        double Rings;
        double Efficiency;
        double Swaps;
    };

    const TPoint& At(size_t i) const { return points_[(first_ + i) % Capacity]; }

    std::vector<TPoint> points_;
    size_t first_ = 0;
    size_t count_ = 0;
    bool dirty_ = false;
    QLineSeries* rings_ = nullptr;
    QLineSeries* efficiency_ = nullptr;
    QLineSeries* swaps_ = nullptr;
    QValueAxis* axisX_ = nullptr;
    QValueAxis* axisShare_ = nullptr;
    QValueAxis* axisSwaps_ = nullptr;
};
