#pragma once

#include <functional>

class TVivoRazuv;

// The layout is measured in Tahoma; Debian ships a free one with its Windows fonts, which
// fontconfig does not list. Without it the window falls back to a sans-serif.
void LoadTahoma();

// Builds the application and the window off-screen, whatever the environment says, and
// returns what `play` returns. The window is never shown: nobody sees it, so a frame
// paints only the display's picture, which is what `png` saves, not a screen as well.
// SIGINT and SIGTERM remove the temporary file of a picture being written.
int RunOffscreen(char* programName, const std::function<int(TVivoRazuv& window)>& play);
