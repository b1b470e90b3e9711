/*
 * Writes a series CSV through one C stream: Open clears the last error and writes the header, Row
 * adds one line per frame until a write fails, and Close ends the stream. Write, which Open and
 * Row share, adds the line end, writes and flushes, and keeps the failure that stops later rows.
 */
#include "series_file.h"

#include "reporters.h"

#include <cerrno>
#include <cstring>

TSeriesFile::~TSeriesFile()
{
    Close();
}

std::string TSeriesFile::Open(const std::string& path)
{
    Close();
    path_ = path;
    error_.clear();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_)
        return std::strerror(errno);
    line_.clear();
    AppendSeriesHeader(line_);
    Write();
    return error_;
}

void TSeriesFile::Row(const TLandscapeFigures& figures)
{
    if (!file_ || Failed())
        return;
    line_.clear();
    AppendSeriesRow(line_, figures);
    Write();
}

void TSeriesFile::Write()
{
    line_ += '\n';
    // errno is cleared first, so a failed write that leaves it at zero gets the plain message and
    // not an older error's.
    errno = 0;
    if (std::fwrite(line_.data(), 1, line_.size(), file_) != line_.size() || std::fflush(file_) != 0)
        error_ = errno != 0 ? std::strerror(errno) : "the write failed";
}

std::string TSeriesFile::Close()
{
    if (!file_)
        return {};
    errno = 0;
    if (std::fclose(file_) != 0 && error_.empty())
        error_ = errno != 0 ? std::strerror(errno) : "the close failed";
    file_ = nullptr;
    return error_;
}
