#include "session_player.h"

#include "facsSteer.h"
#include "frame_pace.h"
#include "script_commands.h"
#include "script_lines.h"
#include "script_runner.h"

#include <fstream>
#include <utility>

TSessionScript ReadSessionScript(const std::string& path)
{
    TSessionScript script;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        script.Error = UnreadableScriptMessage(path);
        return script;
    }
    TScriptLines lines(file);
    std::string line;
    while (lines.Next(line)) {
        TParsedLine parsed = ParseScriptLine(line);
        if (!parsed.Error.empty()) {
            script = TSessionScript{};
            script.Error = BadLineMessage(path, lines.Number(), parsed.Error);
            return script;
        }
        if (!parsed.Command)
            continue;
        TScriptCommand& command = *parsed.Command;
        if (command.Writes) {
            ++script.SkippedOutputs;
            // Only frames both play and write: they play without their pictures.
            if (command.Word() != "frames")
                continue;
            command.Name.clear();
            command.Writes = false;
        }
        script.Commands.push_back(std::move(command));
    }
    if (!lines.LimitPassed().empty() || lines.Failed()) {
        script = TSessionScript{};
        script.Error = lines.Failed() ? UnreadableScriptMessage(path)
                                      : BadLineMessage(path, lines.Number(), lines.LimitPassed());
    }
    return script;
}

TSessionPlayer::TSessionPlayer(TVivoRazuv& window, TSessionScript script) : window_(window), script_(std::move(script))
{
}

void TSessionPlayer::Idle(bool& done)
{
    done = false;
    while (!AtEnd()) {
        if (framesLeft_ == 0) {
            const TScriptCommand& command = script_.Commands[next_++];
            if (command.Word() == "frames")
                framesLeft_ = command.A;
            else
                PlayScriptCommand(window_, command);
            continue;
        }
        // Idle calls while paused run nothing, however many there are.
        if (window_.World().Paused) {
            framesLeft_ = 0;
            continue;
        }
        if (!skipping_ && !window_.Pace().Due()) {
            done = true;
            return;
        }
        --framesLeft_;
        window_.IdleFrame();
        return;
    }
}
