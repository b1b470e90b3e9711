#pragma once

#include "statistics.h"

#include <cstdio>
#include <string>

// The CSV of a script's `series`: a header naming the reporters, then a row after every
// frame. Each row is flushed as it is written, so that a run cut short keeps every frame it
// finished; every write is checked, and the first failure is kept for the script to report.
class TSeriesFile {
public:
    TSeriesFile() = default;
    TSeriesFile(const TSeriesFile&) = delete;
    TSeriesFile& operator=(const TSeriesFile&) = delete;
    ~TSeriesFile();

    // Opens `path` (its bytes as they are) and writes the header; returns what went wrong.
    std::string Open(const std::string& path);
    void Row(const TLandscapeFigures& figures);
    // Closes the file, if one is open; returns what went wrong since it was opened.
    std::string Close();

    bool IsOpen() const { return file_ != nullptr; }
    bool Failed() const { return !error_.empty(); }
    const std::string& Path() const { return path_; }

private:
    void Write();

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string line_;
    std::string error_;
};
