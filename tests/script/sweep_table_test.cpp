// The table's fields: a text quoted so that no spreadsheet runs it, read back as it was,
// and the figures in the one form a row writes them.
#include "sweep_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SweepTable, ATextThatASpreadsheetWouldRunIsWrittenAsTextAndReadBackAsItWas)
{
    struct TCase {
        std::string Text;
        std::string Field;
    };
    const std::vector<TCase> cases = {
        {"cannot write x.png: No such file", "\"cannot write x.png: No such file\""},
        {"=HYPERLINK(\"http://x\",\"y\").txt:3: bad", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\").txt:3: bad\""},
        {"+1+2", "\"'+1+2\""},
        {"-1+2", "\"'-1+2\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"\tx", "\"'\tx\""},
        // A line end is dropped first: what follows it comes first then.
        {"\r=1", "\"'=1\""},
        {"-", "\"'-\""},
        {"-12", "\"-12\""},
        {"-12.5", "\"-12.5\""},
        // One apostrophe more before a formula behind apostrophes, so that it reads back.
        {"'=1", "\"''=1\""},
        {"'x", "\"'x\""},
        {"a = b", "\"a = b\""},
        {"", "\"\""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(CsvText(c.Text), c.Field);
        if (c.Text.find_first_of("\r\n") == std::string::npos) {
            EXPECT_EQ(ReadCsvText(c.Field), c.Text);
        }
    }
    for (const std::string bad : {"x", "\"x", "x\"", "\"a\"b\"", "\"a\"\"\"\"", "\""})
        EXPECT_EQ(ReadCsvText(bad), std::nullopt) << bad;
}

TEST(SweepTable, AFigureIsInTheOneFormARowWritesIt)
{
    struct TCase {
        std::string Field;
        int Decimals;
        bool Figure;
    };
    const std::vector<TCase> cases = {
        {"", 0, true},          {"0", 0, true},          {"845", 0, true},         {"-3120", 0, true},
        {"9223372036854775807", 0, true},                {"-0", 0, false},         {"007", 0, false},
        {"+5", 0, false},       {"5.0", 0, false},       {" 5", 0, false},         {"=5", 0, false},
        {"1e3", 0, false},      {"-", 0, false},         {"0.146211", 6, true},    {"-0.500000", 6, true},
        {"12.00", 2, true},     {"-0.000000", 6, false}, {"0.14621", 6, false},    {"0.1462110", 6, false},
        {"1", 6, false},        {".146211", 6, false},   {"00.146211", 6, false},  {"0,146211", 6, false},
        {"-.50", 2, false},     {"1.5x", 2, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IsSweepFigure(c.Field, c.Decimals), c.Figure) << "'" << c.Field << "' with " << c.Decimals;
}

} // namespace
