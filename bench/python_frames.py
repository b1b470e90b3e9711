"""The Python module's frames against BM_Frame/1, and what a call of frames(1) adds.

    /usr/bin/python3 bench/python_frames.py [BUILD]      (default build; a Release build is the one measured)

Times in processor time of this thread, the lowest of the repetitions, BM_Frame/1 run in
turns with them, so that all figures come from one quiet or busy spell of the machine.
"""

import json
import os
import subprocess
import shutil
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
sys.path.insert(0, os.path.join(build, "python"))
import vivorazuv  # noqa: E402

REPETITIONS = 7
FRAMES = 2000
CALLS = 200000


# BM_Frame/1's scene: one market drifting from where the benchmark puts it, the mouse in the
# middle of the picture, past the first frames.
SCENE = "check CB_moveMarkt 1\npress B_delMarkt\nclick 384 150\nmouse 384 225\nframes 5\n"


def scene(measure):
    sim = vivorazuv.Simulation(measure=measure)
    sim.play(SCENE)
    return sim


def cpu(call):
    start = time.thread_time_ns()
    call()
    return time.thread_time_ns() - start


def per_frame(measure):
    sim = scene(measure)
    return cpu(lambda: sim.frames(FRAMES)) / FRAMES / 1000


def twins():
    """frames(N) and N × frames(1) on two simulations in the same state, so that both run the
    same frames, in turns of 100 frames, so that a change in the machine's load hits both."""
    whole, single = scene(False), scene(False)
    frames = single.frames
    turn = 100
    spent = [0, 0]
    for _ in range(FRAMES // turn):
        spent[0] += cpu(lambda: whole.frames(turn))
        spent[1] += cpu(lambda: [frames(1) for _ in range(turn)])
    return spent[0] / FRAMES / 1000, spent[1] / FRAMES / 1000


def paused_call():
    sim = scene(False)
    sim.press("ButtonPause")
    frames = sim.frames
    return cpu(lambda: [frames(1) for _ in range(CALLS)]) / CALLS


def scripted_frame(folder):
    """A frame of the same scene as vivorazuv-run --script plays it: the script with N frames
    more, less the script without them, so that the start of the process counts for none."""
    program = os.path.join(build, "app", "vivorazuv-run")
    spent = []
    for frames in [0, FRAMES]:
        path = os.path.join(folder, "scene-%d.txt" % frames)
        with open(path, "w") as file:
            file.write(SCENE + "frames %d\n" % frames)
        before = os.times()
        subprocess.run([program, "--script", path], check=True)
        after = os.times()
        spent.append(after.children_user + after.children_system - before.children_user - before.children_system)
    return (spent[1] - spent[0]) / FRAMES * 1e6


def bench_frame():
    program = os.path.join(build, "bench", "vivorazuv_bench")
    out = subprocess.run([program, "--benchmark_filter=^BM_(Frame/1|MeasuredFrame)$",
                          "--benchmark_format=json"], capture_output=True, check=True, text=True).stdout
    return {b["name"]: b["cpu_time"] for b in json.loads(out)["benchmarks"]}


rows = {"vivorazuv-run --script": [], "BM_Frame/1": [], "BM_MeasuredFrame": [], "frames(N)": [], "frames(N), measured": [],
        "twin frames(N)": [], "frames(1) N times": [], "frames(1) paused": []}
folder = tempfile.mkdtemp()
for _ in range(REPETITIONS):
    rows["vivorazuv-run --script"].append(scripted_frame(folder))
    for name, value in bench_frame().items():
        rows[name].append(value)
    rows["frames(N)"].append(per_frame(False))
    rows["frames(N), measured"].append(per_frame(True))
    whole, single = twins()
    rows["twin frames(N)"].append(whole)
    rows["frames(1) N times"].append(single)
    rows["frames(1) paused"].append(paused_call())

shutil.rmtree(folder)
low = {name: min(values) for name, values in rows.items()}
print("per frame, µs (lowest of %d): " % REPETITIONS +
      ", ".join("%s %.1f" % (n, low[n]) for n in ["BM_Frame/1", "vivorazuv-run --script", "frames(N)", "frames(1) N times",
                                                  "BM_MeasuredFrame", "frames(N), measured"]))
print("frames(N) ÷ BM_Frame/1: %.3f, ÷ the scripted frame %.3f; measured ÷ BM_MeasuredFrame %.3f" %
      (low["frames(N)"] / low["BM_Frame/1"], low["frames(N)"] / low["vivorazuv-run --script"],
       low["frames(N), measured"] / low["BM_MeasuredFrame"]))
print("a call of frames(1) beyond its frame: %.2f µs from frames(1) × N against frames(N), "
      "%.0f ns on a paused simulation" % (low["frames(1) N times"] - low["twin frames(N)"], low["frames(1) paused"]))
