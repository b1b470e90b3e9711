/*
 * Shows the canvas without copying it and turns raw mouse events into the widget's signals.
 */
#include "image_paint.h"

#include <QMouseEvent>
#include <QPainter>

TImagePaint::TImagePaint(QWidget* parent, const TRasterCanvas& picture) : QWidget(parent), picture_(picture)
{
    setFixedSize(picture.Width(), picture.Height());
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage TImagePaint::Picture() const
{
    // Wraps the canvas's own pixel memory at four bytes per pixel, so each repaint shows its
    // current contents.
    return QImage(reinterpret_cast<const uchar*>(picture_.Pixels()), picture_.Width(), picture_.Height(),
                  picture_.Width() * 4, QImage::Format_RGB32);
}

void TImagePaint::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Only the exposed rectangle is redrawn, and the widget is opaque, so nothing beneath it is
    // painted first.
    painter.drawImage(event->rect(), Picture(), event->rect());
}

void TImagePaint::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit MouseMoved(p.x(), p.y());
}

void TImagePaint::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        leftPressed_ = true;
}

void TImagePaint::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool wasPressed = leftPressed_;
    leftPressed_ = false;
    // A click needs a left press here and a left release inside the widget.
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit Clicked();
}
