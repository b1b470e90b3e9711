// A scripted run or a sweep ended by SIGINT or SIGTERM (a sweep by SIGHUP too) while it
// writes a picture leaves no temporary file behind, and every picture it finished whole;
// so do writes in several threads at once.
#include "child_process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool IsTemporary(const fs::path& path)
{
    return path.filename().string().starts_with(".vivorazuv-");
}

size_t TemporaryFiles(const fs::path& dir)
{
    size_t count = 0;
    std::error_code changing;
    for (fs::directory_iterator it(dir, changing), end; !changing && it != end; it.increment(changing))
        count += IsTemporary(it->path()) ? 1 : 0;
    return count;
}

// A BMP of the picture: a header of 54 bytes, then 450 rows of 769 pixels at 3 bytes,
// each row padded to a multiple of four.
constexpr uintmax_t PictureBytes = 54 + (769 * 3 + 3) / 4 * 4 * 450;

// Every file in the folder but the scripts is a whole picture; returns how many there are.
size_t CheckPictures(const fs::path& dir)
{
    size_t pictures = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(IsTemporary(entry.path())) << name;
        if (name.ends_with(".bmp")) {
            ++pictures;
            EXPECT_EQ(entry.file_size(), PictureBytes) << name;
        }
    }
    return pictures;
}

const std::string Animation = "frames 3000 png f%06d.bmp\n";

// Interrupted the moment a temporary file is seen, so that the signal comes while the
// picture is being written.
TEST(InterruptedWrite, TheTemporaryFileOfAPictureGoesWithTheRun)
{
    struct TCase {
        std::string Name;
        std::vector<std::string> Args;
        int Signal;
    };
    const std::vector<TCase> cases = {
        {"a script, SIGINT", {"--script", "run.txt"}, SIGINT},
        {"a script, SIGTERM", {"--script", "run.txt"}, SIGTERM},
        {"a sweep's run, SIGINT", {"--sweep", "sweep.txt", "--run", "1"}, SIGINT},
        {"a sweep's run, SIGTERM", {"--sweep", "sweep.txt", "--run", "1"}, SIGTERM},
        {"a sweep's run, SIGHUP", {"--sweep", "sweep.txt", "--run", "1"}, SIGHUP},
        {"a sweep, SIGINT", {"--sweep", "sweep.txt", "--jobs", "2"}, SIGINT},
        {"a sweep to --out, SIGTERM", {"--sweep", "sweep.txt", "--out", "table.csv"}, SIGTERM},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TTempDir dir;
        WriteFile(dir / "run.txt", Animation);
        WriteFile(dir / "sweep.txt", "vary SB_TRad 2\n" + Animation);
        TRunOptions options;
        options.Interrupt = c.Signal;
        options.InterruptWhen = [&dir](const std::string&) { return TemporaryFiles(dir.Path()) > 0; };
        const TChildResult r = RunProgram(c.Args, dir.Path(), options);
        EXPECT_EQ(r.Status, 128 + c.Signal) << r.Err;
        CheckPictures(dir.Path());
    }
}

// A signal that the shell left ignored, as for a background job, stays ignored.
TEST(InterruptedWrite, AnIgnoredInterruptIsStillIgnored)
{
    const TTempDir dir;
    WriteFile(dir / "run.txt", "dump\nframes 50 png f%06d.bmp\n");
    TRunOptions options;
    options.Shell = "trap '' INT";
    options.InterruptWhen = [](const std::string& out) { return out.ends_with("end\n"); };
    const TChildResult r = RunProgram({"--script", "run.txt"}, dir.Path(), options);
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(CheckPictures(dir.Path()), 50u);
}

// Interrupted the moment several temporary files are seen at once, and each time with
// the signal coming to a thread that writes or to one that does not.
TEST(InterruptedWrite, TheTemporaryFilesOfWritesInSeveralThreadsGoWithTheProgram)
{
    constexpr size_t Bytes = 4 << 20;
    constexpr int Writers = 4;
    for (const int signal : {SIGINT, SIGTERM})
        for (const bool toAWriter : {false, true})
            for (int round = 0; round < 5; ++round) {
                SCOPED_TRACE(std::string(signal == SIGINT ? "SIGINT" : "SIGTERM") + (toAWriter ? " to a writer" : "") +
                             ", round " + std::to_string(round));
                const TTempDir dir;
                TRunOptions options;
                options.Program = PARALLEL_WRITES_BIN;
                options.Interrupt = signal;
                options.InterruptWhen = [&dir](const std::string&) { return TemporaryFiles(dir.Path()) > 1; };
                std::vector<std::string> args = {dir.Path().string(), std::to_string(Writers), std::to_string(Bytes)};
                if (toAWriter)
                    args.push_back("held");
                const TChildResult r = RunProgram(args, dir.Path(), options);
                EXPECT_EQ(r.Status, 128 + signal) << r.Err;
                EXPECT_EQ(TemporaryFiles(dir.Path()), 0u);
                for (const auto& entry : fs::directory_iterator(dir.Path()))
                    EXPECT_EQ(entry.file_size(), Bytes) << entry.path().filename();
            }
}

} // namespace
