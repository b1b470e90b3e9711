#pragma once

#include <string>

class TSessionRecorder;

// The window keeps its session always, as --record writes it, in the user's state folder
// ($XDG_STATE_HOME, by default ~/.local/state) under vivorazuv/: into sitzung.txt as it
// goes. What that file held becomes letzte-sitzung.txt when the next window starts or a
// session is opened, if it holds any action: a session of frames alone replaces nothing.

// The folder, made with mode 0700 if need be; empty, with `error` set, where there is none.
std::string LastSessionFolder(std::string& error);
// The session before the one being recorded.
std::string LastSessionPath();
// Starts keeping the session; returns the message of what went wrong.
std::string KeepLastSession(TSessionRecorder& session, const std::string& header);
