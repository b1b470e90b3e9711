// What the arguments of a sweep's runs carry: the digest of the sweep file, and the bound
// of --jobs.
#include "sweep_args.h"
#include "sweep_digest.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// FNV-1a's published 64-bit test values.
TEST(SweepDigest, IsTheFnv1aOfTheBytesReadHoweverTheyCome)
{
    struct TCase {
        std::string Bytes;
        std::string Digest;
    };
    const std::vector<TCase> cases = {
        {"", "cbf29ce484222325"},
        {"a", "af63dc4c8601ec8c"},
        {"foobar", "85944171f73967e8"},
        // every byte counts, a NUL and a high one too
        {std::string("\0", 1), "af63bd4c8601b7df"},
        {"\xff", "af64724c8602eb6e"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Digest);
        TSweepDigest whole;
        whole.Add(c.Bytes);
        EXPECT_EQ(whole.Text(), c.Digest);
        EXPECT_TRUE(IsSweepDigest(whole.Text()));
    }
    // Read through the digesting buffer in pieces that cross its own, it is the digest of
    // the bytes as one.
    std::string bytes;
    for (int i = 0; i < 200000; ++i)
        bytes += static_cast<char>(i * 7 % 251);
    std::istringstream source(bytes);
    TDigestedInput digested(*source.rdbuf());
    std::istream in(&digested);
    std::string read;
    for (std::string line; std::getline(in, line, '\x05');)
        read += line + (in.eof() ? "" : "\x05");
    EXPECT_EQ(read, bytes);
    TSweepDigest whole;
    whole.Add(bytes);
    EXPECT_EQ(digested.Digest().Text(), whole.Text());
}

TEST(SweepDigest, TakesOnlySixteenLowerHexDigits)
{
    for (const std::string bad : {"", "0123456789abcde", "0123456789abcdef0", "0123456789ABCDEF", "0123456789abcdeg",
                                  " 123456789abcdef"})
        EXPECT_FALSE(IsSweepDigest(bad)) << bad;
}

TEST(SweepArgs, JobsAreBoundAtFourPerProcessorAndAt1024)
{
    struct TCase {
        int64_t Processors;
        int64_t Most;
    };
    for (const TCase& c : std::vector<TCase>{{1, 4}, {8, 32}, {255, 1020}, {256, 1024}, {1000, 1024}})
        EXPECT_EQ(MostJobs(c.Processors), c.Most) << c.Processors << " processors";
}

} // namespace
