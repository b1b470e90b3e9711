#pragma once

// Shared by the core's tests: what a simulation shows, as plain values to compare.

#include "raster_canvas.h"
#include "simulation.h"
#include "state_dump.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace coretest {

// What `dump` would print of the simulation now.
inline std::string DumpOf(const TSimulation& simulation)
{
    std::ostringstream out;
    WriteDump(simulation, out);
    return out.str();
}

inline std::vector<uint32_t> PixelsOf(const TRasterCanvas& canvas)
{
    return {canvas.Pixels(), canvas.Pixels() + size_t(canvas.Width()) * size_t(canvas.Height())};
}

} // namespace coretest
