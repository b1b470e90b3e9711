/*
 * Reads a whole session through the script reader. Each command that writes is counted and left
 * out, except frames, which stay with their picture pattern dropped. A reader error discards
 * everything read and leaves only the prefixed message.
 */
#include "session_script.h"

#include "script_reader.h"

#include <fstream>
#include <utility>
#include <variant>

TSessionScript ReadSessionScript(const std::string& path)
{
    // Opened in binary, so the reader gets the file's bytes as they are.
    std::ifstream file(path, std::ios::binary);
    return ReadSessionScript(file, path);
}

TSessionScript ReadSessionScript(std::istream& in, const std::string& name)
{
    TSessionScript script;
    TScriptReader reader(in, name);
    while (const TScriptLine* line = reader.Next()) {
        TScriptCommand command = *line->Command;
        if (Writes(command)) {
            ++script.SkippedOutputs;
            // Only frames both play and write: they play without their pictures.
            auto* frames = std::get_if<TFramesCommand>(&command);
            if (frames == nullptr)
                continue;
            frames->Pattern.reset();
        }
        script.Commands.push_back(std::move(command));
    }
    if (!reader.Error().empty())
        return TSessionScript{{}, 0, "vivorazuv: " + reader.Error()};
    return script;
}
