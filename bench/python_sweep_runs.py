#!/usr/bin/python3
"""Runs per second of bench/sweep_runs.sh's sweep (100 runs × 200 frames), played by
`vivorazuv-run --sweep` and by vivorazuv.sweep(), in turns, with jobs 1 and 2: by the
clock, and by the processor time of every process involved, which a busy machine disturbs
less. sweep() is timed from its call to its table, the module imported already.

    bench/python_sweep_runs.py [BUILD [ROUNDS]]     (default build, 3 rounds)
"""

import os
import resource
import subprocess
import sys
import tempfile
import time

build = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else "build")
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
sys.path.insert(0, os.path.join(build, "python"))

import pandas.testing  # noqa: E402
import vivorazuv  # noqa: E402

SWEEP = """\
range SB_TranspKost3 1 10 1
seeds 1 10
click 150 120
frames 200
"""


def processor_seconds():
    own = resource.getrusage(resource.RUSAGE_SELF)
    children = resource.getrusage(resource.RUSAGE_CHILDREN)
    return own.ru_utime + own.ru_stime + children.ru_utime + children.ru_stime


def timed(play):
    clock, processor = time.perf_counter(), processor_seconds()
    result = play()
    return result, time.perf_counter() - clock, processor_seconds() - processor


def report(what, seconds, processor):
    print(f"{what:18} 100 runs in {seconds:5.2f} s, {100 / seconds:5.1f} runs per second;"
          f" {processor:5.2f} s of processor time, {100 / processor:5.1f} runs per processor second")


with tempfile.TemporaryDirectory() as folder:
    os.chdir(folder)
    with open("sweep.txt", "w") as file:
        file.write(SWEEP)
    for _ in range(rounds):
        for jobs in (1, 2):
            command = [os.path.join(build, "app", "vivorazuv-run"), "--sweep", "sweep.txt", "--jobs", str(jobs),
                       "--out", "table.csv"]
            _, seconds, processor = timed(lambda: subprocess.run(command, check=True, stderr=subprocess.DEVNULL))
            report(f"--sweep --jobs {jobs}:", seconds, processor)
            table, seconds, processor = timed(lambda: vivorazuv.sweep("sweep.txt", jobs=jobs))
            report(f"sweep(jobs={jobs}):", seconds, processor)
            pandas.testing.assert_frame_equal(table, vivorazuv.read_sweep_table("table.csv"))
