"""What two runs of a case must share, and how two outputs are told apart.

Standard output and every file that is not a picture must agree byte for byte. PNG and
BMP pictures must agree pixel for pixel, whatever their encoding; JPEG pictures within
JPEG_TOLERANCE in every channel of every pixel. Standard error agrees byte for byte but
for what a sweep's progress says about time and about the order in which its runs end.
"""

import re
import subprocess

# Two encoders at the same quality (75) and subsampling (4:2:0) differ in how they round
# the colour conversion, the subsampling and the transform. On the program's pictures at
# scales 1 to 3, in all three views, the float transform against the integer one gave at
# most 29 apart in a channel, and ImageMagick's writer against the program's (the same
# libjpeg-turbo) at most 33; one pixel painted black moved its block by 75 to 255. What
# the bound lets pass the PNG and BMP of the same picture catch exactly.
JPEG_TOLERANCE = 40

DONE = re.compile(rb"^(vivorazuv: run \d+ done \()(\d+)( of \d+\) in )[0-9.]+( s)$")
PROGRESS = re.compile(rb"^vivorazuv: run \d+ (done|failed)")


def shown_stderr(stderr, parallel):
    """A sweep's progress without its times; in a sweep of several jobs at once, the runs
    end in any order, so there its lines about runs are put in order where they stand."""
    lines = []
    for line in stderr.split(b"\n"):
        m = DONE.match(line)
        if m:
            line = m.group(1) + (b"_" if parallel else m.group(2)) + m.group(3) + b"_" + m.group(4)
        lines.append(line)
    if parallel:
        slots = [i for i, line in enumerate(lines) if PROGRESS.match(line)]
        for i, line in zip(slots, sorted(lines[i] for i in slots)):
            lines[i] = line
    return b"\n".join(lines)


def picture_kind(data):
    if data.startswith(b"\x89PNG\r\n\x1a\n"):
        return "PNG"
    if data.startswith(b"BM"):
        return "BMP"
    if data.startswith(b"\xff\xd8\xff"):
        return "JPEG"
    return None


def pixels(path):
    """(width, height, RGBA bytes) as ImageMagick decodes the picture, or an error's text."""
    run = subprocess.run(["convert", path, "-print", "%w %h\\n", "-depth", "8", "rgba:-"],
                         capture_output=True)
    if run.returncode != 0:
        return None, run.stderr.decode("utf-8", "replace").strip()
    size, _, data = run.stdout.partition(b"\n")
    w, h = map(int, size.split())
    return (w, h, data), ""


def compare_pictures(old_path, new_path, tolerance):
    """None when the pictures agree, else what differs."""
    old, error = pixels(old_path)
    if old is None:
        return f"the old picture does not decode: {error}"
    new, error = pixels(new_path)
    if new is None:
        return f"the new picture does not decode: {error}"
    if old[:2] != new[:2]:
        return f"size {old[0]}x{old[1]} against {new[0]}x{new[1]}"
    w, a, b = old[0], old[2], new[2]
    worst, first, count = 0, None, 0
    row = 4 * w
    for start in range(0, len(a), row):
        if a[start:start + row] == b[start:start + row]:
            continue  # most rows agree whole, and looking at each pixel takes long
        for i in range(start, start + row, 4):
            p, q = a[i:i + 4], b[i:i + 4]
            if p != q:
                d = max(abs(x - y) for x, y in zip(p, q))
                worst = max(worst, d)
                if d > tolerance:
                    count += 1
                    if first is None:
                        first = (i // 4 % w, i // 4 // w, tuple(p), tuple(q))
    if first is None:
        return None
    x, y, p, q = first
    return (f"{count} pixels differ by more than {tolerance}, at most {worst}; "
            f"the first at ({x}, {y}): RGBA {p} against {q}")


def first_line_difference(old, new):
    def lines(data):
        split = data.split(b"\n")
        return split[:-1] if split[-1] == b"" else split
    a, b = lines(old), lines(new)
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            # A dump's line is long: shown from a little before the first byte that differs.
            column = next((k for k, (p, q) in enumerate(zip(x, y)) if p != q), min(len(x), len(y)))
            start = max(0, column - 40)
            where = f"line {i + 1}" + (f", from byte {start + 1}" if start else "")
            return f"{where}: {x[start:start + 100]!r} against {y[start:start + 100]!r}"
    if len(a) == len(b):
        return "the old one ends without a line break" if new.endswith(b"\n") else "the new one ends without one"
    shorter = "the new" if len(b) < len(a) else "the old"
    return f"{shorter} one ends after line {min(len(a), len(b))} of {max(len(a), len(b))}"


def compare_files(old_path, new_path):
    """None when the two files agree, else what differs."""
    with open(old_path, "rb") as f:
        a = f.read()
    with open(new_path, "rb") as f:
        b = f.read()
    if a == b:
        return None
    kind, other = picture_kind(a), picture_kind(b)
    if kind is not None and kind == other:
        return compare_pictures(old_path, new_path, JPEG_TOLERANCE if kind == "JPEG" else 0)
    if kind != other:
        return f"a {kind or 'file that is no picture'} against a {other or 'file that is no picture'}"
    return first_line_difference(a, b)
