#pragma once

// The layout is measured in Tahoma; Debian ships a free one with its Windows fonts, which
// fontconfig does not list. Without it the window falls back to a sans-serif.
void LoadTahoma();
