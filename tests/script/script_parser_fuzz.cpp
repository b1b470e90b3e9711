// Run: CC=clang-14 CXX=clang++-14 cmake -S . -B ../build-fuzz -DVIVO_FUZZ=ON && make -C ../build-fuzz script_parser_fuzz && ../build-fuzz/tests/script/script_parser_fuzz -max_total_time=300 CORPUS_DIR
#include "script_commands.h"
#include "script_parser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Require(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

// Any bytes, even a line end or a NUL, must give a command, nothing, or an error, and a
// command only with values that the runner can play without checking again. An error
// is short and holds no control byte, whatever the line held.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const TParsedLine parsed = ParseScriptLine(line);
    if (!parsed.Error.empty()) {
        Require(!parsed.Command.has_value());
        Require(parsed.Error.size() < 600);
        for (const char c : parsed.Error)
            Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        return 0;
    }
    if (!parsed.Command)
        return 0;
    const TScriptCommand& c = *parsed.Command;
    Require(c.Form < ScriptCommands.size());
    const std::string_view word = c.Word();
    if (word == "frames")
        Require(c.A >= 0);
    if (word == "click")
        Require(c.A >= 0 && c.A <= 768 && c.B >= 0 && c.B <= 449);
    if (word == "check")
        Require(c.A == 0 || c.A == 1);
    if (word == "slider" || word == "check" || word == "press" || word == "png")
        Require(!c.Name.empty());
    return 0;
}
