// Run: CC=clang-14 CXX=clang++-14 cmake -S . -B ../build-fuzz -DVIVO_FUZZ=ON && make -C ../build-fuzz script_parser_fuzz && ../build-fuzz/tests/script/script_parser_fuzz -max_total_time=300 CORPUS_DIR
#include "script_commands.h"
#include "script_parser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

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
    Require(c.index() < ScriptCommands.size());
    Require(line.find(ScriptWord(c)) != std::string_view::npos);
    if (const auto* frames = std::get_if<TFramesCommand>(&c))
        Require(frames->Count >= 0 && (!frames->Pattern || !frames->Pattern->empty()));
    if (const auto* click = std::get_if<TClickCommand>(&c))
        Require(click->X >= 0 && click->X <= 768 && click->Y >= 0 && click->Y <= 449);
    if (const auto* slider = std::get_if<TSliderCommand>(&c))
        Require(slider->Slider < SliderNames.size());
    if (const auto* check = std::get_if<TCheckCommand>(&c))
        Require(check->Box < CheckBoxNames.size());
    if (const auto* press = std::get_if<TPressCommand>(&c))
        Require(press->Button < ButtonNames.size());
    if (const auto* png = std::get_if<TPngCommand>(&c))
        Require(!png->File.empty() && png->Scale >= 1 && png->Scale <= 4);
    if (const auto* say = std::get_if<TSayCommand>(&c))
        Require(line.find(say->Text) != std::string_view::npos);
    if (const auto* series = std::get_if<TSeriesCommand>(&c))
        Require(!series->File || !series->File->empty());
    return 0;
}
