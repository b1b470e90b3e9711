"""The cases that two builds of vivorazuv play alike: the fixtures, the lessons, a few
command lines, and scripts and sweeps drawn at random from the script's commands.

A case is a folder's files and the command lines run in it one after the other. A drawn
case is made from its seed alone, by a generator of our own rather than Python's, so that
the same seed gives the same script with any Python.
"""

import os
from dataclasses import dataclass, field

SLIDERS = {
    # name: (minimum, maximum)
    "SB_AnbauErtr": (1, 10000), "SB_ErzeugKost": (1, 1000), "SB_MarktPr": (1, 1000), "SB_TranspKost": (1, 500),
    "SB_AnbauErtr2": (1, 10000), "SB_ErzeugKost2": (1, 1000), "SB_MarktPr2": (1, 1000), "SB_TranspKost2": (1, 500),
    "SB_AnbauErtr3": (1, 10000), "SB_ErzeugKost3": (1, 1000), "SB_MarktPr3": (1, 1000), "SB_TranspKost3": (1, 500),
    "SB_TRad": (1, 200), "SB_AnzGelb": (0, 100), "SB_AnzGruen": (0, 100), "SB_AnzWeiss": (0, 100),
    "ScrollBar1": (0, 200),
}
SHARES = ["SB_AnzGelb", "SB_AnzGruen", "SB_AnzWeiss"]
CHECK_BOXES = ["CB_moveMarkt", "CB_Distanz", "CB_Lagerente"]
BUTTONS = ["ButtonPause", "B_delMarkt", "Button2"]
WIDTH, HEIGHT = 769, 450
INT_MIN, INT_MAX, UINT_MAX = -2**31, 2**31 - 1, 2**32 - 1

# A drawn script stops adding frames here, so that a case stays short.
MAX_FRAMES = 2000


@dataclass
class Step:
    args: list            # after the program's name
    stdin: bytes = b""
    stdout_file: str = ""  # the step's standard output goes to this file of the folder instead


@dataclass
class Case:
    name: str
    files: dict = field(default_factory=dict)  # name in the folder: bytes
    steps: list = field(default_factory=list)
    seed: int = -1                             # a drawn case's seed; -1 for the others

    def shown(self):
        """The case as a person reproduces it: its seed, its command lines, its files."""
        lines = [f"case {self.name}" + (f" (seed {self.seed})" if self.seed >= 0 else "")]
        for s in self.steps:
            lines.append("  $ vivorazuv " + " ".join(s.args) + (f" > {s.stdout_file}" if s.stdout_file else ""))
        for name, text in self.files.items():
            lines.append(f"  --- {name}")
            lines += ["  " + line for line in text.decode("utf-8", "backslashreplace").splitlines()]
        return "\n".join(lines)


class Draws:
    """splitmix64: small, fast and the same everywhere."""

    def __init__(self, seed):
        self.state = seed & (2**64 - 1)

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & (2**64 - 1)
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & (2**64 - 1)
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & (2**64 - 1)
        return z ^ (z >> 31)

    def below(self, n):
        return self.next() % n

    def between(self, lo, hi):
        return lo + self.below(hi - lo + 1)

    def chance(self, percent):
        return self.below(100) < percent

    def pick(self, items):
        return items[self.below(len(items))]

    def weighted(self, table):
        """table: (weight, item) pairs."""
        k = self.below(sum(w for w, _ in table))
        for w, item in table:
            if k < w:
                return item
            k -= w
        raise AssertionError("unreachable")


def slider_value(d, name):
    lo, hi = SLIDERS[name]
    return d.weighted([
        (10, d.between(lo, hi)),
        (3, d.pick([lo, hi, lo - 1, hi + 1])),
        (1, d.pick([INT_MIN, INT_MAX, -1, 0, 65536])),
    ])


def picture_name(d, stem):
    suffix = d.weighted([(4, ".png"), (3, ".jpg"), (1, ".jpeg"), (3, ".bmp"), (1, "")])
    return stem + suffix


def point_anywhere(d):
    return d.weighted([
        (6, (d.between(0, WIDTH - 1), d.between(0, HEIGHT - 1))),
        (3, (d.between(-200, WIDTH + 200), d.between(-200, HEIGHT + 200))),
        (1, (d.pick([INT_MIN, INT_MAX, -1, WIDTH]), d.pick([INT_MIN, INT_MAX, -1, HEIGHT]))),
    ])


