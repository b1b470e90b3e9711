#!/usr/bin/env bash
# Runs a command with Debian's Windows fonts hidden behind an empty folder, in a mount
# namespace of its own, so that the program finds no Tahoma file.
#
# usage: without_tahoma.sh EMPTYDIR COMMAND [ARG...]
# Exit: the command's, or 77 (skip) where no mount namespace can be made (not root, or a
# container without the right).

set -u

if [ $# -lt 2 ]; then
    echo "usage: $0 EMPTYDIR COMMAND [ARG...]" >&2
    exit 2
fi
empty=$1
shift
readonly fonts=/usr/share/wine/fonts

if [ ! -d "$fonts" ]; then
    # No fonts to hide: the command meets the missing file as it is.
    exec "$@"
fi
if ! unshare --mount true 2>/dev/null; then
    echo "SKIP: no mount namespace can be made here"
    exit 77
fi
mkdir -p "$empty" || exit 1
# The namespace's mounts are private: the folder stays hidden from this command alone.
exec unshare --mount -- sh -c '
    mount --bind "$1" "$2" || exit 1
    if [ -e "$2/tahoma.ttf" ]; then
        echo "FAIL: $2/tahoma.ttf is still there" >&2
        exit 1
    fi
    shift 2
    exec "$@"' sh "$empty" "$fonts" "$@"
