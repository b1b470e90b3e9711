#pragma once

#include "figure_course.h"

#include <QChartView>

class QLineSeries;
class QValueAxis;

// rings, efficiency and swaps over the last frames. Frames are added one by one as they
// run, every figure of theirs kept for the table the chart hands over; the chart is
// redrawn only when Redraw is called, so that a fast run costs one copy of its figures a
// frame and the drawing happens at the pace the caller chooses.
class TSeriesChart final : public QChartView {
    Q_OBJECT

public:
    explicit TSeriesChart(QWidget* parent);

    // A figure that does not hold leaves a gap.
    void Add(const TLandscapeFigures& figures);
    void Clear();
    // Redraws from what was added; does nothing when nothing was.
    void Redraw();

    const TFigureCourse& Course() const { return course_; }
    size_t Size() const { return course_.Size(); }

private:
    TFigureCourse course_;
    bool dirty_ = false;
    QLineSeries* rings_ = nullptr;
    QLineSeries* efficiency_ = nullptr;
    QLineSeries* swaps_ = nullptr;
    QValueAxis* axisX_ = nullptr;
    QValueAxis* axisShare_ = nullptr;
    QValueAxis* axisSwaps_ = nullptr;
};
