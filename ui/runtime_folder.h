#pragma once

#include <string>

// Qt wants a private runtime folder and warns on standard error when the environment
// names none, as for root, in cron or in CI. Then the program makes one of its own under
// the temporary folder (mode 0700, as Qt requires) for as long as this object lives.
// Made before the application, so that Qt finds it.
class TRuntimeFolder final {
public:
    TRuntimeFolder();
    ~TRuntimeFolder();
    TRuntimeFolder(const TRuntimeFolder&) = delete;
    TRuntimeFolder& operator=(const TRuntimeFolder&) = delete;

private:
    std::string made_; // empty when the environment named one
};
