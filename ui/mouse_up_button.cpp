/*
 * Turns mouse releases into MouseUp signals. Left releases arrive through the button's own release
 * handler. Right and middle ones arrive through an event filter on the whole application, which
 * pairs each press with its next release and reports that release only when IsOver finds it on the
 * button.
 */
#include "mouse_up_button.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace {

// The slot of a button watched application-wide, or -1.
int Watched(Qt::MouseButton button)
{
    // Slot 0 is right and slot 1 is middle, indexing pressed_. Left and every other button give
    // -1, so the filter ignores them.
    return button == Qt::RightButton ? 0 : button == Qt::MiddleButton ? 1 : -1;
}

} // namespace

TMouseUpButton::TMouseUpButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    // On the application, the filter sees presses and releases meant for any object, before they
    // reach it.
    QCoreApplication::instance()->installEventFilter(this);
}

TMouseUpButton::~TMouseUpButton()
{
    // instance() is null once the application has been destroyed, so there is nothing to remove
    // then.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool TMouseUpButton::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return QPushButton::eventFilter(watched, event);
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    const int slot = Watched(mouse->button());
    if (slot < 0)
        return false;
    if (type == QEvent::MouseButtonPress) {
        pressed_[size_t(slot)] = true;
    } else if (pressed_[size_t(slot)]) {
        pressed_[size_t(slot)] = false;
        if (IsOver(mouse->globalPosition()))
            emit MouseUp(mouse->button());
    }
    return false;
}

void TMouseUpButton::mouseReleaseEvent(QMouseEvent* event)
{
    QPushButton::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit MouseUp(event->button());
}

// Over the button and not under another widget of its window.
bool TMouseUpButton::IsOver(QPointF globalPosition) const
{
    const QPoint at = globalPosition.toPoint();
    // childAt must give this button itself, so a window or popup lying over it hides the release.
    return isVisible() && rect().contains(mapFromGlobal(at)) && window()->childAt(window()->mapFromGlobal(at)) == this;
}
