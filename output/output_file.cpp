#include "output_file.h"
#include "file_identity.h"

#include "script_text.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Room for `length` bytes at `offset`, the file's size kept; the browser's file system
// reserves nothing, and its C library declares the call without having it.
int ReserveRoom(int fd, off_t offset, off_t length)
{
#ifdef __EMSCRIPTEN__
    (void)fd, (void)offset, (void)length;
    errno = ENOSYS;
    return -1;
#else
    return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, length);
#endif
}

constexpr std::array RemovingSignals = {SIGINT, SIGTERM};

// What each of RemovingSignals did before the handler took it over.
std::array<struct sigaction, RemovingSignals.size()> actionsBefore{};

// A write's temporary file, as the signal handler finds it. Slots are claimed by writes in
// any thread and never freed, so that the handler can walk them at any moment without a
// lock: they form a list that only grows, a new slot pushed at its head whole.
struct TTemporarySlot {
    std::atomic<bool> Claimed{true};
    // Whether Name is a temporary file that exists. It and Name change only inside a
    // TTemporaryChange.
    bool HoldsFile = false;
    char Name[PATH_MAX];
    TTemporarySlot* Next = nullptr;
};
std::atomic<TTemporarySlot*> temporarySlots{nullptr};

// A temporary file comes to be or goes only inside a change, in a thread that holds
// RemovingSignals meanwhile. The handler lets no change begin once a signal has come, and
// waits for those under way, so that it finds every temporary file that exists and no name
// that is gone, in any thread.
std::atomic<int> changesUnderWay{0};
std::atomic<bool> signalCame{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
                  std::atomic<TTemporarySlot*>::is_always_lock_free,
              "a signal handler reads them");

// Removes every temporary file, then sends the signal again to what handled it before: by
// default, the end of the program.
void RemoveTemporariesAndPassOn(int signal)
{
    const int savedErrno = errno;
    signalCame.store(true);
    // A change under way in another thread is a few system calls from its end.
    while (changesUnderWay.load() != 0) {
    }
    for (const TTemporarySlot* slot = temporarySlots.load(); slot != nullptr; slot = slot->Next)
        if (slot->HoldsFile)
            ::unlink(slot->Name);
    for (size_t i = 0; i < RemovingSignals.size(); ++i)
        if (RemovingSignals[i] == signal)
            ::sigaction(signal, &actionsBefore[i], nullptr);
    // Held until this handler returns, it then reaches the action put back.
    ::raise(signal);
    errno = savedErrno;
}

// RemovingSignals wait in this thread while it makes a temporary file or takes it away.
class TRemovingSignalsHeld final {
public:
    TRemovingSignalsHeld()
    {
        sigset_t held;
        ::sigemptyset(&held);
        for (const int signal : RemovingSignals)
            ::sigaddset(&held, signal);
        ::pthread_sigmask(SIG_BLOCK, &held, &before_);
    }
    ~TRemovingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    TRemovingSignalsHeld(const TRemovingSignalsHeld&) = delete;
    TRemovingSignalsHeld& operator=(const TRemovingSignalsHeld&) = delete;

private:
    sigset_t before_;
};

// Inside it a temporary file may come to be or go. Once a signal has come it never begins:
// the program is ending, and the handler has removed what there was.
class TTemporaryChange final {
public:
    TTemporaryChange()
    {
        changesUnderWay.fetch_add(1);
        if (!signalCame.load())
            return;
        changesUnderWay.fetch_sub(1);
        for (;;)
            ::pause();
    }
    ~TTemporaryChange() { changesUnderWay.fetch_sub(1); }
    TTemporaryChange(const TTemporaryChange&) = delete;
    TTemporaryChange& operator=(const TTemporaryChange&) = delete;

private:
    const TRemovingSignalsHeld held_;
};

// The slot of one write, claimed for as long as it lives.
class TClaimedSlot final {
public:
    TClaimedSlot()
    {
        for (TTemporarySlot* slot = temporarySlots.load(); slot != nullptr && !slot_; slot = slot->Next) {
            bool free = false;
            if (slot->Claimed.compare_exchange_strong(free, true))
                slot_ = slot;
        }
        if (slot_)
            return;
        slot_ = new TTemporarySlot;
        slot_->Next = temporarySlots.load();
        while (!temporarySlots.compare_exchange_weak(slot_->Next, slot_)) {
        }
    }
    ~TClaimedSlot() { slot_->Claimed.store(false); }
    TClaimedSlot(const TClaimedSlot&) = delete;
    TClaimedSlot& operator=(const TClaimedSlot&) = delete;

    TTemporarySlot& operator*() const { return *slot_; }
    TTemporarySlot* operator->() const { return slot_; }

private:
    TTemporarySlot* slot_ = nullptr;
};

std::string Reason(int error)
{
    return std::strerror(error);
}

// Every byte, across short writes and interruptions; returns errno or 0.
int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        bytes.remove_prefix(size_t(n));
    }
    return 0;
}

// A close that fails may have lost what was written.
int Close(int fd)
{
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

std::string WriteDirectly(const std::string& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Reason(errno);
    const int written = WriteAll(fd, bytes);
    const int closed = Close(fd);
    return written != 0 ? Reason(written) : closed != 0 ? Reason(closed) : std::string();
}

// The file a name stands for: a symbolic link's target, when it resolves.
std::string Resolved(const std::string& path)
{
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : path;
}

// Reading the umask means setting it for a moment, which a thread creating a file must not
// see; so it is read as the program starts, before there are threads. Nothing changes it.
const mode_t umaskAtStart = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}();

