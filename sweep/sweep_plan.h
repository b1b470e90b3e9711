#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

// A sweep: a script whose first lines say which sliders take which values and which seeds
// each combination runs with, then an ordinary script, the body, that every run plays.
//
//   vary NAME V1 V2 …          the slider takes each value in turn
//   range NAME FROM TO STEP    FROM, FROM + STEP, … as far as TO (STEP may be negative)
//   seeds FROM TO              each combination once per seed, its world drawn from seed S
//   measure every K            a row every K frames as well as at the end
//
// The runs are every combination of the varied values, the first line's slider changing
// slowest and the seeds fastest, numbered from 1.

struct TSweepAxis {
    std::string Name;
    std::vector<int32_t> Values;
};

struct TSweepSeeds {
    uint32_t From = 0;
    uint32_t To = 0;
};

// One run of a sweep: what it sets before the body.
struct TSweepRun {
    int64_t Number = 0;
    // The seed its simulation starts from, before the start-up's first draw.
    std::optional<uint32_t> Seed;
    std::vector<int32_t> Values; // at the index of their axis
};

// The frames at which a run that plays to its end has its rows: every `Every` frames, and
// its last frame, once. A run of no frame has its one row at frame 0.
struct TRowFrames {
    // 0: a row at the last frame alone.
    int64_t Every = 0;
    int64_t Last = 0;

    int64_t First() const;
    // The frame of the row after the one at `frame`; none after the last.
    std::optional<int64_t> After(int64_t frame) const;
};

struct TSweepPlan {
    // At most this many runs, so that a slip of a range cannot ask for billions.
    static constexpr int64_t MaxRuns = 1'000'000;

    std::vector<TSweepAxis> Axes;
    std::optional<TSweepSeeds> Seeds;
    // 0: one row at the end of a run.
    int32_t MeasureEvery = 0;
    // The lines after the sweep lines, each ending in a newline.
    std::string Body;

    int64_t RunCount() const;
    // k in 1 … RunCount().
    TSweepRun Run(int64_t k) const;
    // The script run k plays on a simulation started from its seed: its sliders, then the
    // body.
    std::string Script(const TSweepRun& run) const;
    // Where every run's rows stand: the body decides, whatever the run sets before it.
    TRowFrames RowFrames() const;
};

struct TSweepParse {
    std::optional<TSweepPlan> Plan;
    // "FILE:LINE: what is wrong", or what is wrong with the file as a whole.
    std::string Error;
};

// Reads a sweep; every line of the body is checked as a script line too, so that no run
// starts from a script that is bad. `path` names the file in messages.
TSweepParse ParseSweep(std::istream& in, const std::string& path);
