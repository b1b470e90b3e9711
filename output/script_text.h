#pragma once

#include <string>
#include <string_view>

// A piece of a script as a message shows it. The script's bytes are the user's, the
// terminal is theirs too: no control byte reaches it (C0, DEL and C1), nor a byte that is
// not part of valid UTF-8; each such byte shows as \xNN. After 64 characters, an escaped
// byte counting as one, the rest is cut off and an ellipsis stands for it.
std::string ShownScriptText(std::string_view text);

// The same in single quotes, as messages name a word of the script.
std::string QuotedScriptText(std::string_view text);
