#include "stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <utility>

namespace {

struct TStopSignal {
    int Number;
    const char* Name;
};

constexpr std::array<TStopSignal, 3> StopSignals = {{{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}}};

std::atomic<int> signalNoted{0};
// The pipe's end that wakes the thread which asks the stop.
std::atomic<int> wakeDescriptor{-1};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler uses them");

void NoteSignal(int signal)
{
    const int savedErrno = errno;
    int none = 0;
    signalNoted.compare_exchange_strong(none, signal);
    // A full pipe has a byte waiting already.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeDescriptor.load(), &byte, 1);
    errno = savedErrno;
}

sigset_t StopSignalSet()
{
    sigset_t set;
    ::sigemptyset(&set);
    for (const TStopSignal& s : StopSignals)
        ::sigaddset(&set, s.Number);
    return set;
}

// What the signals did before, and whether this took them over.
std::array<struct sigaction, StopSignals.size()> actionsBefore{};
std::array<bool, StopSignals.size()> takenOver{};

// Set as the object goes, so that the waker ends.
std::atomic<bool> closing{false};

} // namespace

TStopOnSignals::TStopOnSignals(std::stop_source stop)
{
    signalNoted.store(0);
    closing.store(false);
    takenOver.fill(false);
    if (::pipe2(pipe_, O_CLOEXEC) != 0) {
        pipe_[0] = pipe_[1] = -1;
        return;
    }
    ::fcntl(pipe_[1], F_SETFL, O_NONBLOCK);
    wakeDescriptor.store(pipe_[1]);
    // Made while the signals wait, the thread never has them: the handler runs elsewhere.
    const sigset_t held = StopSignalSet();
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &held, &before);
    waker_ = std::jthread([stop = std::move(stop), from = pipe_[0]]() mutable {
        char byte = 0;
        while (!closing.load()) {
            const ssize_t n = ::read(from, &byte, 1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            if (signalNoted.load() != 0)
                stop.request_stop();
        }
    });
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);

    struct sigaction ours {};
    ours.sa_handler = NoteSignal;
    ours.sa_flags = SA_RESTART;
    ours.sa_mask = held;
    for (size_t i = 0; i < StopSignals.size(); ++i) {
        ::sigaction(StopSignals[i].Number, nullptr, &actionsBefore[i]);
        const bool ignored = (actionsBefore[i].sa_flags & SA_SIGINFO) == 0 && actionsBefore[i].sa_handler == SIG_IGN;
        takenOver[i] = !ignored && ::sigaction(StopSignals[i].Number, &ours, nullptr) == 0;
    }
}

TStopOnSignals::~TStopOnSignals()
{
    for (size_t i = 0; i < StopSignals.size(); ++i)
        if (takenOver[i])
            ::sigaction(StopSignals[i].Number, &actionsBefore[i], nullptr);
    if (pipe_[0] < 0)
        return;
    // No handler runs any more but in this thread, so the pipe can go once the waker has.
    closing.store(true);
    const char byte = 0;
    while (::write(pipe_[1], &byte, 1) < 0 && errno == EINTR) {
    }
    waker_.join();
    wakeDescriptor.store(-1);
    for (const int end : pipe_)
        ::close(end);
}

int TStopOnSignals::Signal() const
{
    return signalNoted.load();
}

std::string SignalName(int signal)
{
    for (const TStopSignal& s : StopSignals)
        if (s.Number == signal)
            return s.Name;
    return "signal " + std::to_string(signal);
}

int EndBySignal(int signal)
{
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    ::sigemptyset(&byDefault.sa_mask);
    ::sigaction(signal, &byDefault, nullptr);
    sigset_t set;
    ::sigemptyset(&set);
    ::sigaddset(&set, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    return 128 + signal;
}
