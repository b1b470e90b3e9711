#!/usr/bin/env bash
# compare_builds.sh OLD [NEW] [-- OPTIONS of differential.py]
# Builds two versions of vivorazuv and plays the corpus with both. OLD and NEW name commits
# (anything git rev-parse takes); without NEW, the work tree as it stands. A commit is
# built once, in Release, from its own files under the scratch folder, and kept there by
# its id; the work tree's build is brought up to date each time.
set -euo pipefail
cd "$(dirname "$0")/../.."

scratch=${VIVO_COMPARE_DIR:-$PWD/build-compare}
build_jobs=${VIVO_COMPARE_BUILD_JOBS:-$(nproc)}

usage() {
    echo "usage: ./dev compare OLD [NEW] [-- OPTION...]   (options: ./dev compare OLD -- --help)" >&2
    exit 2
}

# The program built in a folder, wherever the build puts it: the newest, where a folder
# kept from an older layout holds one in another place as well.
program_in() {
    find "$1" -path '*/CMakeFiles' -prune -o -type f -name vivorazuv -perm -u+x -printf '%T@ %p\n' |
        sort -rn | head -n 1 | cut -d ' ' -f 2-
}

configure_and_build() {
    local source=$1 build=$2
    cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVIVO_TESTS=OFF -DVIVO_BENCH=OFF >/dev/null
    cmake --build "$build" -j "$build_jobs" >/dev/null
}

# Prints the path of the program built from commit $1, building it the first time.
built_commit() {
    local id=$1 folder=$scratch/commits/$1
    if [ ! -f "$folder/built" ]; then
        echo "building $id" >&2
        rm -rf "$folder"
        mkdir -p "$folder/source"
        git archive "$id" | tar -x -C "$folder/source"
        configure_and_build "$folder/source" "$folder/build" >&2
        local program
        program=$(program_in "$folder/build")
        [ -n "$program" ] || {
            echo "compare: the build of $id made no vivorazuv" >&2
            exit 1
        }
        echo "$program" >"$folder/built"
    fi
    cat "$folder/built"
}

built_work_tree() {
    echo "building the work tree" >&2
    configure_and_build . "$scratch/work-tree" >&2
    program_in "$scratch/work-tree"
}

revisions=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    revisions+=("$1")
    shift
done
[ "${1:-}" = "--" ] && shift
[ ${#revisions[@]} -ge 1 ] && [ ${#revisions[@]} -le 2 ] || usage

ids=()
for r in "${revisions[@]}"; do
    ids+=("$(git rev-parse --verify --quiet "$r^{commit}")") || {
        echo "compare: '$r' names no commit" >&2
        exit 2
    }
done

old=$(built_commit "${ids[0]}")
if [ ${#ids[@]} -eq 2 ]; then
    new=$(built_commit "${ids[1]}")
    label=${ids[1]}
else
    new=$(built_work_tree)
    label=work-tree
fi
echo "comparing ${ids[0]} ($old) with $label ($new)" >&2
exec /usr/bin/python3 tests/compare/differential.py --old "$old" --new "$new" --scratch "$scratch/cases" "$@"
