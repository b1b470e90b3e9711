/*
 * Watches the X11 event stream for the destruction of one widget's native window and then closes
 * the widget. The constructor installs the filter on the running application; the destructor
 * removes it if an application is still there.
 */
#include "window_destroyed_filter.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>

#include <xcb/xcb.h>

TWindowDestroyedFilter::TWindowDestroyedFilter(QWidget& window) : window_(window)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TWindowDestroyedFilter::~TWindowDestroyedFilter()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool TWindowDestroyedFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit of response_type marks an event sent by another client; masking it accepts those
    // as well.
    if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY)
        return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (destroyed->window == window_.internalWinId())
        // Not from within the platform's event handling.
        QMetaObject::invokeMethod(&window_, &QWidget::close, Qt::QueuedConnection);
    // The event always goes on to Qt.
    return false;
}
