#pragma once

#include "figure_course.h"
#include "settings.h"
#include "statistics.h"
#include "world.h"

#include <string>

// What the companion window shows besides pixels, as JSON for the page: made here from the
// core's tables, so that the page says what the window says.

// Every figure in the order of its table: key, caption, unit, caption with unit, tooltip,
// its value as a number (null where it does not hold) and as the window writes it.
std::string FiguresJson(const TLandscapeFigures& figures);
// Each product's rent line over 0 … largest distance, the envelope, the ring limits and the
// plots of the world as it stands, one point a distance.
std::string RentDiagramJson(const TSettings& settings, const TWorld& world, double largestDistance);
// The picture's legend in the view the settings choose, each scale sampled as the window's
// strip draws it.
std::string LegendJson(const TSettings& settings, double largestDistance);
// The course's frames, ring order, efficiency and swaps, null where one does not hold.
std::string CourseJson(const TFigureCourse& course);
