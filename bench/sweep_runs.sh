#!/bin/sh
# Runs per second of a sweep of 100 runs × 200 frames, with --jobs 1 and --jobs 2.
#   bench/sweep_runs.sh [PROGRAM]     (default build/app/vivorazuv-run)
set -eu
program=$(realpath "${1:-build/app/vivorazuv-run}")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/sweep.txt" <<'SWEEP'
range SB_TranspKost3 1 10 1
seeds 1 10
click 150 120
frames 200
SWEEP
cd "$dir"
for jobs in 1 2; do
    start=$(date +%s.%N)
    "$program" --sweep sweep.txt --jobs "$jobs" --out "table-$jobs.csv" 2>/dev/null
    end=$(date +%s.%N)
    echo "$start $end $jobs" | awk '{ s = $2 - $1; printf "--jobs %d: 100 runs in %.2f s, %.1f runs per second\n", $3, s, 100 / s }'
done
cmp -s table-1.csv table-2.csv || { echo "the tables of --jobs 1 and 2 differ" >&2; exit 1; }
