/*
 * Reads a sweep file into a TSweepPlan. Lines starting with vary, range, seeds or measure come
 * before the script's first command and set the axes, the seeds and the measuring interval. Every
 * line from that command on is kept as the body. A run number k maps to one seed and one value per
 * axis; Script puts the run's slider lines before the body, and RowFrames pairs MeasureEvery with
 * the number of frames the body runs.
 */
#include "sweep_plan.h"

#include "control_names.h"
#include "controls.h"
#include "script_commands.h"
#include "script_parser.h"
#include "script_reader.h"
#include "script_text.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

namespace {

using TWords = std::span<const std::string_view>;

constexpr std::array<std::string_view, 4> SweepWords = {"vary", "range", "seeds", "measure"};

// Refuses a name that is not among SliderNames, or one that an earlier vary or range already took.
std::string ReadSlider(std::string_view word, const TSweepPlan& plan, TSweepAxis& axis)
{
    if (!IsOneOf(SliderNames, word))
        return "unknown slider " + QuotedScriptText(word);
    for (const TSweepAxis& other : plan.Axes)
        if (other.Name == word)
            return std::string(word) + " is varied twice";
    axis.Name = word;
    return {};
}

std::string ReadVary(TWords words, TSweepPlan& plan)
{
    // At least one value is needed, so 'vary NAME' alone is refused.
    if (words.size() < 3)
        return "expected 'vary NAME V1 V2 ...'";
    TSweepAxis axis;
    if (std::string error = ReadSlider(words[1], plan, axis); !error.empty())
        return error;
    for (const std::string_view word : words.subspan(2)) {
        int32_t value = 0;
        if (std::string error = ScriptNumber(word, value); !error.empty())
            return error;
        axis.Values.push_back(value);
    }
    plan.Axes.push_back(std::move(axis));
    return {};
}

std::string ReadRange(TWords words, TSweepPlan& plan)
{
    if (words.size() != 5)
        return "expected 'range NAME FROM TO STEP'";
    TSweepAxis axis;
    if (std::string error = ReadSlider(words[1], plan, axis); !error.empty())
        return error;
    std::array<int32_t, 3> bounds{};
    for (size_t i = 0; i < bounds.size(); ++i)
        if (std::string error = ScriptNumber(words[2 + i], bounds[i]); !error.empty())
            return error;
    // In 64 bits: no step between 32-bit values overflows there.
    const int64_t from = bounds[0], to = bounds[1], step = bounds[2];
    // A step of 0 would never reach TO, and a step pointing away from TO is refused too; FROM
    // equal to TO with any nonzero step gives the single value FROM.
    if (step == 0)
        return "range takes a step other than 0";
    if ((to > from && step < 0) || (to < from && step > 0))
        return "range from " + std::to_string(from) + " to " + std::to_string(to) + " takes a step of the other sign, not " +
               std::to_string(step);
    // Counted before any value is stored, so a huge range is refused without filling memory; range
    // x 0 10 3 counts 10 / 3 + 1 = 4 values.
    if ((to - from) / step + 1 > TSweepPlan::MaxRuns)
        return "range gives more than " + std::to_string(TSweepPlan::MaxRuns) + " values";
    // v is 64-bit, so it can step past a TO near the 32-bit limit and still stop; range x 0 10 3
    // gives 0, 3, 6, 9 and never reaches 10.
    for (int64_t v = from; step > 0 ? v <= to : v >= to; v += step)
        axis.Values.push_back(static_cast<int32_t>(v));
    plan.Axes.push_back(std::move(axis));
    return {};
}

std::string ReadSeeds(TWords words, TSweepPlan& plan)
{
    if (words.size() != 3)
        return "expected 'seeds FROM TO'";
    // A second seeds line is refused rather than replacing the first.
    if (plan.Seeds)
        return "seeds are given twice";
    TSweepSeeds seeds;
    if (std::string error = ScriptUnsigned(words[1], seeds.From); !error.empty())
        return error;
    if (std::string error = ScriptUnsigned(words[2], seeds.To); !error.empty())
        return error;
    if (seeds.From > seeds.To)
        return "seeds " + std::to_string(seeds.From) + " " + std::to_string(seeds.To) + " run no seed: FROM exceeds TO";
    plan.Seeds = seeds;
    return {};
}

std::string ReadMeasure(TWords words, TSweepPlan& plan)
{
    if (words.size() != 3 || words[1] != "every")
        return "expected 'measure every K'";
    // A MeasureEvery of 0 stands for "not given"; it can never be stored here, since every must be
    // 1 or more.
    if (plan.MeasureEvery != 0)
        return "measure is given twice";
    int32_t every = 0;
    if (std::string error = ScriptNumber(words[2], every); !error.empty())
        return error;
    if (every < 1)
        return "measure every takes a count of 1 or more, not " + ShownScriptText(words[2]);
    plan.MeasureEvery = every;
    return {};
}

// Returns what is wrong with a sweep line, whose first word is one of SweepWords.
std::string ReadSweepLine(TWords words, TSweepPlan& plan)
{
    if (words[0] == "vary")
        return ReadVary(words, plan);
    if (words[0] == "range")
        return ReadRange(words, plan);
    if (words[0] == "seeds")
        return ReadSeeds(words, plan);
    // Any other word that reaches here is measure, since the caller passes only lines whose first
    // word is one of SweepWords.
    return ReadMeasure(words, plan);
}

// The frames the commands have run, and whether the last pause holds the next ones.
struct TFramesRun {
    int64_t Frames = 0;
    bool Paused = false;
};

void Count(TFramesRun& run, const TFramesCommand& c)
{
    // Frames asked for while paused are not counted.
    if (!run.Paused)
        run.Frames += c.Count;
}

void Count(TFramesRun& run, const TStepCommand&)
{
    // A step counts one frame, paused or not.
    ++run.Frames;
}

void Count(TFramesRun& run, const TPressCommand& c)
{
    // Each press of the pause button flips the pause.
    if (c.Button == control::Pause)
        run.Paused = !run.Paused;
}

// A command that runs no frame and leaves the pause as it is. Listed, so that a new
// command does not compile here until it says what it does to the frames.
template <typename T>
    requires(std::is_same_v<T, TMouseCommand> || std::is_same_v<T, TClickCommand> ||
             std::is_same_v<T, TSliderCommand> || std::is_same_v<T, TCheckCommand> ||
             std::is_same_v<T, TDumpCommand> || std::is_same_v<T, TCellsCommand> || std::is_same_v<T, TPngCommand> ||
             std::is_same_v<T, TStatsCommand> || std::is_same_v<T, TSeriesCommand> ||
             std::is_same_v<T, TSeedCommand> || std::is_same_v<T, TSayCommand> || std::is_same_v<T, TWaitCommand> ||
             std::is_same_v<T, TLandscapeCommand>)
void Count(TFramesRun&, const T&)
{
}

int64_t SeedCount(const TSweepPlan& plan)
{
    // Widened to 64 bits before the subtraction, so To - From + 1 cannot overflow; a plan with no
    // seeds line counts one seed.
    return plan.Seeds ? int64_t{plan.Seeds->To} - plan.Seeds->From + 1 : 1;
}

} // namespace

