#pragma once

#include <string>
#include <string_view>

// Writes `bytes` as the file named `path`, whose bytes go to the file system as they
// are. A regular file, or a name that does not exist yet, is written to a temporary file
// in the same folder and renamed into place only once every write and the close have
// succeeded, so that an old file stays whole until the new one is. A symbolic link to a
// file has its target replaced in that way. Anything else that exists (a device, a pipe)
// is written directly, every write checked, and never replaced.
// Returns what went wrong, empty on success.
std::string WriteOutputFile(const std::string& path, std::string_view bytes);

// What would keep WriteOutputFile from writing `path`, found without writing anything: an
// empty name, a folder, a folder to write in that is missing or closed to this process, a
// device or pipe it may not write to. Empty when nothing is known to; the write itself may
// still fail.
std::string OutputFileProblem(const std::string& path);

// From now on SIGINT and SIGTERM remove the temporary file of every WriteOutputFile in
// progress, in any thread, then act as they did before this was called, which is to end
// the program: by default, or through the handler that was there. Meanwhile a write in
// another thread that would make or take away a temporary file waits for that end, so that
// none is left behind. A signal that is ignored stays ignored. Nothing can catch SIGKILL,
// which leaves the temporary files behind.
void RemoveTemporaryFileOnSignals();

// What every mode says when a file cannot be written: "vivorazuv: cannot write FILE: why".
std::string CannotWriteMessage(const std::string& path, const std::string& error);

// A file that grows with what it records: created or emptied when opened, then only ever
// appended to. Each append is handed to the system whole before Append returns, or not at
// all: room for it is reserved first, and a write that fails half-way is cut off again, so
// that a program killed at any moment, or a full disk, leaves every append that came before
// and nothing of a later one. A pipe is opened without waiting for a reader (none is an
// error); unlike WriteOutputFile it is written in place.
class TLiveFile final {
public:
    TLiveFile() = default;
    TLiveFile(const TLiveFile&) = delete;
    TLiveFile& operator=(const TLiveFile&) = delete;
    ~TLiveFile();

    // Returns what went wrong, empty on success.
    std::string Open(const std::string& path);
    // Returns what went wrong, empty on success.
    std::string Append(std::string_view bytes);
    void Close();

    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }
    // Whether `path` names this very file, by whatever name.
    bool IsNamed(const std::string& path) const;

private:
    // Returns errno or 0.
    int Reserve(size_t bytes);

    int fd_ = -1;
    bool regular_ = false;
    size_t size_ = 0;
    // How far the file's room is reserved.
    size_t reserved_ = 0;
    std::string path_;
};
