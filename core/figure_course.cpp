/*
 * Keeps the frames' figures in a fixed ring of Capacity slots, with first_ at the oldest and
 * count_ the slots filled. Once the ring is full, each Add overwrites the oldest and moves first_
 * on, and Clear only resets both indices.
 */
#include "figure_course.h"

#include "reporters.h"

void TFigureCourse::Add(const TLandscapeFigures& figures)
{
    if (count_ == Capacity) {
        frames_[first_] = figures;
        first_ = (first_ + 1) % Capacity;
    } else {
        frames_[(first_ + count_) % Capacity] = figures;
        ++count_;
    }
}

void TFigureCourse::Clear()
{
    first_ = 0;
    count_ = 0;
}

std::string TFigureCourse::Csv() const
{
    std::string out;
    AppendSeriesHeader(out);
    out += '\n';
    for (size_t i = 0; i < count_; ++i) {
        AppendSeriesRow(out, At(i));
        out += '\n';
    }
    return out;
}
