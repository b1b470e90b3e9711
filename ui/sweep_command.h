#pragma once

#include <string_view>
#include <vector>

// `vivorazuv --sweep FILE …`: args are the program's arguments, from --sweep on.
//   [--jobs N] [--out TABLE]   every run, at most N at once, the table to TABLE or stdout
//   --list                     the command of each single run, one a line
//   --run K [--out TABLE]      run K alone, its table
//   --merge TABLE… [--out T]   the tables of single runs joined into the sweep's
// Returns the exit status: 0 when every run succeeded, 1 when one failed or the table
// cannot be written, 2 for a usage error or a bad sweep.
int RunSweepCommand(const std::vector<std::string_view>& args, char* programName);
