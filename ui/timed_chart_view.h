#pragma once

#include <QChartView>
#include <QElapsedTimer>

#include <cstdint>

// A chart view that keeps the time its painting took, so that whoever redraws it can
// hold the drawing to a share of the time the frames leave.
class TTimedChartView : public QChartView {
    Q_OBJECT

public:
    using QChartView::QChartView;

    // The painting time since the last call.
    int64_t TakePaintNanoseconds()
    {
        const int64_t ns = paintNanoseconds_;
        paintNanoseconds_ = 0;
        return ns;
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QElapsedTimer clock;
        clock.start();
        QChartView::paintEvent(event);
        paintNanoseconds_ += clock.nsecsElapsed();
    }

private:
    int64_t paintNanoseconds_ = 0;
};
