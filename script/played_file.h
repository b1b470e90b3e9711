#pragma once

#include "file_identity.h"

#include <optional>
#include <string>

// The file a script is played from, which none of its outputs may write over: known by
// the name it was given and by its device and inode, which every other spelling of it
// leads to (./run.txt, a link, /dev/stdin). Known once, before the first command, however
// many runs play it.
class TPlayedFile final {
public:
    // None, for commands that write nothing.
    TPlayedFile() = default;
    explicit TPlayedFile(const std::string& path) : path_(path), identity_(IdentityOf(path)) {}
    static TPlayedFile StandardInput();

    bool IsNamedBy(const std::string& name) const;

private:
    std::string path_;
    std::optional<TFileIdentity> identity_;
};
