"""The differential check's own tests: what counts as the same output, and that a planted
difference in a real run is found.

    /usr/bin/python3 compare_test.py PROGRAM SCRATCH
"""

import os
import shutil
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing of ours in the source tree
sys.path.insert(0, HERE)
import corpus  # noqa: E402
import differential  # noqa: E402
import outputs  # noqa: E402

PROGRAM = SCRATCH = ""


def convert(*args):
    subprocess.run(["convert", *args], check=True)


class Pictures(unittest.TestCase):
    """Pictures agree by their pixels, JPEG ones within the encoder's rounding."""

    def setUp(self):
        self.dir = os.path.join(SCRATCH, "pictures")
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(self.dir)
        # A picture with edges and flat fields, as the program's are: rings of colour.
        self.source = self.path("source.png")
        convert("-size", "96x64", "xc:yellow", "-fill", "green", "-draw", "circle 40,30 40,10",
                "-fill", "white", "-draw", "circle 40,30 40,20", "-fill", "red", "-draw", "circle 40,30 40,27",
                "-type", "TrueColor", self.source)

    def path(self, name):
        return os.path.join(self.dir, name)

    def encoded(self, name, *options, pixel=None):
        """The source written as NAME, with one pixel (x, y) painted black if asked."""
        draw = ["-fill", "black", "-draw", f"point {pixel[0]},{pixel[1]}"] if pixel else []
        convert(self.source, *draw, *options, self.path(name))
        return self.path(name)

    def test_pictures(self):
        cases = [
            # old, new, agree, what the report says
            (("a.png", "-quality", "00"), ("b.png", "-quality", "95"), True, ""),
            (("a.png",), ("b.png", "-strip"), True, ""),
            (("a.bmp", "-compress", "none"), ("b.bmp", "-define", "bmp:format=bmp3"), True, ""),
            (("a.png",), ("b.png", (7, 5)), False, "1 pixels differ by more than 0"),
            (("a.bmp",), ("b.bmp", (95, 63)), False, "the first at (95, 63)"),
            (("a.jpg", "-quality", "75", "-define", "jpeg:dct-method=islow"),
             ("b.jpg", "-quality", "75", "-define", "jpeg:dct-method=float"), True, ""),
            (("a.jpg", "-quality", "75", "-define", "jpeg:dct-method=islow"),
             ("b.jpg", "-quality", "75", "-define", "jpeg:dct-method=fast"), True, ""),
            (("a.jpg", "-quality", "75"), ("b.jpg", "-quality", "75", (60, 30)), False, "differ by more than"),
            (("a.png",), ("b.png", "-resize", "97x64!"), False, "size 96x64 against 97x64"),
            (("a.png",), ("b.bmp",), False, "a PNG against a BMP"),
        ]
        for old, new, agree, said in cases:
            with self.subTest(old=old, new=new):
                paths = []
                for name, *rest in (old, new):
                    pixel = rest.pop() if rest and isinstance(rest[-1], tuple) else None
                    paths.append(self.encoded(name, *rest, pixel=pixel))
                what = outputs.compare_files(*paths)
                self.assertEqual(what is None, agree, what)
                if not agree:
                    self.assertIn(said, what)

    def test_a_picture_that_does_not_decode_differs(self):
        a = self.encoded("a.png")
        with open(a, "rb") as f:
            whole = f.read()
        b = self.path("b.png")
        with open(b, "wb") as f:
            f.write(whole[: len(whole) // 2])
        self.assertIn("the new picture does not decode", outputs.compare_files(a, b))


class Texts(unittest.TestCase):
    def test_first_line_difference(self):
        cases = [
            (b"a\nb\nc\n", b"a\nB\nc\n", "line 2: b'b' against b'B'"),
            (b"a\nb\n", b"a\n", "the new one ends after line 1 of 2"),
            (b"a", b"a\nb", "the old one ends after line 1 of 2"),
            (b"a", b"a\n", "the old one ends without a line break"),
            (b"a\n", b"", "the new one ends after line 0 of 1"),
            (b"x\n" + b"L" * 50 + b"=1 M=2\n", b"x\n" + b"L" * 50 + b"=5 M=2\n",
             "line 2, from byte 12: b'" + "L" * 39 + "=1 M=2' against b'" + "L" * 39 + "=5 M=2'"),
        ]
        for old, new, said in cases:
            with self.subTest(old=old, new=new):
                self.assertEqual(outputs.first_line_difference(old, new), said)

    def test_sweep_progress(self):
        one = b"vivorazuv: run 1 done (1 of 2) in 0.13 s\nvivorazuv: run 2 failed: x.txt:3: fly\n"
        cases = [
            # old, new, parallel, agree
            (one, one.replace(b"0.13", b"12.50"), False, True),
            (one, b"vivorazuv: run 2 failed: x.txt:3: fly\nvivorazuv: run 1 done (2 of 2) in 0.20 s\n", True, True),
            (one, b"vivorazuv: run 2 failed: x.txt:3: fly\nvivorazuv: run 1 done (2 of 2) in 0.20 s\n", False, False),
            (one, one.replace(b"run 1 done", b"run 3 done"), True, False),
            (one, one.replace(b"(1 of 2)", b"(1 of 3)"), True, False),
            (one, one.replace(b"fly", b"flies"), True, False),
            (b"usage\n" + one, one + b"usage\n", True, False),
            (b"vivorazuv: run 1 done (1 of 2) in 0.1 seconds\n", b"vivorazuv: run 1 done (1 of 2) in 0.2 seconds\n",
             False, False),
        ]
        for old, new, parallel, agree in cases:
            with self.subTest(old=old, new=new, parallel=parallel):
                self.assertEqual(outputs.shown_stderr(old, parallel) == outputs.shown_stderr(new, parallel), agree)

    def test_which_sweeps_run_at_once(self):
        cases = [
            (["--sweep", "s.txt"], True),
            (["--sweep", "s.txt", "--jobs", "4", "--out", "t.csv"], True),
            (["--sweep", "s.txt", "--jobs", "1"], False),
            (["--sweep", "s.txt", "--run", "2"], False),
            (["--sweep", "s.txt", "--list"], False),
            (["--sweep", "s.txt", "--merge", "a.csv", "b.csv"], False),
            (["--script", "--jobs"], False),
        ]
        for args, parallel in cases:
            with self.subTest(args=args):
                self.assertEqual(differential.is_parallel_sweep(args), parallel)


class Corpus(unittest.TestCase):
    def test_a_seed_gives_its_case_again(self):
        for make in (corpus.random_script_case, corpus.random_sweep_case):
            with self.subTest(make=make.__name__):
                self.assertEqual(make(17), make(17))
                self.assertNotEqual(make(17).files, make(18).files)

    def test_the_drawn_generator_is_splitmix64(self):
        # The first outputs for seed 0 and seed 1234567 of the reference splitmix64.
        self.assertEqual(corpus.Draws(0).next(), 0xE220A8397B1DCDAF)
        d = corpus.Draws(1234567)
        self.assertEqual([d.next() for _ in range(3)],
                         [6457827717110365317, 3203168211198807973, 9817491932198370423])

    def test_drawn_scripts_reach_every_command(self):
        words = set()
        for seed in range(300):
            text = corpus.random_script_case(seed).files.get("run.txt", b"")
            words.update(line.split()[0] for line in text.decode("utf-8", "replace").splitlines() if line.split())
        for word in ("frames", "mouse", "click", "slider", "check", "press", "dump", "cells", "png", "stats",
                     "series", "step", "seed"):
            self.assertIn(word, words)


class RealRuns(unittest.TestCase):
    """The program against itself, and against itself with a difference planted."""

    def run_check(self, new, *only):
        return subprocess.run([sys.executable, os.path.join(HERE, "differential.py"), "--old", PROGRAM, "--new", new,
                               "--scratch", os.path.join(SCRATCH, "real"), "--jobs", "2", "--only", *only],
                              capture_output=True, text=True)

    def planted(self, name, after):
        """A program that runs the real one, then does AFTER in its folder."""
        path = os.path.join(SCRATCH, name)
        with open(path, "w") as f:
            f.write(f'#!/bin/sh\n"{PROGRAM}" "$@"\nstatus=$?\n{after}\nexit $status\n')
        os.chmod(path, 0o755)
        return path

    def test_itself_agrees(self):
        run = self.run_check(PROGRAM, "lesson-one-market", "cli-help", "script-0", "sweep-1")
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertIn("4 cases, no difference", run.stdout)

    def test_a_planted_difference_is_found(self):
        cases = [
            ("one pixel of the picture", "convert rings.png -fill black -draw 'point 100,200' rings.png",
             "lesson-one-market", ("rings.png: 1 pixels differ by more than 0", "the first at (100, 200)")),
            ("a file more", "touch extra.txt", "lesson-one-market", ("extra.txt: written by the new build only",)),
            ("standard error", "echo warning >&2", "cli-version", ("standard error, the old one ends after line 0 of 1",)),
            ("the exit status", "exit 3", "cli-version", ("exit status 0 against 3",)),
        ]
        for what, after, case, said in cases:
            with self.subTest(what=what):
                run = self.run_check(self.planted("planted", after), case)
                self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
                for part in said:
                    self.assertIn(part, run.stdout)
                self.assertIn(f"case {case}", run.stdout)


if __name__ == "__main__":
    PROGRAM, SCRATCH = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(SCRATCH, exist_ok=True)
    unittest.main(argv=sys.argv[:1])
