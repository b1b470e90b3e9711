"""Scripts and commands played through the module, as the program plays them."""

import glob
import os

import pytest

import vivorazuv
from conftest import FIXTURES


@pytest.mark.parametrize("script", sorted(glob.glob(os.path.join(FIXTURES, "*.txt"))),
                         ids=os.path.basename)
def test_fixture_played_prints_what_the_program_prints(script):
    with open(script, encoding="utf-8") as file:
        text = file.read()
    with open(script[:-len(".txt")] + ".expected", "rb") as file:
        expected = file.read()
    assert vivorazuv.Simulation().play(text).encode() == expected


# Each call, the script's line for it, and the world that both should leave.
ACTIONS = [
    ("click", (150, 120), "click 150 120"),
    ("mouse", (-40, 9000), "mouse -40 9000"),
    ("slider", ("SB_TranspKost3", 9), "slider SB_TranspKost3 9"),
    ("slider", ("SB_AnzGelb", 70), "slider SB_AnzGelb 70"),
    ("check", ("CB_moveMarkt", True), "check CB_moveMarkt 1"),
    ("press", ("Button2",), "press Button2"),
    ("seed", (4294967295,), "seed 4294967295"),
    ("landscape", (17,), "landscape 17"),
    ("say", ("Ein Markt",), "say Ein Markt"),
    ("say", (), "say"),
    ("wait", (), "wait"),
    ("step", (), "step"),
]


def test_a_command_by_name_does_what_its_line_does():
    by_name, by_script = vivorazuv.Simulation(), vivorazuv.Simulation()
    for method, values, line in ACTIONS:
        assert getattr(by_name, method)(*values) is None
        by_name.frames(3)
        by_script.play(line + "\nframes 3\n")
        assert by_name.dump() == by_script.play("dump"), line


def test_frames_while_paused_run_none_and_step_runs_one():
    sim = vivorazuv.Simulation()
    sim.press("ButtonPause")
    sim.frames(5)
    assert sim.dump().startswith("frame 0\n")
    sim.step()
    assert sim.dump().startswith("frame 1\n")


def test_dump_and_cells_are_the_blocks_their_lines_print():
    sim = vivorazuv.Simulation(seed=5)
    sim.frames(2)
    assert sim.dump() + sim.cells() == sim.play("dump\ncells\n")
    assert sim.cells().startswith("cells 45 77\n")


def test_pictures_written_by_name_are_the_programs(tmp_path, native):
    native("click 300 200\nframes 3 png frame-%d.png\npng end.bmp 2\n")
    ours = tmp_path / "ours"
    ours.mkdir()
    sim = vivorazuv.Simulation()
    sim.click(300, 200)
    sim.frames(3, "png", str(ours / "frame-%d.png"))
    sim.png(ours / "end.bmp", 2)
    for name in ["frame-1.png", "frame-2.png", "frame-3.png", "end.bmp"]:
        assert (ours / name).read_bytes() == (tmp_path / name).read_bytes(), name


def test_a_seed_starts_the_world_as_the_command_line_seed_does(tmp_path):
    import subprocess
    script = tmp_path / "s.txt"
    script.write_text("frames 4\ndump\n")
    done = subprocess.run([os.environ["VIVO_RUN"], "--script", str(script), "--seed", "77"],
                          capture_output=True, check=True)
    sim = vivorazuv.Simulation(seed=77)
    sim.frames(4)
    assert sim.dump().encode() == done.stdout
    assert vivorazuv.Simulation(seed=None).dump() == vivorazuv.Simulation(seed=0).dump()


# A call, its line, and the message the script gives for that line.
BAD = [
    ("slider", ("SB_Foo", 3), "slider SB_Foo 3", "unknown slider 'SB_Foo'"),
    ("slider", ("SB_TRad", "x"), "slider SB_TRad x", "'x' is not a number"),
    ("slider", ("SB_TRad", 2**31), "slider SB_TRad 2147483648", "'2147483648' is out of the 32-bit range"),
    ("slider", ("SB_TRad",), "slider SB_TRad", "expected 'slider NAME V'"),
    ("check", ("CB_Foo", True), "check CB_Foo 1", "unknown check box 'CB_Foo'"),
    ("check", ("CB_Distanz", 2), "check CB_Distanz 2", "check takes 0 or 1, not '2'"),
    ("press", ("Pause",), "press Pause", "unknown button 'Pause'"),
    ("press", (), "press", "expected 'press NAME'"),
    ("frames", (-1,), "frames -1", "frames takes a count of 0 or more, not -1"),
    ("frames", (2, "gif", "x"), "frames 2 gif x", "expected 'frames N [png PATTERN]'"),
    ("click", (769, 0), "click 769 0", "click 769 0 lies outside the image (0..768, 0..449)"),
    ("mouse", (1, 2, 3), "mouse 1 2 3", "expected 'mouse X Y'"),
    ("seed", (-1,), "seed -1", "'-1' is not an unsigned number"),
    ("landscape", (2**32,), "landscape 4294967296", "'4294967296' is out of the unsigned 32-bit range"),
    ("png", ("a.gif",), "png a.gif", "unknown picture suffix '.gif' (.png, .jpg, .bmp)"),
    ("png", ("a.png", 5), "png a.png 5", "expected 'png FILE [SCALE]' with a SCALE of 1 to 4, not '5'"),
    ("dump", (1,), "dump 1", "expected 'dump'"),
]


@pytest.mark.parametrize("method,values,line,message", BAD, ids=[b[2] for b in BAD])
def test_bad_names_and_values_raise_the_scripts_message(method, values, line, message):
    sim = vivorazuv.Simulation()
    with pytest.raises(ValueError) as raised:
        getattr(sim, method)(*values)
    assert str(raised.value) == message
    with pytest.raises(ValueError) as raised:
        sim.play("frames 1\n" + line + "\nframes 1\n")
    assert str(raised.value) == "script:2: " + message
    # The line before the bad one ran, nothing after it.
    assert sim.dump().startswith("frame 1\n")


def test_other_mistakes():
    with pytest.raises(ValueError, match="^script:1: unknown command 'jump'$"):
        vivorazuv.Simulation().play("jump 3\n")
    with pytest.raises(ValueError, match="'-1' is not an unsigned number"):
        vivorazuv.Simulation(seed=-1)
    with pytest.raises(TypeError):
        vivorazuv.Simulation().slider("SB_TRad", 3.5)
    with pytest.raises(OSError, match="no-such-folder/a.png"):
        vivorazuv.Simulation().png("no-such-folder/a.png")
    # The name would end at its null byte, and another file would be written.
    with pytest.raises(ValueError, match="null"):
        vivorazuv.Simulation().png("a.png\0.bmp")
