// The pool of a sweep's runs with runs that are functions of the test: the order runs are
// handed on in whatever order they end, how many threads play them, and runs that fail,
// throw, or meet a callback that throws.
#include "run_pool.h"
#include "sweep_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Long enough for any machine; a wait that takes it means the pool is stuck, and the test
// then fails on what it saw instead of hanging.
constexpr auto Stuck = std::chrono::seconds(60);

// The threads of this process.
int64_t ThreadCount()
{
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return std::distance(begin(tasks), end(tasks));
}

// Lets runs end only in a given order: run k waits until it is the next to end, and the
// order moves on when `progress` has heard of it.
class TEndOrder {
public:
    explicit TEndOrder(std::vector<int64_t> order) : order_(std::move(order)) {}

    void AwaitTurn(int64_t k)
    {
        std::unique_lock lock(mutex_);
        turn_.wait_for(lock, Stuck, [&] { return next_ < order_.size() && order_[next_] == k; });
    }

    void Ended()
    {
        {
            const std::lock_guard lock(mutex_);
            ++next_;
        }
        turn_.notify_all();
    }

private:
    std::vector<int64_t> order_;
    size_t next_ = 0;
    std::mutex mutex_;
    std::condition_variable turn_;
};

// Holds each run that arrives until `count` runs are there at once; the last to arrive
// calls `whenAll` while the others still wait.
class TMeeting {
public:
    explicit TMeeting(int64_t count) : count_(count) {}

    void Arrive(const std::function<void()>& whenAll)
    {
        std::unique_lock lock(mutex_);
        if (++arrived_ == count_) {
            whenAll();
            all_.notify_all();
        }
        all_.wait_for(lock, Stuck, [&] { return arrived_ >= count_; });
    }

private:
    const int64_t count_;
    int64_t arrived_ = 0;
    std::mutex mutex_;
    std::condition_variable all_;
};

TRunResult Succeeded(int64_t k)
{
    TRunResult r;
    r.Succeeded = true;
    r.Rows = "row " + std::to_string(k) + "\n";
    return r;
}

TEST(RunPool, HandsEachRunOnAsSoonAsItAndEveryEarlierOneHaveEnded)
{
    struct TCase {
        int64_t Jobs;
        std::vector<int64_t> EndOrder;
        // p3: `progress` hears of run 3; f3: run 3 is handed to `finished`.
        std::string Calls;
    };
    const std::vector<TCase> cases = {
        {3, {3, 1, 2, 6, 5, 4}, "p3 p1 f1 p2 f2 f3 p6 p5 p4 f4 f5 f6"},
        // Run 1 holds up the rest, which are handed on the moment it ends.
        {2, {2, 3, 4, 5, 1}, "p2 p3 p4 p5 p1 f1 f2 f3 f4 f5"},
        {2, {1, 3, 2, 4}, "p1 f1 p3 p2 f2 f3 p4 f4"},
        {1, {1, 2, 3}, "p1 f1 p2 f2 p3 f3"},
        {4, {3, 2, 1}, "p3 p2 p1 f1 f2 f3"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("jobs " + std::to_string(c.Jobs) + ", ends " + ::testing::PrintToString(c.EndOrder));
        TEndOrder order(c.EndOrder);
        std::string calls;
        const std::thread::id caller = std::this_thread::get_id();
        const auto note = [&](char what, const TRunResult& r) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            calls += (calls.empty() ? "" : " ") + std::string(1, what) + std::to_string(r.Run);
        };
        RunPool(
            static_cast<int64_t>(c.EndOrder.size()), c.Jobs, {},
            [&](int64_t k) {
                order.AwaitTurn(k);
                return Succeeded(k);
            },
            [&](const TRunResult& r) {
                note('p', r);
                order.Ended();
            },
            [&](const TRunResult& r) {
                note('f', r);
                EXPECT_EQ(r.Rows, "row " + std::to_string(r.Run) + "\n");
            });
        EXPECT_EQ(calls, c.Calls);
    }
}

