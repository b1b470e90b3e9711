/*
 * Writes the simulation's state as text. WriteDump gives the frame count, seed, pause, controls,
 * markets and one letter per cell row by row, and WriteCells gives one line of fields per cell.
 * Both end with `end`.
 */
#include "state_dump.h"

#include "control_names.h"
#include "numeric.h"
#include "simulation.h"

#include <cstdio>
#include <string>

namespace {

// 0x00BBGGRR as RRGGBB.
std::string Hex(TColor c)
{
    char text[8];
    // Shift binds tighter than &, so this reads (c >> 8) & 0xFF. For example, 0x00112233 prints as
    // 332211, and eight chars hold the six digits and the terminator.
    std::snprintf(text, sizeof text, "%02X%02X%02X", c & 0xFFu, c >> 8 & 0xFFu, c >> 16 & 0xFFu);
    return text;
}

std::string Real(double v)
{
    char text[32];
    // %.17g gives enough digits for any double to read back to the same value.
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

char StateLetter(int32_t state)
{
    switch (state) {
    case 0:
        return 'A';
    case 1:
        return 'B';
    case 2:
        return 'C';
    default:
        // Any state outside 0 to 2 shows as a dot.
        return '.';
    }
}

} // namespace

void WriteDump(const TSimulation& simulation, std::ostream& out)
{
    const TWorld& world = simulation.World();
    out << "frame " << simulation.FrameCount() << '\n'
        << "seed " << world.Rand.Seed << '\n'
        << "paused " << (world.Paused ? 1 : 0) << '\n'
        << "background " << Hex(simulation.Controls().Background()) << '\n'
        << "repel " << world.RepelSign << '\n'
        << "mouse " << world.MouseX << ' ' << world.MouseY << '\n';

    out << "sliders";
    const TControls& controls = simulation.Controls();
    for (size_t i = 0; i < SliderNames.size(); ++i)
        out << ' ' << SliderNames[i] << '=' << controls.Position(i);
    out << "\nlabels";
    for (size_t i = 0; i < ValueLabelNames.size(); ++i)
        out << ' ' << ValueLabelNames[i] << '=' << controls.LabelText(i);
    // The market count label follows the named value labels, under the name Label2.
    out << " Label2=" << controls.MarketCountText() << '\n';

    out << "markets " << world.MarktList.size() << '\n';
    for (size_t i = 0; i < world.MarktList.size(); ++i) {
        const TAgent& m = *world.MarktList[i];
        out << "market " << i << ' ' << m.X << ' ' << m.Y << ' ' << Real(m.SpeedX) << ' ' << Real(m.SpeedY) << '\n';
    }

    out << "grid " << world.RowCount << ' ' << world.ColCount << '\n';
    std::string row;
    for (size_t i = 0; i < world.Cells.size(); ++i) {
        row += StateLetter(world.Cells[i].State);
        // A row goes out once ColCount letters have gathered, so a grid of RowCount × ColCount
        // cells prints RowCount lines.
        if (row.size() == size_t(world.ColCount)) {
            out << row << '\n';
            row.clear();
        }
    }
    out << "end\n";
}

void WriteCells(const TSimulation& simulation, std::ostream& out)
{
    const TWorld& world = simulation.World();
    out << "cells " << world.RowCount << ' ' << world.ColCount << '\n';
    for (const TCell& c : world.Cells)
        out << c.ReihPosY << ' ' << c.SpaltPosX << ' ' << c.State << ' ' << c.NearMarkt << ' ' << c.Distance << ' '
            << c.MaxRente << ' ' << Hex(c.FillColor) << '\n';
    out << "end\n";
}
