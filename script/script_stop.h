#pragma once

// What asks a script to stop before its end: a sweep's stop token. The C++ library of the
// web build has no stop tokens, and nothing there plays a script in another thread, so
// there nothing asks.
#if __has_include(<stop_token>)
#include <stop_token>
using TScriptStop = std::stop_token;
#else
struct TScriptStop {
    bool stop_requested() const { return false; }
};
#endif