# Lines that a script must refuse, each with what makes it wrong.
BAD_LINES = [
    "fly 1 2", "frames", "frames -1", "frames 1x", "frames 99999999999", "frames 2 png",
    "frames 2 png f-%x.png", "frames 2 png f-%d-%d.png", "frames 2 png f-%010d.png", "frames 2 png f-%5d.png", "frames 2 jpg f-%d.jpg",
    "mouse 1", "mouse 1 2 3", "mouse a 2", "click 769 0", "click 0 450", "click -1 5",
    "slider SB_Foo 3", "slider SB_TRad", "slider SB_TRad 2147483648", "slider sb_trad 3",
    "check CB_Distanz 2", "check CB_Foo 1", "check CB_Distanz", "press Button1", "press",
    "dump now", "cells 1", "png", "png f.gif", "png f.png 0", "png f.png 5", "png f.png x", "png a b c",
    "stats 1", "series", "series a b", "step 2", "seed -1", "seed 4294967296", "seed x",
    "slider SB_TRad \x01\xff", "press " + "B" * 80, "Dump",
]


def random_script(d, with_files=True, frames_cap=MAX_FRAMES, bad_percent=12):
    """A script of the command table's commands, values in and out of their ranges."""
    lines = []
    frames = 0
    if d.chance(30):
        lines.append(f"seed {d.pick([0, 1, UINT_MAX, d.between(0, UINT_MAX)])}")
    for _ in range(d.between(0, 4)):
        lines.append("click %d %d" % (d.between(0, WIDTH - 1), d.between(0, HEIGHT - 1)))
    pictures = 0

    def frames_line():
        nonlocal frames
        n = min(d.weighted([(6, d.between(1, 20)), (3, d.between(20, 300)), (1, 0)]), max(0, frames_cap - frames))
        frames += n
        return f"frames {n}"

    def cascade():
        # Shares that add up to more than 100 pull the others down, in turn.
        names = [d.pick(SHARES) for _ in range(d.between(2, 4))]
        return [f"slider {n} {d.weighted([(5, d.between(40, 100)), (1, slider_value(d, n))])}" for n in names]

    def picture():
        nonlocal pictures
        pictures += 1
        scale = d.weighted([(3, ""), (2, " 1"), (2, " 2"), (1, " 3"), (1, " 4")])
        return [f"png {picture_name(d, f'pic{pictures}')}{scale}"]

    def pattern():
        nonlocal frames, pictures
        pictures += 1
        n = d.between(1, 3)
        frames += n
        width = d.pick(["%d", "%05d", "%01d", "%09d"])
        return [f"frames {n} png {picture_name(d, f'seq{pictures}-{width}')}"]

    def series():
        return [d.weighted([(3, f"series series{d.between(1, 2)}.csv"), (1, "series off")])]

    table = [
        (14, lambda: [frames_line()]),
        (6, lambda: ["mouse %d %d" % point_anywhere(d)]),
        (5, lambda: ["click %d %d" % (d.between(0, WIDTH - 1), d.between(0, HEIGHT - 1))]),
        (10, lambda: [f"slider {(n := d.pick(list(SLIDERS)))} {slider_value(d, n)}"]),
        (4, cascade),
        (5, lambda: [f"check {d.pick(CHECK_BOXES)} {d.between(0, 1)}"]),
        (4, lambda: [f"press {d.pick(BUTTONS)}"]),
        (2, lambda: ["press B_delMarkt", "dump"]),
        (4, lambda: ["dump"]),
        (1, lambda: ["cells"]),
        (4, lambda: ["stats"]),
        (3, lambda: ["step"]),
        (2, lambda: [f"seed {d.between(0, UINT_MAX)}"]),
        (2, lambda: [d.pick(["# a comment", "", "   ", "\tframes 1  ", "  # indented comment"])]),
    ]
    if with_files:
        table += [(4, picture), (2, pattern), (2, series)]
    for _ in range(d.between(3, 25)):
        lines += d.weighted(table)()
    # Now and then a line that ends the run: a bad one, or an output that cannot be written.
    ending = d.weighted([(85 - bad_percent, None), (bad_percent, "bad"), (5, "unwritable" if with_files else None)])
    if ending == "bad":
        lines.insert(d.between(0, len(lines)), d.pick(BAD_LINES))
    elif ending == "unwritable":
        lines.insert(d.between(0, len(lines)), d.pick(["png missing/x.png", "series missing/s.csv",
                                                        "frames 1 png missing/f-%d.png"]))
    lines.append(d.pick(["dump", "stats", "frames 1"]))
    return "\n".join(lines) + "\n"


def random_script_case(seed):
    d = Draws(seed)
    script = random_script(d).encode()
    how = d.weighted([(8, ["--script", "run.txt"]), (1, ["--script=run.txt"]), (1, ["--script", "-"])])
    stdin = script if how[-1] == "-" else b""
    files = {} if stdin else {"run.txt": script}
    return Case(f"script-{seed}", files, [Step(how, stdin)], seed)