TEST(RunPool, PlaysOnAsManyThreadsAsJobsButNoMoreThanRuns)
{
    const int64_t processors = ProcessorCount();
    struct TCase {
        int64_t Jobs;
        int64_t Count;
        int64_t Threads;
    };
    const std::vector<TCase> cases = {
        {1, 4, 1},
        {3, 8, 3},
        {5, 2, 2},
        {processors + 2, 3 * (processors + 2), processors + 2},
        // As --jobs may ask: a pool sized by the jobs alone would not even start.
        {std::numeric_limits<int64_t>::max(), 3, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("jobs " + std::to_string(c.Jobs) + ", runs " + std::to_string(c.Count));
        const int64_t before = ThreadCount();
        // The first runs meet, so that every thread the pool has is in a run at once.
        TMeeting meeting(c.Threads);
        std::atomic<int64_t> playing{0};
        std::atomic<int64_t> mostAtOnce{0};
        std::atomic<int64_t> threadsSeen{0};
        std::vector<int64_t> finished;
        RunPool(
            c.Count, c.Jobs, {},
            [&](int64_t k) {
                const int64_t now = ++playing;
                int64_t most = mostAtOnce.load();
                while (most < now && !mostAtOnce.compare_exchange_weak(most, now)) {
                }
                if (k <= c.Threads)
                    meeting.Arrive([&] { threadsSeen = ThreadCount() - before; });
                --playing;
                return Succeeded(k);
            },
            [](const TRunResult&) {}, [&](const TRunResult& r) { finished.push_back(r.Run); });
        EXPECT_EQ(threadsSeen.load(), c.Threads);
        EXPECT_EQ(mostAtOnce.load(), c.Threads);
        std::vector<int64_t> all(static_cast<size_t>(c.Count));
        std::iota(all.begin(), all.end(), 1);
        EXPECT_EQ(finished, all);
    }
}

TEST(RunPool, AFailedOrThrowingRunIsHandedOnAsFailedAndTheOthersGoOn)
{
    struct TExpected {
        bool Succeeded;
        std::string Rows;
        std::string Error;
    };
    const std::vector<TExpected> expected = {
        {true, "row 1\n", ""},
        {false, "2,,10,\"cannot write x.png\"\n", "cannot write x.png"},
        {false, "", "stopped by an exception: disk full"},
        {false, "", "stopped by an exception"},
        {true, "row 5\n", ""},
    };
    std::vector<TRunResult> heard;
    std::vector<TRunResult> finished;
    RunPool(
        5, 2, {},
        [](int64_t k) {
            if (k == 2)
                return TRunResult{0, false, "2,,10,\"cannot write x.png\"\n", "cannot write x.png", 0};
            if (k == 3)
                throw std::runtime_error("disk full\nwhile writing");
            if (k == 4)
                throw 4;
            return Succeeded(k);
        },
        [&](const TRunResult& r) { heard.push_back(r); }, [&](const TRunResult& r) { finished.push_back(r); });
    EXPECT_EQ(heard.size(), expected.size());
    ASSERT_EQ(finished.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i + 1));
        const TRunResult& r = finished[i];
        EXPECT_EQ(r.Run, static_cast<int64_t>(i + 1));
        EXPECT_EQ(r.Succeeded, expected[i].Succeeded);
        EXPECT_EQ(r.Rows, expected[i].Rows);
        EXPECT_EQ(r.Error, expected[i].Error);
        EXPECT_GE(r.Seconds, 0);
    }
}

TEST(RunPool, ACallbackThatThrowsEndsThePoolOnceItsRunsAreDone)
{
    struct TStop {};
    for (const bool inProgress : {true, false}) {
        SCOPED_TRACE(inProgress ? "progress throws" : "finished throws");
        std::atomic<int64_t> playing{0};
        const auto stopAtTwo = [](const TRunResult& r) {
            if (r.Run == 2)
                throw TStop{};
        };
        const auto nothing = [](const TRunResult&) {};
        EXPECT_THROW(RunPool(
                         1000, 3, {},
                         [&](int64_t k) {
                             ++playing;
                             std::this_thread::yield();
                             --playing;
                             return Succeeded(k);
                         },
                         inProgress ? TRunHandler(stopAtTwo) : TRunHandler(nothing),
                         inProgress ? TRunHandler(nothing) : TRunHandler(stopAtTwo)),
                     TStop);
        EXPECT_EQ(playing.load(), 0);
    }
}

// The first runs meet and the last of them to arrive asks the stop; each run heeds it as
// a sweep's run does. Those under way are cut short, no other begins, and every run is
// handed on in its place.
TEST(RunPool, AStopEndsTheRunsUnderWayAndBeginsNoOther)
{
    constexpr int64_t Count = 8;
    struct TCase {
        int64_t Jobs;
        // The runs under way when the stop comes: 0 for a stop asked before the pool.
        int64_t UnderWay;
    };
    for (const TCase& c : std::vector<TCase>{{1, 1}, {3, 3}, {3, 0}}) {
        SCOPED_TRACE("jobs " + std::to_string(c.Jobs) + ", " + std::to_string(c.UnderWay) + " under way");
        std::stop_source stop;
        if (c.UnderWay == 0)
            stop.request_stop();
        TMeeting meeting(c.UnderWay);
        std::vector<int64_t> heard;
        std::vector<TRunResult> finished;
        RunPool(
            Count, c.Jobs, stop.get_token(),
            [&](int64_t k) {
                meeting.Arrive([&] { stop.request_stop(); });
                TRunResult r = Succeeded(k);
                if (stop.stop_requested()) {
                    r.Succeeded = false;
                    r.Rows.clear();
                    r.Stop = TRunStop::CutShort;
                }
                return r;
            },
            [&](const TRunResult& r) { heard.push_back(r.Run); },
            [&](const TRunResult& r) { finished.push_back(r); });
        std::sort(heard.begin(), heard.end());
        std::vector<int64_t> underWay(static_cast<size_t>(c.UnderWay));
        std::iota(underWay.begin(), underWay.end(), 1);
        EXPECT_EQ(heard, underWay);
        ASSERT_EQ(finished.size(), static_cast<size_t>(Count));
        for (int64_t k = 1; k <= Count; ++k) {
            const TRunResult& r = finished[static_cast<size_t>(k - 1)];
            EXPECT_EQ(r.Run, k);
            EXPECT_FALSE(r.Succeeded);
            EXPECT_EQ(r.Rows, "");
            EXPECT_EQ(r.Stop, k <= c.UnderWay ? TRunStop::CutShort : TRunStop::NotBegun) << "run " << k;
        }
    }
}

} // namespace
