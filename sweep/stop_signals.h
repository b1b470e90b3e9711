#pragma once

#include <stop_token>
#include <string>
#include <thread>

// While it lives, SIGINT, SIGTERM and SIGHUP stop a sweep instead of ending the program:
// the first of them asks `stop`, which the runs and the pool are handed, and none ends the
// process by itself. So the runs under way end between two frames, every write that has
// begun finishes whole, leaving no temporary file, and the table is written. The handler
// only notes the signal and wakes a thread of its own, which asks the stop outside of it.
// A signal that is ignored, as for a background job or under nohup, stays ignored; without
// a pipe for the wake-up, none is taken over. One lives at a time.
class TStopOnSignals final {
public:
    explicit TStopOnSignals(std::stop_source stop);
    ~TStopOnSignals();
    TStopOnSignals(const TStopOnSignals&) = delete;
    TStopOnSignals& operator=(const TStopOnSignals&) = delete;

    // The first of the signals that came, 0 while none has.
    int Signal() const;

private:
    int pipe_[2] = {-1, -1};
    std::jthread waker_;
};

// "SIGINT", "SIGTERM" or "SIGHUP".
std::string SignalName(int signal);

// Ends the program by `signal`, as if nothing had caught it, so that a shell sees it end
// by the signal (status 128 + its number) and a script around it stops too. Returns that
// status where the signal cannot end it.
int EndBySignal(int signal);
