#pragma once

#include <optional>
#include <string>
#include <vector>

// `vivorazuv --sweep FILE …`, its options as the command line gave them:
//   [--jobs N] [--out TABLE]   every run, at most N at once, the table to TABLE or stdout
//   --list                     the command of each single run, one a line
//   --run K [--digest D] [--out TABLE]
//                              run K alone, its table; with D, of the file --list read
//   --merge TABLE… [--out T]   the tables of single runs joined into the sweep's
//   --names plain|code         the sliders in the headers by their captions or code names
//   --summary FILE             with a whole sweep or --merge: the figures over the seeds
struct TSweepOptions {
    std::string Path;
    std::optional<std::string> Jobs;
    std::optional<std::string> Out;
    bool List = false;
    std::optional<std::string> Run;
    std::optional<std::vector<std::string>> Merge;
    std::optional<std::string> Names;
    std::optional<std::string> Summary;
    std::optional<std::string> Digest;

    bool operator==(const TSweepOptions&) const = default;
};
