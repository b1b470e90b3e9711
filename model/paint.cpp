#include "paint.h"

#include "numeric.h"
#include "wrap.h"

#include <algorithm>
#include <iterator>

TColor RentViewColor(int32_t maxRente, int32_t distance)
{
    int32_t v = std::clamp(maxRente, 0, 255);
    v = WrapSub(v, distance);
    return Grey(std::max(v, 0));
}

TColor DistanceViewColor(int32_t distance)
{
    // Halved in double, to the same integer as in extended precision: every int32_t is a
    // double (31 bits and a sign in a 53-bit significand), and halving one only lowers its
    // exponent, so both quotients are the exact half and round alike. Where long double is
    // done in software (wasm32), the extended division would cost the view dearly.
    const int32_t v = WrapSub(255, Low32(Round(static_cast<double>(distance) / 2)));
    return Grey(std::max(v, 0));
}

TColor LandUseColor(int32_t state, int32_t maxRente)
{
    // The channels of the grey that each state keeps and those it sets, looked up: the
    // states lie at random over the grid, and a branch on them would mostly miss.
    struct TLook {
        TColor Kept;
        TColor Set;
    };
    static constexpr TLook looks[] = {
        {Rgb(255, 255, 0), 0},            // 0: yellow
        {Rgb(0, 255, 0), Rgb(10, 0, 10)}, // 1: green
        {Grey(255), 0},                   // 2: grey
        {0, clBlack},                     // any other
    };
    constexpr auto other = static_cast<uint32_t>(std::size(looks) - 1);
    const TLook& look = looks[std::min(static_cast<uint32_t>(state), other)];
    return (Grey(std::clamp(maxRente, DimmestRent, BrightestRent)) & look.Kept) | look.Set;
}

namespace {

constexpr int32_t Pitch = 10;
constexpr int32_t MaxLatticeSide = 1 << 16;

// Whether the cells form the lattice CreateCells lays, cell (r, c) centred on
// (10c + 5, 10r + 5), all of one size whose squares overlap or touch their neighbours';
// told cell by cell in grid order.
class TLatticeCheck {
public:
    explicit TLatticeCheck(const TWorld& world)
        : cols_(world.ColCount),
          holds_(!world.Cells.empty() && world.RowCount <= MaxLatticeSide && cols_ <= MaxLatticeSide &&
                 world.Cells.size() == static_cast<size_t>(world.RowCount) * static_cast<size_t>(cols_) &&
                 world.Cells[0].Size >= Pitch / 2 && world.Cells[0].Size <= MaxLatticeSide),
          size_(holds_ ? world.Cells[0].Size : 0)
    {
    }

    // Whether the cell stands on its lattice point, (10c + 5, 10r + 5) for cell (r, c).
    bool See(const TCell& cell)
    {
        const bool onPoint =
            cell.PositionX == Pitch * int64_t{c_} + 5 && cell.PositionY == Pitch * int64_t{r_} + 5;
        holds_ = holds_ && onPoint && cell.SpaltPosX == c_ && cell.ReihPosY == r_ && cell.Size == size_;
        if (++c_ == cols_) {
            c_ = 0;
            ++r_;
        }
        return onPoint;
    }

    bool Holds() const { return holds_; }
    int32_t Size() const { return size_; }

private:
    int32_t cols_;
    bool holds_;
    int32_t size_;
    int32_t r_ = 0;
    int32_t c_ = 0;
};

// Whether the lattice's squares cover [10, width) × [10, height), the ground's rectangle;
// they then cover the whole bitmap, as the first ones start at 5 − size <= 0.
bool CoversGround(const TWorld& world, const TLatticeCheck& lattice, int32_t width, int32_t height)
{
    return lattice.Holds() && Pitch * (world.ColCount - 1) + 5 + lattice.Size() >= width &&
           Pitch * (world.RowCount - 1) + 5 + lattice.Size() >= height;
}

// The picture TCell::Draw gives cell after cell on a lattice. Row r + 1 covers everything
// of row r below its own top edge, as the squares overlap or touch, so row r is drawn only
// from its squares' top to row r + 1's, which no other row draws into.
void PaintLattice(const TWorld& world, const TLatticeCheck& lattice, const std::vector<TColor>& fill,
                  TRasterCanvas& canvas)
{
    const int32_t s = lattice.Size();
    const auto cols = static_cast<size_t>(world.ColCount);
    canvas.SetPenWidth(1);
    canvas.SetPenColor(clBlack);
    for (int32_t r = 0; r < world.RowCount; ++r) {
        const int32_t top = Pitch * r + 5 - s;
        const int32_t bottom = Pitch * r + 5 + s;
        const int32_t bandEnd = r + 1 < world.RowCount ? top + Pitch : bottom;
        canvas.SquareRow(5 - s, Pitch, 2 * s, top, bottom, &fill[static_cast<size_t>(r) * cols], cols, top,
                         bandEnd);
    }
    canvas.SetBrushColor(fill.back());
}

} // namespace

bool PaintCells(TWorld& world, const TSettings& settings, TPaintScratch& scratch, TRasterCanvas& backBuffer)
{
    backBuffer.SetBrushColor(clGreen);
    backBuffer.SetPenColor(clGreen);
    // Where CreateCells puts the centres, searched all at once; a cell elsewhere alone.
    const bool sized = world.RowCount > 0 && world.ColCount > 0 && world.RowCount <= MaxLatticeSide &&
                       world.ColCount <= MaxLatticeSide;
    const TNearestMarket::TLattice points{5, 5, Pitch, sized ? world.ColCount : 0, sized ? world.RowCount : 0};
    const size_t pointCount = static_cast<size_t>(points.Cols) * static_cast<size_t>(points.Rows);
    scratch.NearestMarket.Build(world.MarktList, points);
    scratch.PointDistance.resize(pointCount);
    scratch.PointMarkt.resize(pointCount);
    scratch.NearestMarket.FindLattice(scratch.PointDistance.data(), scratch.PointMarkt.data());
    TLatticeCheck lattice(world);
    // Read once for the pass: nothing in it can change the view.
    const TView view = settings.View();
    scratch.CellFill.resize(world.Cells.size());
    for (size_t i = 0; i < world.Cells.size(); ++i) {
        TCell& cell = world.Cells[i];
        const int32_t s = cell.State;
        cell.FillColor = 0;
        // Exactly NextMarkt's answer; see TNearestMarket.
        if (lattice.See(cell) && i < pointCount) {
            cell.Distance = scratch.PointDistance[i];
            if (scratch.PointMarkt[i] >= 0)
                cell.NearMarkt = scratch.PointMarkt[i];
        } else {
            scratch.NearestMarket.Find(cell.PositionX, cell.PositionY, cell.Distance, cell.NearMarkt);
        }
        cell.CalcLagerR();
        cell.FillColor = ViewColor(view, s, cell.MaxRente, cell.Distance);
        scratch.CellFill[i] = cell.FillColor;
    }
    // Nothing above reads the picture, so the drawing may follow all of it. The cells
    // drawn next cover this ground whole; a lattice that covers it leaves it unseen.
    const bool covered = CoversGround(world, lattice, backBuffer.Width(), backBuffer.Height());
    if (!covered)
        backBuffer.Rectangle(10, 10, backBuffer.Width(), backBuffer.Height());
    if (lattice.Holds()) {
        PaintLattice(world, lattice, scratch.CellFill, backBuffer);
    } else {
        for (const TCell& cell : world.Cells)
            cell.Draw(backBuffer);
    }
    return covered;
}
