#include "model_test_support.h"

#include "exchange.h"
#include "frame.h"
#include "motion.h"
#include "paint.h"
#include "reference/exchange_passes.h"

#include <algorithm>
#include <cstdlib>

namespace {

class FrameTest : public SeededTest {
protected:
    void SetUp() override
    {
        SeededTest::SetUp();
        s.Build();
    }

    StartUpWorld s;
};

TEST_F(FrameTest, SeedsOfStartUpAndFirstFrame)
{
    EXPECT_EQ(s.world.Rand.Seed, 1506002999u);
    RunFrame(s.world, s.settings, s.scratch, s.backBuffer, s.display);
    EXPECT_EQ(s.world.Rand.Seed, 454025179u);
}

// The exchange only swaps products, so the land-use totals stay.
TEST_F(FrameTest, ExchangeKeepsTheTotals)
{
    const std::vector<int> totals = s.StateCounts();
    std::vector<int32_t> before;
    for (const TCell& cell : s.world.Cells)
        before.push_back(cell.State);

    RunFrame(s.world, s.settings, s.scratch, s.backBuffer, s.display);
    EXPECT_EQ(s.StateCounts(), totals);
    size_t changed = 0;
    for (size_t i = 0; i < s.world.Cells.size(); ++i)
        changed += s.world.Cells[i].State != before[i] ? 1 : 0;
    EXPECT_GT(changed, 0u);
    for (const TCell& cell : s.world.Cells) {
        ASSERT_TRUE(cell.OfferCells.empty() && cell.OfferRents.empty());
        ASSERT_TRUE(cell.WonCells.empty() && cell.WonRents.empty());
    }
}

// The picture is painted with the states from before the exchange, the markets on top.
TEST_F(FrameTest, DisplayShowsThePaintedStatesAndTheMarkets)
{
    std::vector<int32_t> before;
    for (const TCell& cell : s.world.Cells)
        before.push_back(cell.State);

    RunFrame(s.world, s.settings, s.scratch, s.backBuffer, s.display);
    for (size_t i = 0; i < s.world.Cells.size(); ++i) {
        const TCell& cell = s.world.Cells[i];
        if (std::abs(cell.PositionX - 400) < 12 && std::abs(cell.PositionY - 300) < 12)
            continue; // under the market
        ASSERT_EQ(s.display.PixelAt(cell.PositionX, cell.PositionY), LandUseColor(before[i], cell.MaxRente))
            << "cell " << i;
    }
    // The market's second drawing: red inside, green rim.
    EXPECT_EQ(s.display.PixelAt(400, 300), clRed);
    EXPECT_EQ(s.display.PixelAt(397, 300), clGreen);
}

// On a bitmap larger than the grid, cells and ground leave two corners as they were: the
// frame builds on the back buffer there, and the display gets all of it, not what it held.
TEST_F(FrameTest, APictureTheCellsDoNotCoverIsCopiedWhole)
{
    TRasterCanvas backBuffer(780, 460);
    TRasterCanvas display(780, 460);
    backBuffer.SetBrushColor(clGreen);
    backBuffer.Rectangle(760, 0, 780, 460);
    display.SetBrushColor(clRed);
    display.Rectangle(0, 0, 780, 460);
    for (int frame = 0; frame < 2; ++frame) {
        RunFrame(s.world, s.settings, s.scratch, backBuffer, display);
        const size_t pixels = size_t{780} * 460;
        ASSERT_TRUE(std::equal(display.Pixels(), display.Pixels() + pixels, backBuffer.Pixels())) << "frame " << frame;
        EXPECT_EQ(display.PixelAt(775, 5), clGreen) << "frame " << frame;
        EXPECT_EQ(display.PixelAt(5, 455), TColor{0xFFFFFF}) << "frame " << frame;
    }
}

TEST_F(FrameTest, MotionWhenCheckedTakesTwoMoreDraws)
{
    s.settings.MoveMarkets = true;
    const TAgent& m = *s.world.MarktList[0];
    const double speedX = m.SpeedX;
    RunFrame(s.world, s.settings, s.scratch, s.backBuffer, s.display);
    EXPECT_EQ(s.world.Rand.Seed, SeedAfter(1506002999u, 2 + 12 * (845 + 877 + 895)));
    EXPECT_NE(m.SpeedX, speedX);

    // The cells are painted after the move: distances are from the moved market.
    const TCell& cell = s.world.Cell(0, 0);
    EXPECT_EQ(cell.Distance, Dist(m.X, m.Y, cell.PositionX, cell.PositionY));
}

// What a frame sets in the cells, the same cell for cell.
void ExpectSameCells(const TWorld& one, const TWorld& other, int frame)
{
    ASSERT_EQ(one.Cells.size(), other.Cells.size()) << "frame " << frame;
    for (size_t i = 0; i < one.Cells.size(); ++i) {
        const TCell& a = one.Cells[i];
        const TCell& b = other.Cells[i];
        ASSERT_EQ(a.State, b.State) << "frame " << frame << ", cell " << i;
        ASSERT_EQ(a.Distance, b.Distance) << "frame " << frame << ", cell " << i;
        ASSERT_EQ(a.NearMarkt, b.NearMarkt) << "frame " << frame << ", cell " << i;
        ASSERT_EQ(a.MaxRente, b.MaxRente) << "frame " << frame << ", cell " << i;
        ASSERT_EQ(a.FillColor, b.FillColor) << "frame " << frame << ", cell " << i;
    }
}

// Nothing of a frame's working storage lasts into the next frame: a new one every frame
// gives the same frames as one kept, also when the markets grow many and then few, so that
// what the kept one holds is larger than the frame needs.
TEST(FrameScratch, ANewOneEveryFrameGivesTheSameFrames)
{
    StartUpWorld kept;
    StartUpWorld fresh;
    for (StartUpWorld* w : {&kept, &fresh}) {
        w->Build();
        w->settings.MoveMarkets = true;
        w->world.MouseX = 390;
        w->world.MouseY = 300;
        w->world.MouseRadius = 60;
    }
    for (int frame = 0; frame < 9; ++frame) {
        for (StartUpWorld* w : {&kept, &fresh}) {
            if (frame == 3)
                for (int32_t i = 0; i < 60; ++i)
                    AddMarkt(w->world, w->display, i * 37 % w->display.Width(), i * 89 % w->display.Height());
            if (frame == 6) {
                DeleteMarkets(w->world);
                AddMarkt(w->world, w->display, 100, 80);
            }
            if (w == &fresh)
                w->scratch = TFrameScratch{};
            RunFrame(w->world, w->settings, w->scratch, w->backBuffer, w->display);
        }
        ASSERT_EQ(kept.world.Rand.Seed, fresh.world.Rand.Seed) << "frame " << frame;
        ASSERT_NO_FATAL_FAILURE(ExpectSameCells(kept.world, fresh.world, frame));
        ASSERT_TRUE(SamePixels(kept.display, fresh.display)) << "frame " << frame;
    }
}

// Frame after frame, with the markets moving, the mouse pushing and the views switched,
// RunFrame gives what its passes give run one by one, on the display; also
// when, between frames, a market is added onto the display, something else is drawn into
// either bitmap, or the markets are deleted. On the start-up grid, which covers the whole
// picture, and on one with a cell out of place, which leaves the display to a full copy.
class Frames : public SeededParamTest<bool> {};

TEST_P(Frames, AsTheirPassesOneByOne)
{
    const bool cellOutOfPlace = GetParam();
    StartUpWorld byFrame;
    StartUpWorld byPasses;
    for (StartUpWorld* w : {&byFrame, &byPasses}) {
        w->Build();
        AddMarkt(w->world, w->display, 120, 90);
        AddMarkt(w->world, w->display, 650, 380);
        // A market across the corner: its box is clipped on two sides.
        AddMarkt(w->world, w->display, 767, 1);
        w->settings.MoveMarkets = true;
        w->world.MouseX = 390;
        w->world.MouseY = 300;
        w->world.MouseRadius = 60;
        if (cellOutOfPlace)
            w->world.Cells[0].PositionX = 2;
    }

    for (int frame = 0; frame < 14; ++frame) {
        for (StartUpWorld* w : {&byFrame, &byPasses}) {
            w->settings.Shown = frame == 2 ? TView::Rent : frame == 3 ? TView::Distance : TView::LandUse;
        }
        if (frame == 4) {
            AddMarkt(byFrame.world, byFrame.display, 5, 300);
            AddMarkt(byPasses.world, byPasses.display, 5, 300);
        }
        for (StartUpWorld* w : {&byFrame, &byPasses}) {
            if (frame == 7)
                w->backBuffer.Rectangle(100, 100, 140, 130);
            if (frame == 9)
                w->display.Pixels()[769 * 200 + 300] = 0xFF123456u;
            if (frame == 11)
                DeleteMarkets(w->world);
        }
        RunFrame(byFrame.world, byFrame.settings, byFrame.scratch, byFrame.backBuffer, byFrame.display);

        MoveMarkets(byPasses.world);
        PaintCells(byPasses.world, byPasses.settings, byPasses.scratch.Paint, byPasses.backBuffer);
        reference::CollectOffers(byPasses.world, byPasses.settings);
        reference::AwardOffers(byPasses.world);
        reference::SwapLandUse(byPasses.world);
        DrawMarkets(byPasses.backBuffer, byPasses.world.MarktList);
        byPasses.display.CopyFrom(byPasses.backBuffer);

        ASSERT_EQ(byFrame.world.Rand.Seed, byPasses.world.Rand.Seed) << "frame " << frame;
        ASSERT_NO_FATAL_FAILURE(ExpectSameCells(byFrame.world, byPasses.world, frame));
        for (size_t m = 0; m < byFrame.world.MarktList.size(); ++m) {
            const TAgent& a = *byFrame.world.MarktList[m];
            const TAgent& b = *byPasses.world.MarktList[m];
            ASSERT_EQ(a.X, b.X) << "frame " << frame << ", market " << m;
            ASSERT_EQ(a.Y, b.Y) << "frame " << frame << ", market " << m;
            ASSERT_EQ(a.SpeedX, b.SpeedX) << "frame " << frame << ", market " << m;
            ASSERT_EQ(a.SpeedY, b.SpeedY) << "frame " << frame << ", market " << m;
        }
        const size_t pixels = static_cast<size_t>(769) * 450;
        const uint32_t* shown = byFrame.display.Pixels();
        ASSERT_TRUE(std::equal(shown, shown + pixels, byPasses.display.Pixels())) << "frame " << frame;
        // A grid that leaves part of the bitmap as it was builds on the back buffer: it
        // must be the frame. One that covers it all paints over whatever it holds.
        const uint32_t* built = byFrame.backBuffer.Pixels();
        if (cellOutOfPlace) {
            ASSERT_TRUE(std::equal(built, built + pixels, byPasses.backBuffer.Pixels())) << "frame " << frame;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, Frames, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "CellOutOfPlace" : "StartUpGrid"; });

// A world built and set moving: its seed before the grid, other shares, markets of its own.
struct TWorldScene {
    uint32_t Seed;
    int32_t Shares[3];
    std::vector<std::pair<int32_t, int32_t>> Markets;
};

void BuildScene(StartUpWorld& w, const TWorldScene& scene)
{
    w.world.Rand.Seed = scene.Seed;
    for (int p = 0; p < 3; ++p)
        w.settings.Shares[p] = scene.Shares[p];
    w.Build();
    for (const auto& [x, y] : scene.Markets)
        AddMarkt(w.world, w.display, x, y);
    w.settings.MoveMarkets = true;
    w.world.MouseX = 390;
    w.world.MouseY = 300;
    w.world.MouseRadius = 60;
}

// What a frame leaves that the draws decide: the land use, the markets' speeds and places.
struct TFrameRecord {
    std::vector<int32_t> States;
    std::vector<double> Speeds;
    std::vector<int32_t> Places;
    uint32_t Seed;

    bool operator==(const TFrameRecord&) const = default;
};

TFrameRecord Record(const TWorld& world)
{
    TFrameRecord r;
    for (const TCell& cell : world.Cells)
        r.States.push_back(cell.State);
    for (const auto& markt : world.MarktList) {
        r.Speeds.insert(r.Speeds.end(), {markt->SpeedX, markt->SpeedY});
        r.Places.insert(r.Places.end(), {markt->X, markt->Y});
    }
    r.Seed = world.Rand.Seed;
    return r;
}

void RunAndRecord(StartUpWorld& w, std::vector<TFrameRecord>& frames)
{
    RunFrame(w.world, w.settings, w.scratch, w.backBuffer, w.display);
    frames.push_back(Record(w.world));
}

// Each world draws from its own random state: two stepped in turn, one of them reseeded on
// the way, give frame for frame what each gives run alone, and one's draws, a frame, a new
// market or a new grid, leave the other's seed where it was.
TEST(WorldRandom, TwoWorldsInTurnRunAsEachAlone)
{
    const TWorldScene scenes[2] = {{0, {25, 25, 25}, {}}, {12345, {40, 10, 30}, {{120, 90}, {650, 380}}}};
    constexpr int frames = 8;
    constexpr int reseedAt = 4;
    constexpr uint32_t reseedTo = 0xDEADBEEFu;

    std::vector<TFrameRecord> alone[2];
    for (int k = 0; k < 2; ++k) {
        StartUpWorld w;
        BuildScene(w, scenes[k]);
        for (int frame = 0; frame < frames; ++frame) {
            if (k == 1 && frame == reseedAt)
                w.world.Rand.Seed = reseedTo;
            RunAndRecord(w, alone[k]);
        }
    }
    ASSERT_NE(alone[0].back().States, alone[1].back().States);

    StartUpWorld worlds[2];
    BuildScene(worlds[0], scenes[0]);
    const uint32_t firstSeed = worlds[0].world.Rand.Seed;
    BuildScene(worlds[1], scenes[1]);
    ASSERT_EQ(worlds[0].world.Rand.Seed, firstSeed) << "the second grid drew from the first world";
    std::vector<TFrameRecord> inTurn[2];
    for (int frame = 0; frame < frames; ++frame) {
        for (int k = 0; k < 2; ++k) {
            TWorld& other = worlds[1 - k].world;
            const uint32_t otherSeed = other.Rand.Seed;
            if (k == 1 && frame == reseedAt)
                worlds[k].world.Rand.Seed = reseedTo;
            RunAndRecord(worlds[k], inTurn[k]);
            ASSERT_EQ(other.Rand.Seed, otherSeed) << "frame " << frame << " of world " << k;
        }
    }
    for (int k = 0; k < 2; ++k)
        for (int frame = 0; frame < frames; ++frame)
            ASSERT_TRUE(inTurn[k][frame] == alone[k][frame]) << "world " << k << ", frame " << frame;

    const uint32_t secondSeed = worlds[1].world.Rand.Seed;
    AddMarkt(worlds[0].world, worlds[0].display, 300, 200);
    CreateCells(worlds[0].world, worlds[0].settings, worlds[0].backBuffer);
    EXPECT_EQ(worlds[1].world.Rand.Seed, secondSeed);
    // Two draws for the market's speeds, one a cell of the grid.
    EXPECT_EQ(worlds[0].world.Rand.Seed, SeedAfter(alone[0].back().Seed, 2 + 45 * 77));
}

} // namespace
