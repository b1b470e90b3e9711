"""What the module shows of a simulation: the land use, the picture, the figures."""

import os
import sys

import numpy
import pytest

import vivorazuv
from png_pixels import read_png

SETUP = "click 150 120\nclick 600 380\nslider SB_TranspKost3 9\nframes 30\ncheck CB_Distanz 1\nframes 1\n"


def grid_of_dump(dump):
    """The dump's land use as numbers: A, B, C as 0, 1, 2, a plot without a product as 99."""
    lines = dump.splitlines()
    at = next(i for i, line in enumerate(lines) if line.startswith("grid "))
    rows, cols = map(int, lines[at].split()[1:])
    code = {"A": 0, "B": 1, "C": 2, ".": 99}
    return numpy.array([[code[c] for c in line] for line in lines[at + 1:at + 1 + rows]])


def test_grid_is_the_dumps_land_use_read_in_place():
    sim = vivorazuv.Simulation()
    grid = sim.grid
    assert grid.shape == (45, 77) and grid.dtype == numpy.int32
    assert not grid.flags.writeable and not grid.flags.owndata
    for script in [SETUP, "slider SB_AnzGelb 80\nframes 2\n", "landscape 9\nframes 5\n"]:
        sim.play(script)
        # The view taken first follows the world, new landscapes included.
        assert (grid == grid_of_dump(sim.dump())).all()
    with pytest.raises(ValueError):
        grid[0, 0] = 1


def test_views_keep_their_simulation_alive():
    sim = vivorazuv.Simulation(seed=2)
    sim.frames(3)
    expected_grid, expected_picture = sim.grid.copy(), sim.picture().copy()
    grid, picture = sim.grid, sim.picture()
    del sim
    assert (grid == expected_grid).all() and (picture == expected_picture).all()


@pytest.mark.parametrize("view", ["", "check CB_Distanz 1\nframes 1\n", "check CB_Lagerente 1\nframes 1\n"])
def test_picture_is_the_programs_png(tmp_path, native, view):
    native(SETUP + view + "png shown.png\n")
    width, height, rows = read_png((tmp_path / "shown.png").read_bytes())
    expected = numpy.frombuffer(b"".join(rows), dtype=numpy.uint8).reshape(height, width, 3)
    sim = vivorazuv.Simulation()
    sim.play(SETUP + view)
    picture = sim.picture()
    assert picture.shape == (450, 769, 3) and picture.dtype == numpy.uint8
    assert not picture.flags.writeable and not picture.flags.owndata
    assert (picture == expected).all()
    assert sim._repr_png_() == (tmp_path / "shown.png").read_bytes()


def test_stats_are_the_stats_line_with_none_where_a_figure_does_not_hold():
    sim = vivorazuv.Simulation()
    before = sim.stats()
    assert [k for k, v in before.items() if v is not None] == ["frame", "a", "b", "c", "empty"]
    sim.play(SETUP)
    stats = sim.stats()
    line = sim.play("stats").split()
    assert line[0] == "stats" and list(stats) == line[1::2]
    for name, printed in zip(line[1::2], line[2::2]):
        decimals = len(printed.partition(".")[2])
        assert (round(stats[name], decimals) if decimals else round(stats[name])) == float(printed), name
    grid = sim.grid
    assert [stats[k] for k in "abc"] == [int((grid == p).sum()) for p in range(3)]
    assert stats["empty"] == int((grid == 99).sum())
    sim.press("B_delMarkt")
    sim.frames(1)
    no_market = sim.stats()
    assert no_market["dist_a"] is None and no_market["rent"] is None and no_market["frame"] == 32


def test_series_is_every_frame_as_a_series_file_writes_it(tmp_path):
    pandas = pytest.importorskip("pandas")
    sim = vivorazuv.Simulation()
    sim.frames(4)
    sim.play("series %s\nframes 6\nseries off\n" % (tmp_path / "course.csv"))
    sim.click(100, 100)
    sim.frames(2)
    table = sim.series
    assert isinstance(table, pandas.DataFrame)
    assert list(table["frame"]) == list(range(1, 13))
    written = pandas.read_csv(tmp_path / "course.csv")
    assert table.iloc[4:10].reset_index(drop=True).equals(written)


def test_series_without_pandas_is_a_dict_of_columns(monkeypatch):
    monkeypatch.setitem(sys.modules, "pandas", None)
    sim = vivorazuv.Simulation()
    sim.press("B_delMarkt")
    sim.frames(2)
    columns = sim.series
    assert columns["frame"] == [1, 2] and columns["dist_a"] == [None, None]
    assert columns["a"] == [sim.stats()["a"]] * 2


def test_a_simulation_that_does_not_measure_says_so():
    sim = vivorazuv.Simulation(measure=False)
    sim.frames(2)
    assert not sim.measures
    for ask in [sim.stats, lambda: sim.series]:
        with pytest.raises(ValueError, match="measure=True"):
            ask()
    assert sim.play("stats").startswith("stats frame 2 ")
