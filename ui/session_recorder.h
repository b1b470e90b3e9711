#pragma once

#include "output_file.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The session of the window as a script: every action of the user that reaches a handler,
// with `frames K` for the frames that ran between them, so that playing it with --script
// rebuilds the same world. Consecutive mouse moves with no frame between them keep only
// the last, and a click keeps no move before it (it moves there itself); what is left grows
// with the actions, not with the frames. While a live file is set, it holds the header and
// the session as it goes, rewritten after every action.
class TSessionRecorder final {
public:
    void Frame() { ++pendingFrames_; }
    void Step();
    void Mouse(int32_t x, int32_t y);
    void Click(int32_t x, int32_t y);
    void Slider(std::string_view name, int32_t position);
    void Check(std::string_view name, bool checked);
    void Press(std::string_view name);
    void Seed(uint32_t seed);

    // Forgets every action, as a fresh world starts; a live file keeps only its header.
    void Clear();

    // `header` and the session so far, the frames since the last action included.
    std::string Text(std::string_view header) const;
    // What the session takes in memory.
    size_t Bytes() const { return text_.capacity(); }

    // From now on the session also goes to `path` after `header`; returns what went wrong.
    std::string RecordTo(const std::string& path, std::string_view header);
    // Told once when the live file cannot be written, which then is given up.
    std::function<void(const std::string& path, const std::string& error)> OnLiveFileFailed;

private:
    enum class TKind { Other, Mouse };

    void Add(TKind kind, std::string_view line);
    void WriteLive(size_t from);

    std::string text_;
    int64_t pendingFrames_ = 0;
    // Where the last action's line starts, and whether it is a move.
    size_t lastStart_ = 0;
    TKind last_ = TKind::Other;
    TLiveFile live_;
    size_t liveHeader_ = 0;
};

// The comment lines a session file starts with: what it is, the program's version, the date.
std::string SessionHeader(std::string_view version, std::string_view date);
