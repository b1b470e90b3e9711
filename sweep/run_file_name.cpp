/*
 * Cuts the name where SuffixStart says its suffix begins, then puts a '-' and the run's number
 * between the two parts.
 */
#include "run_file_name.h"

#include "picture_names.h"

std::string RunFileName(std::string_view name, int64_t run)
{
    const size_t suffix = SuffixStart(name);
    std::string named(name.substr(0, suffix));
    named += "-" + std::to_string(run);
    named += name.substr(suffix);
    return named;
}