int64_t TSweepPlan::RunCount() const
{
    // The product of the seed count and each axis's value count; vary and range each give at least
    // one value, so the result is at least 1.
    int64_t count = SeedCount(*this);
    for (const TSweepAxis& axis : Axes)
        count *= static_cast<int64_t>(axis.Values.size());
    return count;
}

TSweepRun TSweepPlan::Run(int64_t k) const
{
    assert(k >= 1 && k <= RunCount());
    TSweepRun run;
    run.Number = k;
    // k - 1 is read as a mixed-radix number in which seeds vary fastest, then the last axis, with
    // the first axis slowest. With seeds 1 to 3 and axes {10, 20} and {5, 6, 7}, k = 8 gives rest
    // 7: seed 1 + 7 % 3 = 2, then rest 2 picks 7 on the second axis, then rest 0 picks 10 on the
    // first.
    int64_t rest = k - 1;
    if (Seeds) {
        run.Seed = static_cast<uint32_t>(Seeds->From + static_cast<uint64_t>(rest % SeedCount(*this)));
    }
    // Without seeds, SeedCount is 1, so this divides by 1.
    rest /= SeedCount(*this);
    run.Values.resize(Axes.size());
    for (size_t i = Axes.size(); i-- > 0;) {
        const auto size = static_cast<int64_t>(Axes[i].Values.size());
        run.Values[i] = Axes[i].Values[static_cast<size_t>(rest % size)];
        rest /= size;
    }
    return run;
}

