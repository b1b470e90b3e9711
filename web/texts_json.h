#pragma once

#include <string>
#include <string_view>

// Every fixed text the page shows, as JSON: the windows' titles, captions of sliders, boxes
// and buttons, the paces, the menu, the playback's and the lesson's words, the charts' words
// and the help document (HTML).
std::string TextsJson(std::string_view helpDocument);
