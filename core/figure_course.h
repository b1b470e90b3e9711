#pragma once

#include "statistics.h"

#include <cstddef>
#include <string>
#include <vector>

// The figures of the last frames, as many as Capacity, the oldest given up first: what a
// chart of the course draws and what it hands over as a table.
class TFigureCourse final {
public:
    static constexpr size_t Capacity = 10000;

    TFigureCourse() : frames_(Capacity) {}

    void Add(const TLandscapeFigures& figures);
    void Clear();

    size_t Size() const { return count_; }
    // The i-th frame kept, the oldest first.
    const TLandscapeFigures& At(size_t i) const { return frames_[(first_ + i) % Capacity]; }

    // The frames kept as the CSV a script's `series` writes of them: its header, then a
    // row a frame, each line ending in a newline.
    std::string Csv() const;

private:
    std::vector<TLandscapeFigures> frames_;
    size_t first_ = 0;
    size_t count_ = 0;
};
