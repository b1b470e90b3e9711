#!/bin/sh
# Runs per second of bench/sweep_runs.sh's sweep (100 runs × 200 frames) played by
# `vivorazuv-run --sweep` and by Python's vivorazuv.sweep(), in turns, with jobs 1 and 2.
# sweep() is timed from its call to its table, the module imported already.
#   bench/python_sweep_runs.sh [BUILD [ROUNDS]]     (default build, 3 rounds)
set -eu
build=$(realpath "${1:-build}")
rounds=${2:-3}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/sweep.txt" <<'SWEEP'
range SB_TranspKost3 1 10 1
seeds 1 10
click 150 120
frames 200
SWEEP
cd "$dir"
round=1
while [ "$round" -le "$rounds" ]; do
    for jobs in 1 2; do
        start=$(date +%s.%N)
        "$build/app/vivorazuv-run" --sweep sweep.txt --jobs "$jobs" --out "table-$jobs.csv" 2>/dev/null
        end=$(date +%s.%N)
        echo "$start $end $jobs" |
            awk '{ s = $2 - $1; printf "--sweep --jobs %d: 100 runs in %.2f s, %.1f runs per second\n", $3, s, 100 / s }'
        PYTHONPATH="$build/python" /usr/bin/python3 - "$jobs" <<'PYTHON'
import sys
import time

import pandas.testing
import vivorazuv

jobs = int(sys.argv[1])
start = time.perf_counter()
table = vivorazuv.sweep("sweep.txt", jobs=jobs)
seconds = time.perf_counter() - start
print(f"sweep(jobs={jobs}):    100 runs in {seconds:.2f} s, {100 / seconds:.1f} runs per second")
pandas.testing.assert_frame_equal(table, vivorazuv.read_sweep_table(f"table-{jobs}.csv"))
PYTHON
    done
    round=$((round + 1))
done