std::string TSweepPlan::Script(const TSweepRun& run) const
{
    std::string script;
    // One slider line per axis goes ahead of the body, so the values are set before its first
    // command.
    for (size_t i = 0; i < Axes.size(); ++i)
        script += "slider " + Axes[i].Name + " " + std::to_string(run.Values[i]) + "\n";
    return script + Body;
}

int64_t TRowFrames::First() const
{
    // Every 100 with Last 250 gives 100; Every 300 or Every 0 gives 250.
    return Every > 0 && Every <= Last ? Every : Last;
}

std::optional<int64_t> TRowFrames::After(int64_t frame) const
{
    if (frame >= Last)
        return std::nullopt;
    // Gives the next multiple of Every, capped at Last: with Every 100 and Last 250, frame 100
    // gives 200, 200 gives 250, and 250 gives nullopt.
    return Every > 0 ? std::min((frame / Every + 1) * Every, Last) : Last;
}

TRowFrames TSweepPlan::RowFrames() const
{
    // A run starts unpaused; the seed and the sliders before the body run no frame.
    TFramesRun run;
    std::string_view rest = Body;
    // Only lines ended by a newline are seen; ParseSweep gives each line of the body one.
    for (size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
        const TParsedLine line = ParseScriptLine(rest.substr(0, end));
        rest.remove_prefix(end + 1);
        if (line.Command)
            std::visit([&run](const auto& c) { Count(run, c); }, *line.Command);
    }
    return {MeasureEvery, run.Frames};
}

TSweepParse ParseSweep(std::istream& in, const std::string& path)
{
    TSweepPlan plan;
    bool inBody = false;
    // Returns nullopt for a line that is not a sweep line, an empty string for one it has read, or
    // what is wrong with it.
    const auto sweepLine = [&](std::string_view line) -> std::optional<std::string> {
        const std::vector<std::string_view> words = ScriptWords(line);
        if (words.empty() || !IsOneOf(SweepWords, words[0]))
            return std::nullopt;
        if (inBody)
            return std::string(words[0]) + " is a sweep line, which belongs before the script's first command";
        if (std::string error = ReadSweepLine(words, plan); !error.empty())
            return error;
        // Checked after each sweep line, so a plan that grows too large is refused at the line
        // that makes it so.
        if (plan.RunCount() > TSweepPlan::MaxRuns)
            return "the sweep has more than " + std::to_string(TSweepPlan::MaxRuns) + " runs";
        return std::string();
    };
    TScriptReader reader(in, ShownScriptText(path), "sweep", sweepLine);
    while (const TScriptLine* line = reader.NextLine()) {
        // Once a line holds a command, every later line the reader gives goes into the body; lines
        // before it are left out.
        inBody = inBody || line->Command.has_value();
        if (inBody)
            plan.Body += line->Text + "\n";
    }
    // A reader error gives no plan.
    if (!reader.Error().empty())
        return {std::nullopt, reader.Error()};
    return {std::move(plan), {}};
}
