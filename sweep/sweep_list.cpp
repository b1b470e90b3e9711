#include "sweep_list.h"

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

} // namespace

int ListSweepRuns(const TSweepArgs& a, const TSweepPlan& plan, const char* programName)
{
    const std::string start = ShellWord(programName) + " --sweep " + ShellWord(a.Path) + " --run ";
    for (int64_t k = 1; k <= plan.RunCount(); ++k)
        std::cout << start << k << '\n';
    std::cout.flush();
    return std::cout ? 0 : 1;
}
