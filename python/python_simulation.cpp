#include "python_simulation.h"

#include "reporters.h"
#include "script_reader.h"
#include "script_runner.h"
#include "state_dump.h"

#include <sstream>
#include <variant>

namespace {

constexpr std::string_view ProgramPrefix = "vivorazuv: ";

// A message as the program prints it, without the program's name and the line end.
std::string Message(std::string printed)
{
    if (printed.starts_with(ProgramPrefix))
        printed.erase(0, ProgramPrefix.size());
    while (!printed.empty() && printed.back() == '\n')
        printed.pop_back();
    return printed;
}

// Whether a command of the script reads the figures, which are then kept from its start,
// as --script keeps them.
bool AsksForFigures(const std::string& script, const std::string& name)
{
    std::istringstream in(script);
    TScriptReader reader(in, name);
    while (const TScriptLine* line = reader.Next())
        if (Measures(*line->Command))
            return true;
    return false;
}

} // namespace

TPythonSimulation::TPythonSimulation(uint32_t startSeed, bool measure) : simulation_(startSeed), measure_(measure)
{
    if (!measure_)
        return;
    simulation_.WatchStatistics(true);
    AppendSeriesHeader(course_);
    course_ += '\n';
    courseWatch_.emplace(simulation_, [this] {
        AppendSeriesRow(course_, simulation_.Statistics());
        course_ += '\n';
    });
}

TPythonSimulation::TResult TPythonSimulation::Command(size_t row, std::span<const std::string_view> args)
{
    const TScriptForm& form = ScriptCommands[row];
    if (args.size() < form.MinArgs || args.size() > form.MaxArgs)
        return {{}, "expected '" + std::string(form.Usage) + "'", 2};
    TScriptCommand command;
    if (std::string error = form.Parse(args, command); !error.empty())
        return {{}, std::move(error), 2};

    const std::lock_guard hold(lock_);
    // The frames of an idle call each, straight on: the call costs no more than the frames.
    if (const auto* frames = std::get_if<TFramesCommand>(&command); frames && !frames->Pattern) {
        for (int32_t i = 0; i < frames->Count; ++i)
            simulation_.Idle();
        return {};
    }
    std::ostringstream out;
    std::ostringstream err;
    const int status = PlayScriptCommand(simulation_, command, out, err);
    return {out.str(), Message(err.str()), status};
}

TPythonSimulation::TResult TPythonSimulation::Play(std::string_view script, const std::string& name)
{
    const std::string text(script);
    std::ostringstream out;
    std::ostringstream err;
    const TPlayedFile none;
    std::istringstream in(text);
    const std::lock_guard hold(lock_);
    const int status = PlayScript(simulation_, name, in, AsksForFigures(text, name), {none}, out, err);
    return {out.str(), Message(err.str()), status};
}

TLandscapeFigures TPythonSimulation::Figures()
{
    const std::lock_guard hold(lock_);
    return simulation_.Statistics();
}

std::string TPythonSimulation::Course()
{
    const std::lock_guard hold(lock_);
    return course_;
}
