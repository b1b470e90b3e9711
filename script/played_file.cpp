/*
 * Matches an output name to the played file by its exact spelling or, failing that, by device and
 * inode.
 */
#include "played_file.h"

#include <unistd.h>

TPlayedFile TPlayedFile::StandardInput()
{
    TPlayedFile input;
    input.identity_ = IdentityOf(STDIN_FILENO);
    return input;
}

bool TPlayedFile::IsNamedBy(const std::string& name) const
{
    if (!path_.empty() && name == path_)
        return true;
    return identity_ && identity_ == IdentityOf(name);
}
