#include "mouse_up_button.h"

#include <QMouseEvent>

void TMouseUpButton::mousePressEvent(QMouseEvent* event)
{
    QPushButton::mousePressEvent(event);
    event->accept(); // keeps the release of a right or middle press here
}

void TMouseUpButton::mouseReleaseEvent(QMouseEvent* event)
{
    QPushButton::mouseReleaseEvent(event);
    emit MouseUp(event->button());
}
