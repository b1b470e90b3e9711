#pragma once

#include "session_script.h"

class QString;

// The window that plays the sessions the menu opens, and throws its new landscapes.
class TReplayHost {
public:
    // Starts afresh and plays the session in the window; the user goes on from its end.
    // `name` is the file's, for the title.
    virtual void PlaySession(TSessionScript script, const QString& name) = 0;
    // The rest of the session plays at once, whatever the pace, shown when it has played.
    virtual void SkipReplay() = 0;
    // A new landscape from the seed that the window's "Startwert" shows.
    virtual void NewLandscape() = 0;

protected:
    ~TReplayHost() = default;
};
