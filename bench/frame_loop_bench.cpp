// The frame of BM_Frame/1 without Google Benchmark, which the web build lacks, so that the
// frame's cost in wasm under node can be set against the native one. Prints the least time
// of a frame over the rounds, and a hash of the picture after them: the same frames give
// the same hash in every build.
#include "bench_scene.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

uint64_t PictureHash(const TRasterCanvas& picture)
{
    uint64_t hash = 14695981039346656037u; // FNV-1a
    const uint32_t* pixels = picture.Pixels();
    for (int64_t i = 0; i < int64_t{picture.Width()} * picture.Height(); ++i) {
        hash ^= pixels[i] & 0xFFFFFFu;
        hash *= 1099511628211u;
    }
    return hash;
}

} // namespace

int main()
{
    constexpr int warmUpFrames = 5;
    constexpr int rounds = 7;
    constexpr int framesPerRound = 1000;
    TBenchScene scene(1);
    for (int i = 0; i < warmUpFrames; ++i)
        scene.Frame();
    double least = 1e300;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < framesPerRound; ++i)
            scene.Frame();
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        least = std::min(least, spent.count() / framesPerRound);
    }
    std::printf("frame %.2f us (least of %d rounds of %d frames), picture hash %016llx\n", least, rounds,
                framesPerRound, static_cast<unsigned long long>(PictureHash(scene.display)));
    return EXIT_SUCCESS;
}
