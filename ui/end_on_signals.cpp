#include "end_on_signals.h"

#include <QApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace {

constexpr std::array Signals = {SIGTERM, SIGINT, SIGHUP};

// What the handler may touch: plain values, set before it is installed.
int pipeEnds[2] = {-1, -1};
struct sigaction before[Signals.size()];
struct sigaction pipeBefore;

void Handle(int signal)
{
    const int saved = errno;
    for (size_t i = 0; i < Signals.size(); ++i)
        if (Signals[i] == signal)
            ::sigaction(signal, &before[i], nullptr);
    const char byte = 1;
    // A full pipe holds a byte already, which is all the loop needs.
    [[maybe_unused]] const ssize_t ignored = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

} // namespace

TEndOnSignals::TEndOnSignals()
{
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
        return;
    }
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TEndOnSignals::End);
    struct sigaction action {};
    action.sa_handler = Handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < Signals.size(); ++i) {
        ::sigaction(Signals[i], nullptr, &before[i]);
        if (before[i].sa_handler != SIG_IGN)
            ::sigaction(Signals[i], &action, nullptr);
    }
    // A record into a pipe whose reader has gone fails as a write, instead of ending the program.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &pipeBefore);
}

TEndOnSignals::~TEndOnSignals()
{
    if (notifier_ == nullptr)
        return;
    for (size_t i = 0; i < Signals.size(); ++i)
        ::sigaction(Signals[i], &before[i], nullptr);
    ::sigaction(SIGPIPE, &pipeBefore, nullptr);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void TEndOnSignals::End()
{
    char bytes[16];
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    // Dialogs too, whose loops would hold the window's end up otherwise; a dialog that the
    // code after one would open returns at once from a loop that is told to quit.
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}
