"""Plays the corpus with two builds of vivorazuv and reports where they differ.

Each case runs from a folder of its own, the old build's and the new build's at the same
depth under the scratch folder and with the same files, and each build is started as
`vivorazuv`, so that what either prints about paths and itself reads the same. A case
differs when a step's exit status, standard output or standard error differs, or a file
that the steps leave, or one build leaves a file that the other does not. The first
differing case is shown whole, seed and script, so that it can be played again alone
(--only NAME) and cut down (--shrink).
"""

import argparse
import concurrent.futures
import fnmatch
import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing of ours in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import corpus  # noqa: E402
import outputs  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
STEP_TIMEOUT = 300

# The same surroundings for both builds: no display, no settings of the user's.
ENVIRONMENT = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "QT_QPA_PLATFORM": "offscreen"}
ENVIRONMENT.update({k: v for k, v in os.environ.items() if k in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")})


def play(program, case, folder):
    """Runs the case's steps in a fresh folder; returns each step's (status, stdout, stderr)."""
    home = folder + ".home"
    for f in (folder, home):
        shutil.rmtree(f, ignore_errors=True)
        os.makedirs(f)
    for name, data in case.files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    env = dict(ENVIRONMENT, HOME=home)
    results = []
    for step in case.steps:
        try:
            run = subprocess.run(["vivorazuv", *step.args], executable=program, cwd=folder, env=env,
                                 input=step.stdin, capture_output=True, timeout=STEP_TIMEOUT)
            status, out, err = run.returncode, run.stdout, run.stderr
        except subprocess.TimeoutExpired as e:
            status, out, err = "timed out", e.stdout or b"", e.stderr or b""
        if step.stdout_file:
            with open(os.path.join(folder, step.stdout_file), "wb") as f:
                f.write(out)
            out = b""
        results.append((status, out, err))
    return results


def files_in(folder):
    found = set()
    for path, _, names in os.walk(folder):
        found.update(os.path.relpath(os.path.join(path, n), folder) for n in names)
    return found


def is_parallel_sweep(args):
    """A sweep that runs several runs at once: the default --jobs is the processors'."""
    if "--sweep" not in args or any(a in args for a in ("--list", "--run", "--merge")):
        return False
    return args[args.index("--jobs") + 1] != "1" if "--jobs" in args[:-1] else True


def differences(case, old_folder, new_folder, old_results, new_results):
    found = []
    for step, (a, b) in zip(case.steps, zip(old_results, new_results)):
        where = "vivorazuv " + " ".join(step.args)
        if a[0] != b[0]:
            found.append(f"{where}: exit status {a[0]} against {b[0]}")
        if a[1] != b[1]:
            found.append(f"{where}: standard output, {outputs.first_line_difference(a[1], b[1])}")
        parallel = is_parallel_sweep(step.args)
        ea, eb = outputs.shown_stderr(a[2], parallel), outputs.shown_stderr(b[2], parallel)
        if ea != eb:
            found.append(f"{where}: standard error, {outputs.first_line_difference(ea, eb)}")
    old_files, new_files = files_in(old_folder), files_in(new_folder)
    for name in sorted(old_files - new_files):
        found.append(f"{name}: written by the old build only")
    for name in sorted(new_files - old_files):
        found.append(f"{name}: written by the new build only")
    for name in sorted(old_files & new_files):
        what = outputs.compare_files(os.path.join(old_folder, name), os.path.join(new_folder, name))
        if what:
            found.append(f"{name}: {what}")
    return found


def keep_streams(folder, results):
    """Each step's status and output beside the case's folder, to be read after."""
    streams = folder + ".streams"
    os.makedirs(streams, exist_ok=True)
    for k, (status, out, err) in enumerate(results, 1):
        for suffix, data in (("status", f"{status}\n".encode()), ("stdout", out), ("stderr", err)):
            with open(os.path.join(streams, f"step-{k}.{suffix}"), "wb") as f:
                f.write(data)


def check(case, old, new, scratch, keep):
    folders = [os.path.join(scratch, side, case.name) for side in ("old", "new")]
    for f in folders:
        shutil.rmtree(f + ".streams", ignore_errors=True)
    results = [play(program, case, f) for program, f in zip((old, new), folders)]
    found = differences(case, *folders, *results)
    for f, r in zip(folders, results):
        if found or keep:
            keep_streams(f, r)
        else:
            shutil.rmtree(f)
            shutil.rmtree(f + ".home")
    return found


def shrink(case, old, new, scratch):
    """Drops lines of the case's script while the builds still differ; returns the last
    case that did. Only a case of one script file is cut."""
    if len(case.files) != 1 or case.steps[0].stdin:
        return case
    name, text = next(iter(case.files.items()))
    lines = text.split(b"\n")
    chunk = max(1, len(lines) // 2)
    while chunk >= 1:
        i = 0
        while i < len(lines):
            trial = lines[:i] + lines[i + chunk:]
            smaller = corpus.Case(case.name, {name: b"\n".join(trial)}, case.steps, case.seed)
            if trial and check(smaller, old, new, os.path.join(scratch, "shrink"), keep=False):
                lines = trial
            else:
                i += chunk
        chunk //= 2
    return corpus.Case(case.name, {name: b"\n".join(lines)}, case.steps, case.seed)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--old", required=True, help="the old build's vivorazuv")
    p.add_argument("--new", required=True, help="the new build's vivorazuv")
    p.add_argument("--scratch", required=True, help="where the cases' folders are made")
    p.add_argument("--scripts", type=int, default=300, help="drawn scripts (300)")
    p.add_argument("--sweeps", type=int, default=40, help="drawn sweeps (40)")
    p.add_argument("--seed", type=int, default=0, help="the first drawn case's seed (0)")
    p.add_argument("--only", nargs="+", metavar="NAME", help="only the cases whose names match, * and ? as in a shell")
    p.add_argument("--jobs", type=int, default=os.cpu_count(), help="cases played at once")
    p.add_argument("--keep", action="store_true", help="keep the folders of the cases that agree as well")
    p.add_argument("--shrink", action="store_true", help="cut the first differing script down")
    p.add_argument("--list", action="store_true", help="print the cases, play none")
    a = p.parse_args()

    cases = corpus.corpus(ROOT, a.scripts, a.sweeps, a.seed)
    if a.only:
        cases = [c for c in cases if any(fnmatch.fnmatchcase(c.name, pattern) for pattern in a.only)]
    if a.list:
        for c in cases:
            print(c.shown() + "\n")
        return 0
    if not cases:
        print("no case matches", file=sys.stderr)
        return 2
    old, new = os.path.abspath(a.old), os.path.abspath(a.new)
    scratch = os.path.abspath(a.scratch)
    start = time.monotonic()
    differing = []
    with concurrent.futures.ThreadPoolExecutor(max(1, a.jobs)) as pool:
        futures = {pool.submit(check, c, old, new, scratch, a.keep): c for c in cases}
        for n, future in enumerate(concurrent.futures.as_completed(futures), 1):
            case = futures[future]
            found = future.result()
            if found:
                differing.append((case, found))
                print(f"DIFFERS {case.name}: {found[0]}", file=sys.stderr)
            if sys.stderr.isatty():
                print(f"\r{n}/{len(cases)}", end="", file=sys.stderr)
    seconds = time.monotonic() - start
    if sys.stderr.isatty():
        print(file=sys.stderr)
    if not differing:
        print(f"{len(cases)} cases, no difference, {seconds:.0f} s")
        return 0
    order = {c.name: i for i, c in enumerate(cases)}
    case, found = min(differing, key=lambda d: order[d[0].name])
    print(f"{len(differing)} of {len(cases)} cases differ, {seconds:.0f} s. The first:\n")
    print(case.shown())
    print("\nwhat differs:")
    print("\n".join("  " + f for f in found))
    print(f"\nthe outputs: {os.path.join(scratch, 'old', case.name)} and {os.path.join(scratch, 'new', case.name)},"
          " each step's status and output in .streams beside them")
    if a.shrink:
        small = shrink(case, old, new, scratch)
        print("\ncut down to:\n\n" + small.shown())
        print("\nwhat differs:\n" + "\n".join("  " + f for f in check(small, old, new, os.path.join(scratch, "shrink"), True)))
    return 1


if __name__ == "__main__":
    sys.exit(main())
