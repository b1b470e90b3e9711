// The figures as a German reader writes them, and the words the views show with them.

#include "figure_words.h"
#include "german_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct TGermanCase {
    TStatValue Value;
    int Decimals;
    const char* Text;
};

// Points between groups of three, a comma before the decimals, U+2212 for a minus, and
// an en dash where a figure does not hold; rounded as `stats` rounds.
TEST(GermanNumbers, GroupCommaAndMinus)
{
    const TGermanCase cases[] = {
        {int64_t{0}, 0, "0"},
        {int64_t{7}, 0, "7"},
        {int64_t{999}, 0, "999"},
        {int64_t{1000}, 0, "1.000"},
        {int64_t{14738}, 0, "14.738"},
        {int64_t{100000}, 0, "100.000"},
        {int64_t{-1}, 0, "\u22121"},
        {int64_t{-2454430500}, 0, "\u22122.454.430.500"},
        {INT64_MIN, 0, "\u22129.223.372.036.854.775.808"},
        {INT64_MAX, 0, "9.223.372.036.854.775.807"},
        // A whole number keeps no decimals, whatever its row says.
        {int64_t{845}, 6, "845"},
        {TFraction{1, 3}, 6, "0,333333"},
        {TFraction{-2, 3}, 6, "\u22120,666667"},
        {TFraction{1, 1}, 6, "1,000000"},
        {TFraction{28691, 100}, 2, "286,91"},
        {TFraction{123456789, 100}, 2, "1.234.567,89"},
        {TFraction{-123456789, 1000}, 2, "\u2212123.456,79"},
        // −0.001 rounds to nothing, and nothing has no sign.
        {TFraction{-1, 1000}, 2, "0,00"},
        // random: rounded to whole GE, half away from zero.
        {TFraction{-10567206279, 2}, 0, "\u22125.283.603.140"},
        {std::monostate{}, 6, "\u2013"},
        {std::monostate{}, 0, "\u2013"},
    };
    for (const TGermanCase& c : cases)
        EXPECT_EQ(GermanStatValue(c.Value, c.Decimals), c.Text) << FormatStatValue(c.Value, c.Decimals);
    EXPECT_EQ(GermanNumber(-2454430500), "\u22122.454.430.500");
    EXPECT_EQ(GermanNumber(0), "0");
}

TEST(FigureWords, CaptionWithItsUnit)
{
    EXPECT_EQ(CaptionWithUnit(*ReporterNamed("frame")), "Bild");
    EXPECT_EQ(CaptionWithUnit(*ReporterNamed("a")), "Parzellen Gelb");
    EXPECT_EQ(CaptionWithUnit(*ReporterNamed("swaps")), "Tausche im letzten Bild");
    EXPECT_EQ(CaptionWithUnit(*ReporterNamed("rent")), "Lagerrente gesamt, GE");
    EXPECT_EQ(CaptionWithUnit(*ReporterNamed("efficiency")), "Effizienz (Anteil des Optimums)");
    EXPECT_EQ(CaptionWithUnit(*ReporterNamed("dist_a")), "mittlere Distanz Gelb, Pixel");
    EXPECT_EQ(ReporterNamed("Bild"), nullptr) << "the script's names find a figure, not its caption";
}

// The dash is explained where it can show: everything but the frame and the counts, which
// every landscape has.
TEST(FigureWords, TheTipExplainsTheDashWhereItCanShow)
{
    for (const TReporter& r : Reporters()) {
        const std::string tip = FigureToolTip(r);
        EXPECT_EQ(tip.substr(0, r.Explanation.size()), r.Explanation) << r.Name;
        const bool always = r.Name == "frame" || r.Name == "a" || r.Name == "b" || r.Name == "c" || r.Name == "empty";
        EXPECT_EQ(tip.find("„–“") != std::string::npos, !always) << r.Name;
    }
}

} // namespace
