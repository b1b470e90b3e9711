#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

// Ends the window on SIGTERM, SIGINT and SIGHUP as a normal close does, so that the session
// keeps its last frames: the handler only writes a byte into a pipe of its own, and the
// event loop, reading it, closes every window and leaves its loops. A second signal finds
// the disposition from before again. A signal ignored when the program started stays ignored.
// A pipe whose reader has gone ends no write with SIGPIPE meanwhile.
class TEndOnSignals final : public QObject {
public:
    TEndOnSignals();
    ~TEndOnSignals() override;
    TEndOnSignals(const TEndOnSignals&) = delete;
    TEndOnSignals& operator=(const TEndOnSignals&) = delete;

private:
    void End();

    QSocketNotifier* notifier_ = nullptr;
};
