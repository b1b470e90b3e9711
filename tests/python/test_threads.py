"""Simulations side by side in one process, also in threads at once."""

import itertools
import threading
import time

import vivorazuv

RUNS = [
    (3, "click 150 120\nslider SB_TranspKost3 2\nframes 150\n"),
    (8, "check CB_moveMarkt 1\nclick 500 300\nclick 100 400\nframes 150\n"),
]


def alone(seed, script):
    sim = vivorazuv.Simulation(seed=seed)
    sim.play(script)
    return sim.dump() + sim.cells()


def test_simulations_interleaved_run_as_if_each_were_alone():
    expected = [alone(*run) for run in RUNS]
    sims = [vivorazuv.Simulation(seed=seed) for seed, _ in RUNS]
    steps = [script.splitlines() for _, script in RUNS]
    for lines in itertools.zip_longest(*steps, fillvalue=""):
        for sim, line in zip(sims, lines):
            sim.play(line)
    assert [s.dump() + s.cells() for s in sims] == expected


def test_threads_run_simulations_at_once():
    expected = [alone(*run) for run in RUNS]
    results = [None, None]

    def run(i):
        sim = vivorazuv.Simulation(seed=RUNS[i][0])
        sim.play(RUNS[i][1])
        results[i] = sim.dump() + sim.cells()

    threads = [threading.Thread(target=run, args=(i,)) for i in range(2)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert results == expected


def test_frames_let_other_threads_run_meanwhile():
    sim = vivorazuv.Simulation()
    span = []

    def run():
        span.append(time.perf_counter())
        sim.frames(2000)
        span.append(time.perf_counter())

    thread = threading.Thread(target=run)
    seen = []
    thread.start()
    while thread.is_alive():
        seen.append(time.perf_counter())
    began, ended = span
    # Holding the interpreter's lock, the call would leave this thread at most the ends of
    # its span; the middle third is far longer than a switch interval (5 ms).
    third = (ended - began) / 3
    assert third > 0.01
    assert any(began + third < t < ended - third for t in seen)


def test_threads_sharing_one_simulation_take_turns():
    sim = vivorazuv.Simulation()
    threads = [threading.Thread(target=sim.frames, args=(50,)) for _ in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    expected = vivorazuv.Simulation()
    expected.frames(200)
    assert sim.dump() == expected.dump()
