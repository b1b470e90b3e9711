#include "sweep_list.h"

#include "script_text.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <string>
#include <string_view>

namespace {

// A word as a POSIX shell reads it back.
std::string ShellWord(std::string_view word)
{
    bool plain = !word.empty();
    for (const char c : word)
        plain = plain && (std::isalnum(static_cast<unsigned char>(c)) ||
                          std::string_view("_-./+=:,@%").find(c) != std::string_view::npos);
    if (plain)
        return std::string(word);
    std::string quoted = "'";
    for (const char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A newline breaks the line of a run, and dash, which is /bin/sh here, reads no quoting
// that writes one on a single line ($'\n' is bash's); the other control characters would
// break it for a reader that splits on them, or leave a terminal garbled.
bool HoldsControlCharacter(std::string_view word)
{
    return std::any_of(word.begin(), word.end(),
                       [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; });
}

} // namespace

int ListSweepRuns(const TSweepArgs& a, const TSweepPlan& plan, const std::string& digest, const char* programName)
{
    for (const auto& [word, what] : {std::pair{std::string_view(programName), "the program's name"},
                                     std::pair{std::string_view(a.Path), "the sweep's name"}})
        if (HoldsControlCharacter(word)) {
            std::cerr << "vivorazuv: --list cannot write " << what << " " << QuotedScriptText(word)
                      << " on one line: it holds a control character\n";
            return 2;
        }
    const std::string start = ShellWord(programName) + " --sweep " + ShellWord(a.Path) + " --run ";
    const std::string end = " --digest " + digest + "\n";
    for (int64_t k = 1; k <= plan.RunCount(); ++k)
        std::cout << start << k << end;
    std::cout.flush();
    if (std::cout)
        return 0;
    std::cerr << "vivorazuv: cannot write standard output\n";
    return 1;
}
