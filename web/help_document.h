#pragma once

#include <string_view>

// The help the window shows at F1 (dist/hilfe.html), compiled in.
extern const std::string_view HelpDocument;
