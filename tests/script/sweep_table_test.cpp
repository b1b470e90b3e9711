// The table's fields: a text quoted so that no spreadsheet runs it, read back as it was.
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

} // namespace
