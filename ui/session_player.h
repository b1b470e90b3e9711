#pragma once

#include "script_parser.h"

#include <cstdint>
#include <string>
#include <vector>

class TVivoRazuv;

// A session file read whole before anything of it plays: its commands without those that
// write (of `frames N png PATTERN` the frames stay), how many it left out, or the message
// of its first fault, after which nothing of it is kept.
struct TSessionScript {
    std::vector<TScriptCommand> Commands;
    int64_t SkippedOutputs = 0;
    std::string Error;
};

TSessionScript ReadSessionScript(const std::string& path);

// Plays a session in the window, frame by frame at the window's pace, through the same
// handlers as a script; the window's idle calls drive it while it lasts. The session's
// recorder sees every action, so that the session then holds the file's actions.
class TSessionPlayer final {
public:
    TSessionPlayer(TVivoRazuv& window, TSessionScript script);

    // One idle call of the window: the next commands up to a frame, then that frame when
    // the pace lets it run. `done` as the idle event has it.
    void Idle(bool& done);
    // The rest plays as fast as frames run, whatever the pace.
    void SkipToEnd() { skipping_ = true; }
    bool AtEnd() const { return next_ == script_.Commands.size() && framesLeft_ == 0; }
    int64_t SkippedOutputs() const { return script_.SkippedOutputs; }

private:
    TVivoRazuv& window_;
    TSessionScript script_;
    size_t next_ = 0;
    int32_t framesLeft_ = 0;
    bool skipping_ = false;
};
