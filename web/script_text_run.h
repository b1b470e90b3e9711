#pragma once

#include <string>
#include <string_view>

// A script given as text, played as `vivorazuv --script -` plays it on a fresh simulation:
// what it prints to standard output, and its exit status. Its error messages are not kept.
struct TScriptOutcome {
    std::string Output;
    int Status = 0;
};

TScriptOutcome PlayScriptText(std::string_view text);
