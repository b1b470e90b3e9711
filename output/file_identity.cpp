/*
 * Finds a file's identity, its device and inode, through stat for a path (a symbolic link followed
 * to its target) or through fstat for a descriptor.
 */
#include "file_identity.h"

#include <sys/stat.h>

namespace {

TFileIdentity From(const struct stat& info)
{
    return {info.st_dev, info.st_ino};
}

} // namespace

std::optional<TFileIdentity> IdentityOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return From(info);
}

std::optional<TFileIdentity> IdentityOf(int descriptor)
{
    struct stat info {};
    if (::fstat(descriptor, &info) != 0)
        return std::nullopt;
    return From(info);
}

bool SameFile(const std::string& a, const std::string& b)
{
    const std::optional<TFileIdentity> first = IdentityOf(a);
    // A path that cannot be looked at makes the answer false, even when both paths fail.
    return first && first == IdentityOf(b);
}
