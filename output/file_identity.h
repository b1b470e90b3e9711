#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

// A file as the file system knows it, whatever name it goes by: a path, a link to it, a
// hard link, or a descriptor. Two names that give the same identity are one file.
struct TFileIdentity {
    dev_t Device = 0;
    ino_t Inode = 0;

    bool operator==(const TFileIdentity&) const = default;
};

// None where the file cannot be looked at, which is never the same as another.
std::optional<TFileIdentity> IdentityOf(const std::string& path);
std::optional<TFileIdentity> IdentityOf(int descriptor);

// Whether both names stand for one file that exists.
bool SameFile(const std::string& a, const std::string& b);
