#pragma once

#include "raster_canvas.h"

#include <QImage>
#include <QWidget>


// The display image: shows the simulation's picture on every repaint. Reports mouse moves in image pixels (also outside,
// while a left press made here is held) and left clicks released inside.
class TImagePaint final : public QWidget {
    Q_OBJECT

public:
    TImagePaint(QWidget* parent, const TRasterCanvas& picture);

    // A view of the picture, valid while the picture lives.
    QImage Picture() const;

signals:
    void MouseMoved(int x, int y);
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const TRasterCanvas& picture_;
    bool leftPressed_ = false;
};
