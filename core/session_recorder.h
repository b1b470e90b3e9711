#pragma once

#include "output_file.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The session of the window as a script: every action of the user that reaches a handler,
// with `frames K` for the frames that ran between them, so that playing it with --script
// rebuilds the same world. Consecutive mouse moves with no frame between them keep only
// the last, and a click keeps no move before it (it moves there itself); what is left grows
// with the actions, not with the frames. Live files hold the header and the session as it
// goes: every action is appended once it can no longer change, a last move therefore with
// the next action, and the frames before an action together with it.
class TSessionRecorder final {
public:
    TSessionRecorder() = default;
    TSessionRecorder(const TSessionRecorder&) = delete;
    TSessionRecorder& operator=(const TSessionRecorder&) = delete;
    // Settles the session into its live files, with nobody left to tell of an error.
    ~TSessionRecorder();

    void Frame() { ++pendingFrames_; }
    void Step();
    void Mouse(int32_t x, int32_t y);
    void Click(int32_t x, int32_t y);
    void Slider(std::string_view name, int32_t position);
    void Check(std::string_view name, bool checked);
    void Press(std::string_view name);
    void Seed(uint32_t seed);
    void Landscape(uint32_t seed);

    // The frames since the last action and a last move become lines of the session for
    // good, and go to the live files: at an end, or before a live file is saved over.
    void Settle();
    // Forgets every action, as a fresh world starts. Each live file is settled and closed,
    // and the new session goes on in the file that its `next` names, or in the same file
    // where the ended session holds no action but frames.
    void Clear();

    // `header` and the session so far, the frames since the last action included.
    std::string Text(std::string_view header) const;
    // What the session takes in memory.
    size_t Bytes() const { return text_.capacity(); }

    // Given the name of a live file that has just been closed, the name the next session
    // goes to, or empty for none.
    using TNextFile = std::function<std::string(const std::string& path)>;
    // From now on the session also goes to `path` after `header`; returns what went wrong.
    std::string RecordTo(const std::string& path, std::string_view header, TNextFile next = {});
    // Whether `path` names one of the live files.
    bool RecordsTo(const std::string& path) const;
    // Told once when a live file cannot be written, which then is given up.
    std::function<void(const std::string& path, const std::string& error)> OnLiveFileFailed;

private:
    enum class TKind { Other, Mouse };
    struct TLive {
        std::unique_ptr<TLiveFile> File;
        std::string Header;
        TNextFile Next;
    };

    void Add(TKind kind, std::string_view line);
    // Appends what has become settled to every live file.
    void WriteLive();
    void Failed(const std::string& path, const std::string& error);

    std::string text_;
    int64_t pendingFrames_ = 0;
    // Where the last action's line starts, and whether it is a move.
    size_t lastStart_ = 0;
    TKind last_ = TKind::Other;
    // How much of text_ the live files hold; only what follows may still change.
    size_t written_ = 0;
    // Whether the session holds an action besides its frames.
    bool acted_ = false;
    std::vector<TLive> live_;
};

// The comment lines a session file starts with: what it is, the program's version, the date.
std::string SessionHeader(std::string_view version, std::string_view date);
