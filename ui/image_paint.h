#pragma once

#include "raster_canvas.h"

#include <QImage>
#include <QWidget>

#include <memory>

// The display image: keeps a picture of its own, made the first time its canvas is asked
// for, and shows it on every repaint. Reports mouse moves in image pixels (also outside,
// while a left press made here is held) and left clicks released inside.
class TImagePaint final : public QWidget {
    Q_OBJECT

public:
    TImagePaint(QWidget* parent, int width, int height);

    TRasterCanvas& Canvas();
    bool HasPicture() const { return picture_ != nullptr; }
    // A view of the picture, valid while the picture lives; null before it is made.
    QImage Picture() const;
    // Back to no picture, as at start-up: the next Canvas makes a new one.
    void ClearPicture() { picture_.reset(); }

signals:
    void MouseMoved(int x, int y);
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<TRasterCanvas> picture_;
    bool leftPressed_ = false;
};
