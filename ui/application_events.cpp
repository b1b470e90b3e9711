/*
 * Calls OnIdle from a zero-interval timer. An application-wide event filter restarts that timer
 * whenever any other event passes, and the timer stops once OnIdle leaves done true, so idle calls
 * resume only after some event arrives.
 */
#include "application_events.h"

#include <QCoreApplication>
#include <QTimerEvent>

TApplicationEvents::TApplicationEvents(QObject* parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
    idle_.start(0, this);
}

TApplicationEvents::~TApplicationEvents()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool TApplicationEvents::eventFilter(QObject* watched, QEvent* event)
{
    const bool ownTimer = watched == this && event->type() == QEvent::Timer;
    if (!ownTimer && !idle_.isActive())
        idle_.start(0, this);
    return false;
}

void TApplicationEvents::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != idle_.timerId())
        return;
    bool done = true;
    if (OnIdle)
        OnIdle(done);
    if (done)
        idle_.stop();
}
