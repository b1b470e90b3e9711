#pragma once

#include <string>
#include <string_view>

// Writes `bytes` as the file named `path`, whose bytes go to the file system as they
// are. A regular file, or a name that does not exist yet, is written to a temporary file
// in the same folder and renamed into place only once every write and the close have
// succeeded, so that an old file stays whole until the new one is. A symbolic link to a
// file has its target replaced in that way. Anything else that exists (a device, a pipe)
// is written directly, every write checked, and never replaced.
// Returns what went wrong, empty on success.
std::string WriteOutputFile(const std::string& path, std::string_view bytes);