// The mode a file created by the name would get: an old file's own, or what the umask
// leaves of read and write for all.
mode_t NewFileMode(const struct stat* old)
{
    return old != nullptr ? old->st_mode & 07777 : 0666 & ~umaskAtStart;
}

std::string WriteAndRename(const std::string& path, const struct stat* old, std::string_view bytes)
{
    // A short name of its own, so that any name that fits its folder has room beside it.
    const size_t slash = path.rfind('/');
    const std::string pattern =
        (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + ".vivorazuv-XXXXXX";
    if (pattern.size() >= PATH_MAX)
        return Reason(ENAMETOOLONG);
    const TClaimedSlot temporary;
    int fd = -1;
    {
        const TTemporaryChange change;
        std::memcpy(temporary->Name, pattern.c_str(), pattern.size() + 1);
        fd = ::mkstemp(temporary->Name);
        if (fd < 0)
            return Reason(errno);
        temporary->HoldsFile = true;
    }
    int error = ::fchmod(fd, NewFileMode(old)) == 0 ? 0 : errno;
    if (error == 0)
        error = WriteAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    const int closed = Close(fd);
    if (error == 0)
        error = closed;
    const TTemporaryChange change;
    if (error == 0 && ::rename(temporary->Name, path.c_str()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary->Name);
    temporary->HoldsFile = false;
    return error != 0 ? Reason(error) : std::string();
}

// What keeps a file from being made in the folder of `path`, as a temporary one is.
std::string FolderProblem(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? std::string() : Reason(errno);
}

} // namespace

std::string OutputFileProblem(const std::string& path)
{
    if (path.empty())
        return Reason(ENOENT);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT ? FolderProblem(path) : Reason(errno);
    if (S_ISDIR(info.st_mode))
        return Reason(EISDIR);
    if (!S_ISREG(info.st_mode))
        return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? std::string() : Reason(errno);
    return FolderProblem(Resolved(path));
}

std::string WriteOutputFile(const std::string& path, std::string_view bytes)
{
    if (path.empty())
        return Reason(ENOENT);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT ? WriteAndRename(path, nullptr, bytes) : Reason(errno);
    if (!S_ISREG(info.st_mode))
        return WriteDirectly(path, bytes);
    return WriteAndRename(Resolved(path), &info, bytes);
}

void RemoveTemporaryFileOnSignals()
{
    struct sigaction ours {};
    ours.sa_handler = RemoveTemporariesAndPassOn;
    ours.sa_flags = SA_RESTART;
    ::sigemptyset(&ours.sa_mask);
    for (const int signal : RemovingSignals)
        ::sigaddset(&ours.sa_mask, signal);
    for (size_t i = 0; i < RemovingSignals.size(); ++i) {
        struct sigaction current {};
        ::sigaction(RemovingSignals[i], nullptr, &current);
        // A signal that is ignored, as the shell leaves it for a background job, stays so.
        const bool plain = (current.sa_flags & SA_SIGINFO) == 0;
        if (plain && (current.sa_handler == SIG_IGN || current.sa_handler == RemoveTemporariesAndPassOn))
            continue;
        actionsBefore[i] = current;
        ::sigaction(RemovingSignals[i], &ours, nullptr);
    }
}

std::string CannotWriteMessage(const std::string& path, const std::string& error)
{
    return "vivorazuv: cannot write " + ShownScriptText(path) + ": " + error;
}

TLiveFile::~TLiveFile()
{
    Close();
}

std::string TLiveFile::Open(const std::string& path)
{
    Close();
    path_ = path;
    size_ = 0;
    reserved_ = 0;
    // Without O_NONBLOCK a pipe that nobody reads holds the open until someone does.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0)
        return errno == ENXIO ? std::string("nothing reads from it") : Reason(errno);
    struct stat info {};
    int error = ::fstat(fd_, &info) == 0 ? 0 : errno;
    // Once open, a slow reader of a pipe is waited for, as any output is.
    const int flags = ::fcntl(fd_, F_GETFL);
    if (error == 0 && (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0))
        error = errno;
    if (error != 0) {
        Close();
        return Reason(error);
    }
    regular_ = S_ISREG(info.st_mode);
    return {};
}

std::string TLiveFile::Append(std::string_view bytes)
{
    if (fd_ < 0)
        return Reason(EBADF);
    if (bytes.empty())
        return {};
    if (regular_ && size_ + bytes.size() > reserved_)
        if (const int error = Reserve(bytes.size()); error != 0)
            return Reason(error);
    if (const int error = WriteAll(fd_, bytes); error != 0) {
        if (regular_)
            while (::ftruncate(fd_, off_t(size_)) != 0 && errno == EINTR) {
            }
        return Reason(error);
    }
    size_ += bytes.size();
    return {};
}

int TLiveFile::Reserve(size_t bytes)
{
    // Reserved, a full disk refuses the whole append before a byte of it is written. A
    // reservation costs as much as many appends, so it reaches ahead, or just far enough
    // where the disk has no more room.
    constexpr size_t Ahead = 16384;
    for (const size_t length : {std::max(bytes, Ahead), bytes}) {
        if (ReserveRoom(fd_, off_t(size_), off_t(length)) == 0) {
            reserved_ = size_ + length;
            return 0;
        }
        // Where the file system cannot reserve, a write cut short is cut off again instead.
        if (errno == EOPNOTSUPP || errno == ENOSYS) {
            reserved_ = SIZE_MAX;
            return 0;
        }
        if (errno != ENOSPC)
            return errno;
    }
    return ENOSPC;
}

bool TLiveFile::IsNamed(const std::string& path) const
{
    if (fd_ < 0)
        return false;
    const std::optional<TFileIdentity> named = IdentityOf(path);
    return named && named == IdentityOf(fd_);
}

void TLiveFile::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}
