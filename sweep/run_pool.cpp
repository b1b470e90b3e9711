#include "run_pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <stop_token>
#include <system_error>
#include <thread>
#include <vector>

namespace {

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The first line, as the table's error column holds it.
std::string FirstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

TRunResult Played(const TRunFunction& run, int64_t k)
{
    const double start = Now();
    TRunResult result;
    try {
        result = run(k);
    } catch (const std::exception& e) {
        result = {};
        result.Error = "stopped by an exception: " + FirstLine(e.what());
    } catch (...) {
        result = {};
        result.Error = "stopped by an exception";
    }
    result.Run = k;
    result.Seconds = Now() - start;
    return result;
}

TRunResult NotBegun(int64_t k)
{
    TRunResult result;
    result.Run = k;
    result.Stop = TRunStop::NotBegun;
    return result;
}

} // namespace

void RunPool(int64_t count, int64_t jobs, std::stop_token stop, const TRunFunction& run, const TRunHandler& progress,
             const TRunHandler& finished)
{
    if (count < 1)
        return;
    std::atomic<int64_t> next{1};
    std::mutex mutex;
    std::condition_variable runEnded;
    // Ended and not yet heard by `progress`, in the order they ended.
    std::deque<TRunResult> ended;
    // The threads still taking runs.
    int64_t working = 0;

    const auto work = [&](const std::stop_token& own) {
        while (!own.stop_requested() && !stop.stop_requested()) {
            const int64_t k = next.fetch_add(1);
            if (k > count)
                break;
            TRunResult result = Played(run, k);
            {
                const std::lock_guard lock(mutex);
                ended.push_back(std::move(result));
            }
            runEnded.notify_one();
        }
        {
            const std::lock_guard lock(mutex);
            --working;
        }
        runEnded.notify_one();
    };
    const auto startsWorking = [&] {
        const std::lock_guard lock(mutex);
        ++working;
    };
    // Declared after what they share, so that they are stopped and joined before it goes.
    std::vector<std::jthread> threads;
    const int64_t wanted = std::clamp<int64_t>(jobs, 1, count);
    threads.reserve(static_cast<size_t>(wanted));
    for (int64_t i = 0; i < wanted; ++i) {
        startsWorking();
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            // The system has no more threads to give: the sweep goes on with those it has.
            const std::lock_guard lock(mutex);
            --working;
            break;
        }
    }
    // Without a single one, this thread plays the runs, and hands them on when all have ended.
    if (threads.empty()) {
        startsWorking();
        work(std::stop_token());
    }

    std::map<int64_t, TRunResult> held;
    int64_t nextFinished = 1;
    std::unique_lock lock(mutex);
    while (nextFinished <= count) {
        runEnded.wait(lock, [&] { return !ended.empty() || working == 0; });
        if (ended.empty()) {
            // Stopped, with every run that began heard of: the rest never will be.
            lock.unlock();
            for (; nextFinished <= count; ++nextFinished) {
                const auto it = held.find(nextFinished);
                finished(it != held.end() ? it->second : NotBegun(nextFinished));
            }
            return;
        }
        TRunResult result = std::move(ended.front());
        ended.pop_front();
        lock.unlock();
        progress(result);
        const int64_t k = result.Run;
        held.emplace(k, std::move(result));
        for (auto it = held.find(nextFinished); it != held.end(); it = held.find(nextFinished)) {
            finished(it->second);
            held.erase(it);
            ++nextFinished;
        }
        lock.lock();
    }
}
