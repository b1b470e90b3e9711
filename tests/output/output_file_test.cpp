// Files written in several threads at once: each new one gets what the umask leaves, and the
// umask stays as it was.
#include "output_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(OutputFile, NewFilesWrittenInSeveralThreadsAtOnceGetWhatTheUmaskLeaves)
{
    std::string pattern = testing::TempDir() + "output-file-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    constexpr int Threads = 8;
    constexpr int Files = 300;
    // Each thread's files with another mode than the umask gives, and the errors.
    std::vector<std::vector<std::string>> wrong(Threads);
    std::vector<std::thread> writers;
    for (int t = 0; t < Threads; ++t)
        writers.emplace_back([&, t] {
            for (int i = 0; i < Files; ++i) {
                const std::string path = (dir / ("f" + std::to_string(t) + "-" + std::to_string(i))).string();
                const std::string error = WriteOutputFile(path, "v");
                struct stat info {};
                if (!error.empty() || ::stat(path.c_str(), &info) != 0 || (info.st_mode & 07777) != (0666 & ~mask))
                    wrong[t].push_back(path + " " + error);
                ::unlink(path.c_str());
            }
        });
    for (std::thread& writer : writers)
        writer.join();
    for (const std::vector<std::string>& files : wrong)
        EXPECT_EQ(files, std::vector<std::string>());
    const mode_t after = ::umask(mask);
    EXPECT_EQ(after, mask);
    std::filesystem::remove_all(dir);
}

} // namespace
