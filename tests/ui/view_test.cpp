// What a frame paints: each cell's fill colour in the view the check boxes choose, the
// cells as 12 × 12 squares with a black outline, the markets on top, on the display picture.

#include "ui_test_support.h"

#include <cmath>

namespace uitest {
namespace {

constexpr int32_t ImageW = 769;
constexpr int32_t ImageH = 450;

class Views : public WindowTest {
protected:
    const TCell& CellAt(int32_t row, int32_t col) const
    {
        return World().Cells[size_t(row) * size_t(Cols) + size_t(col)];
    }

    // The fill colour of every cell not under a market is what its centre pixel shows.
    void ExpectCentresShowTheFill() const
    {
        int checked = 0;
        for (const TCell& c : World().Cells) {
            if (UnderMarket(c.PositionX, c.PositionY) || c.PositionX >= ImageW || c.PositionY >= ImageH)
                continue;
            ASSERT_EQ(Hex(DisplayPixel(c.PositionX, c.PositionY)), Hex(c.FillColor))
                << "cell " << c.ReihPosY << "," << c.SpaltPosX;
            ++checked;
        }
        EXPECT_GT(checked, CellCount - 10);
    }

    // Paints the cells again, here, pixel by pixel as the rule says: in grid order, each a
    // square from PositionX − 6 to PositionX + 5 (and so for y), its border black, the rest
    // its fill colour, clipped to the image. Every pixel not under a market must match.
    void ExpectPictureIsTheCellSquares() const
    {
        std::vector<TColor> expected(size_t(ImageW) * size_t(ImageH), 0xFFFFFFFFu);
        for (const TCell& c : World().Cells) {
            for (int32_t y = c.PositionY - 6; y <= c.PositionY + 5; ++y) {
                for (int32_t x = c.PositionX - 6; x <= c.PositionX + 5; ++x) {
                    if (x < 0 || y < 0 || x >= ImageW || y >= ImageH)
                        continue;
                    const bool border =
                        x == c.PositionX - 6 || x == c.PositionX + 5 || y == c.PositionY - 6 || y == c.PositionY + 5;
                    expected[size_t(y) * ImageW + size_t(x)] = border ? 0x000000 : c.FillColor;
                }
            }
        }
        const QImage picture = window->ImagePaint->Picture();
        ASSERT_EQ(picture.width(), ImageW);
        ASSERT_EQ(picture.height(), ImageH);
        int mismatches = 0;
        for (int32_t y = 0; y < ImageH; ++y) {
            for (int32_t x = 0; x < ImageW; ++x) {
                const TColor want = expected[size_t(y) * ImageW + size_t(x)];
                ASSERT_NE(want, 0xFFFFFFFFu) << "no cell covers " << x << "," << y;
                if (UnderMarket(x, y))
                    continue;
                const TColor shown = FromQRgb(picture.pixel(x, y));
                if (shown != want && ++mismatches <= 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << Hex(shown) << ", the cells give " << Hex(want);
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
};

TEST_F(Views, LandUseNearTheMarketIsYellowAndNoProductBlack)
{
    ASSERT_FALSE(W().CB_Distanz->isChecked());
    ASSERT_FALSE(W().CB_Lagerente->isChecked());
    // The picture shows the land use before the frame's exchange.
    const std::vector<int32_t> before = States(World());
    ASSERT_FALSE(Idle());

    int yellow = 0, black = 0;
    for (size_t i = 0; i < World().Cells.size(); ++i) {
        const TCell& c = World().Cells[i];
        if (before[i] == 0 && c.Distance <= 50) {
            // (400 − 10) × 2500 − 50 × 2500 × 5 is far above 255: full rent.
            ASSERT_EQ(Hex(c.FillColor), Hex(Yellow)) << "cell " << c.ReihPosY << "," << c.SpaltPosX;
            ++yellow;
        }
        if (before[i] == 99) {
            ASSERT_EQ(Hex(c.FillColor), Hex(0x000000)) << "cell " << c.ReihPosY << "," << c.SpaltPosX;
            ++black;
        }
    }
    EXPECT_GT(yellow, 5);
    EXPECT_EQ(black, 848);
    ExpectCentresShowTheFill();
}

TEST_F(Views, DistanceView)
{
    ClickCheckBox(W().CB_Distanz);
    ASSERT_TRUE(W().CB_Distanz->isChecked());
    ClickImage(QPoint(405, 305)); // the centre of cell 30, 40
    ASSERT_FALSE(Idle());

    const TCell& atMarket = CellAt(30, 40);
    ASSERT_EQ(atMarket.PositionX, 405);
    ASSERT_EQ(atMarket.PositionY, 305);
    EXPECT_EQ(atMarket.Distance, 0);
    EXPECT_EQ(Hex(atMarket.FillColor), Hex(White));

    for (const TCell& c : World().Cells) {
        int64_t nearest = INT64_MAX;
        for (const auto& m : World().MarktList) {
            const double dx = c.PositionX - m->X, dy = c.PositionY - m->Y;
            nearest = std::min<int64_t>(nearest, std::llround(std::sqrt(dx * dx + dy * dy)));
        }
        ASSERT_EQ(c.Distance, nearest) << "cell " << c.ReihPosY << "," << c.SpaltPosX;
        const TColor want = GreyOf(std::max(0, 255 - HalfRoundedEven(c.Distance)));
        ASSERT_EQ(Hex(c.FillColor), Hex(want)) << "cell " << c.ReihPosY << "," << c.SpaltPosX << " at " << c.Distance;
    }
    // A white cell shows white beside the market's disc.
    EXPECT_EQ(Hex(DisplayPixel(405 - 5, 305)), Hex(White));
    ExpectCentresShowTheFill();
}

TEST_F(Views, RentView)
{
    ClickCheckBox(W().CB_Lagerente);
    ASSERT_TRUE(W().CB_Lagerente->isChecked());
    ASSERT_FALSE(Idle());
    int lit = 0;
    for (const TCell& c : World().Cells) {
        const TColor want = GreyOf(std::max(0, std::clamp(c.MaxRente, 0, 255) - c.Distance));
        ASSERT_EQ(Hex(c.FillColor), Hex(want)) << "cell " << c.ReihPosY << "," << c.SpaltPosX;
        lit += want != 0;
    }
    EXPECT_GT(lit, 5);
    ExpectCentresShowTheFill();
}

TEST_F(Views, RentViewWinsOverDistanceView)
{
    ClickCheckBox(W().CB_Distanz);
    ClickCheckBox(W().CB_Lagerente);
    ASSERT_TRUE(W().CB_Distanz->isChecked());
    ASSERT_TRUE(W().CB_Lagerente->isChecked());
    ASSERT_FALSE(Idle());
    int differs = 0;
    for (const TCell& c : World().Cells) {
        const TColor rent = GreyOf(std::max(0, std::clamp(c.MaxRente, 0, 255) - c.Distance));
        const TColor distance = GreyOf(std::max(0, 255 - HalfRoundedEven(c.Distance)));
        ASSERT_EQ(Hex(c.FillColor), Hex(rent)) << "cell " << c.ReihPosY << "," << c.SpaltPosX;
        differs += rent != distance;
    }
    EXPECT_GT(differs, 100) << "the two views would not be told apart";
    ExpectCentresShowTheFill();
}

// Unchecking goes back to the land use on the next frame.
TEST_F(Views, UncheckingReturnsToLandUse)
{
    ClickCheckBox(W().CB_Distanz);
    Idle();
    ClickCheckBox(W().CB_Distanz);
    ASSERT_FALSE(W().CB_Distanz->isChecked());
    const std::vector<int32_t> before = States(World());
    Idle();
    for (size_t i = 0; i < World().Cells.size(); ++i) {
        if (before[i] == 99) {
            ASSERT_EQ(Hex(World().Cells[i].FillColor), Hex(0x000000));
        }
    }
}

TEST_F(Views, CellsAreTwelvePixelSquaresWithABlackBorder)
{
    ASSERT_FALSE(Idle());
    ExpectPictureIsTheCellSquares();
}

TEST_F(Views, CellSquaresInTheDistanceView)
{
    ClickCheckBox(W().CB_Distanz);
    ClickImage(QPoint(200, 150));
    Frames(2);
    ExpectPictureIsTheCellSquares();
}

// The outline of a single cell, where no later cell covers it: the last row and column
// are clipped by the image, so look at the left and top edges of any cell, and at the
// right and bottom edges through the one-pixel gap they leave to the next cell's border.
TEST_F(Views, OneCellsBorder)
{
    ClickCheckBox(W().CB_Distanz);
    ASSERT_FALSE(Idle());
    const TCell& c = CellAt(10, 10); // centre 105, 105
    EXPECT_EQ(Hex(DisplayPixel(c.PositionX - 6, c.PositionY)), Hex(0x000000));
    EXPECT_EQ(Hex(DisplayPixel(c.PositionX, c.PositionY - 6)), Hex(0x000000));
    EXPECT_EQ(Hex(DisplayPixel(c.PositionX - 5, c.PositionY)), Hex(c.FillColor));
    EXPECT_EQ(Hex(DisplayPixel(c.PositionX, c.PositionY - 5)), Hex(c.FillColor));
    EXPECT_EQ(Hex(DisplayPixel(c.PositionX + 3, c.PositionY + 3)), Hex(c.FillColor));
    // The next cell's border, one pixel inside this square.
    EXPECT_EQ(Hex(DisplayPixel(c.PositionX + 4, c.PositionY)), Hex(0x000000));
    EXPECT_EQ(Hex(DisplayPixel(c.PositionX, c.PositionY + 4)), Hex(0x000000));
    // This square's own right and bottom border lie under the next cells' fill.
    EXPECT_EQ(Hex(DisplayPixel(c.PositionX + 5, c.PositionY)), Hex(CellAt(10, 11).FillColor));
    EXPECT_EQ(Hex(DisplayPixel(c.PositionX, c.PositionY + 5)), Hex(CellAt(11, 10).FillColor));
}

// The markets go on top of the cells, red after their first drawing, green outlined.
TEST_F(Views, MarketsOnTop)
{
    ASSERT_FALSE(Idle());
    EXPECT_EQ(Hex(DisplayPixel(400, 300)), Hex(0x0000FF));
    EXPECT_EQ(Hex(DisplayPixel(397, 300)), Hex(0x008000));
}

} // namespace
} // namespace uitest