def random_sweep(d):
    """Sweep lines of a few runs, then a short body that writes no file."""
    lines = []
    runs = 1
    for name in [d.pick(list(SLIDERS)) for _ in range(d.between(0, 2))]:
        if runs > 3:
            break
        if d.chance(50):
            values = [slider_value(d, name) for _ in range(d.between(1, 6 // runs))]
            lines.append(f"vary {name} " + " ".join(map(str, values)))
            runs *= len(values)
        else:
            start, step = slider_value(d, name), d.pick([1, -1, 7, -30, 1000])
            count = d.between(1, 6 // runs)
            lines.append(f"range {name} {start} {start + step * (count - 1) + (d.between(0, abs(step) - 1))} {step}")
            runs *= count
    if d.chance(60) and runs <= 3:
        first = d.pick([0, 5, UINT_MAX - 1])
        lines.append(f"seeds {first} {first + d.between(0, 1)}")
    if d.chance(50):
        lines.append(f"measure every {d.between(1, 40)}")
    if d.chance(10):
        lines.insert(d.between(0, len(lines)), d.pick([
            "range SB_TRad 1 5 0", "range SB_TRad 5 1 1", "vary SB_Foo 1", "vary SB_TRad", "seeds 3 1",
            "seeds 1", "measure every 0", "measure 5", "seeds 1 x"]))
    lines.append("")
    body = random_script(d, with_files=False, frames_cap=120, bad_percent=5)
    if d.chance(5):
        body += d.pick(["png missing/x.png\n", "fly\n", "slider SB_Foo 1\n"])
    return "\n".join(lines) + "\n" + body


def random_sweep_case(seed):
    d = Draws(seed)
    sweep = random_sweep(d)
    steps = [Step(["--sweep", "sweep.txt", "--jobs", "1"]),
             Step(["--sweep", "sweep.txt", "--jobs", "4", "--out", "table.csv"]),
             Step(["--sweep", "sweep.txt", "--list"])]
    # Runs one at a time and merged, some of them, in a drawn order, or one out of range.
    runs = d.between(1, 4)
    tables = [f"run-{k}.csv" for k in range(1, runs + 1)]
    steps += [Step(["--sweep", "sweep.txt", "--run", str(k)], stdout_file=t) for k, t in zip(range(1, runs + 1), tables)]
    merged = d.weighted([(3, tables), (2, tables[::-1]), (1, tables[1:]), (1, tables + tables[:1])])
    steps.append(Step(["--sweep", "sweep.txt", "--merge", *merged] if merged else ["--sweep", "sweep.txt", "--merge"]))
    return Case(f"sweep-{seed}", {"sweep.txt": sweep.encode()}, steps, seed)


def file_cases(root):
    """The fixtures and the lessons, each played from a folder of its own."""
    cases = []
    for folder, prefix in (("tests/fixtures", "fixture"), ("examples", "lesson")):
        for name in sorted(os.listdir(os.path.join(root, folder))):
            if name.endswith(".txt"):
                with open(os.path.join(root, folder, name), "rb") as f:
                    cases.append(Case(f"{prefix}-{name[:-4]}", {name: f.read()}, [Step(["--script", name])]))
    return cases


SESSION_SWEEP = b"""vary SB_AnzWeiss 10 60
seeds 1 2
measure every 20

click 300 200
frames 30
png last.png
series last.csv
frames 10
"""


def fixed_cases():
    """The command line around the scripts, and a sweep whose runs write files in turn."""
    cli = [
        ("version", ["--version"]), ("help", ["--help"]), ("unknown-option", ["--foo"]),
        ("no-script-file", ["--script", "absent.txt"]), ("bad-session", ["bad.txt"]),
        ("script-and-sweep", ["--script", "bad.txt", "--sweep", "bad.txt"]),
        ("sweep-no-file", ["--sweep", "absent.txt"]), ("sweep-bad-jobs", ["--sweep", "bad.txt", "--jobs", "0"]),
        ("sweep-list-out", ["--sweep", "bad.txt", "--list", "--out", "t.csv"]),
        ("sweep-equals", ["--sweep=good.txt", "--jobs", "1"]), ("sweep-out-unwritable", ["--sweep", "good.txt", "--out", "missing/t.csv"]),
    ]
    files = {"bad.txt": b"frames 1\nfly\n", "good.txt": b"vary SB_TRad 1 300\n\nframes 3\n"}
    cases = [Case(f"cli-{name}", files, [Step(args)]) for name, args in cli]
    cases.append(Case("sweep-files-in-turn", {"sweep.txt": SESSION_SWEEP},
                      [Step(["--sweep", "sweep.txt", "--jobs", "1", "--out", "table.csv"]),
                       Step(["--sweep", "sweep.txt", "--run", "9"])]))
    return cases


def corpus(root, scripts, sweeps, base_seed=0):
    return (file_cases(root) + fixed_cases()
            + [random_script_case(base_seed + i) for i in range(scripts)]
            + [random_sweep_case(base_seed + i) for i in range(sweeps)])
