#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The name under which run `run` of a sweep writes a file that its body names: the run's
// number put in before the suffix (course.csv → course-7.csv, a frame's frame-00012.png
// → frame-00012-7.png, out → out-7), so that runs played at once never write one file.
// Two runs' names differ in their last part whatever the body names, since what follows
// the last '-' of it before the suffix is the run's number.
std::string RunFileName(std::string_view name, int64_t run);
