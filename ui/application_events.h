#pragma once

#include <QBasicTimer>
#include <QObject>

#include <functional>

// The idle event: OnIdle runs each time the event queue has run empty. Its done flag is
// true on entry; leaving it true lets the program sleep until the next event arrives,
// false asks for the next idle call as soon as the queue is empty again.
class TApplicationEvents final : public QObject {
    Q_OBJECT

public:
    explicit TApplicationEvents(QObject* parent);
    ~TApplicationEvents() override;

    std::function<void(bool& done)> OnIdle;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // A zero-interval timer fires once the queue holds nothing else.
    QBasicTimer idle_;
};
