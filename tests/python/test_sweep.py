"""sweep() against the program's own --sweep: the same table, the same failures, the same
messages, whether the runs play in its own processes or on an executor."""

import concurrent.futures
import os
import subprocess

import distributed
import pandas
import pandas.testing
import pytest

import vivorazuv

PROGRAM = os.environ["VIVO_RUN"]

# Two sliders and three seeds, a row every 4 frames and one at the end (frame 10), a
# market placed and moved to: 2 × 2 × 3 runs, whose figures all hold from the first frame.
SWEEP = """\
# transport cost and yield of white
range SB_TranspKost3 2 10 8
vary SB_AnbauErtr3 20 40
seeds 5 7
measure every 4

click 150 120
frames 3
mouse 400 300
frames 7
"""


def native_sweep(path, cwd, *options):
    """The table --sweep writes (None where it writes none), its exit status and its
    standard error."""
    done = subprocess.run(
        [PROGRAM, "--sweep", path, "--out", "native.csv", *options],
        cwd=cwd, capture_output=True, text=True,
    )
    table = cwd / "native.csv"
    return (table if table.exists() else None), done.returncode, done.stderr


@pytest.fixture
def sweep_file(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    (tmp_path / "white.txt").write_text(SWEEP)
    return tmp_path / "white.txt"


def check_same_table(table, native):
    pandas.testing.assert_frame_equal(table, vivorazuv.read_sweep_table(native), check_exact=True)
    # The table as a plain reading of the CSV sees it: the dtypes lose nothing.
    plain = pandas.read_csv(native)
    assert list(table.columns) == list(plain.columns)
    for column in plain.columns:
        ours = table[column].astype(object).where(table[column].notna(), None).tolist()
        theirs = plain[column].astype(object).where(plain[column].notna(), None).tolist()
        assert ours == theirs, column


@pytest.mark.parametrize("jobs", [1, 4])
def test_the_table_is_that_of_the_program(sweep_file, jobs):
    native, status, _ = native_sweep(sweep_file, sweep_file.parent, "--jobs", str(jobs))
    assert status == 0
    table = vivorazuv.sweep(sweep_file, jobs=jobs)
    check_same_table(table, native)
    assert len(table) == 12 * 3
    assert table["run"].tolist() == [k for k in range(1, 13) for _ in range(3)]
    assert table["frame"].tolist() == [4, 8, 10] * 12
    assert table["seed"].tolist()[:9:3] == [5, 6, 7]
    assert table.dtypes["SB_TranspKost3"] == "int64"
    assert table.dtypes["swaps"] == "Int64"
    assert table.dtypes["rings"] == "float64"
    assert table["error"].isna().all()


def test_a_text_is_the_sweep_a_file_would_be(sweep_file):
    by_path = vivorazuv.sweep(str(sweep_file), jobs=2)
    pandas.testing.assert_frame_equal(vivorazuv.sweep(SWEEP, jobs=2), by_path, check_exact=True)


def test_a_dask_cluster_plays_the_same_table(sweep_file):
    native, status, _ = native_sweep(sweep_file, sweep_file.parent)
    assert status == 0
    with distributed.LocalCluster(
        n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None
    ) as cluster, distributed.Client(cluster) as client:
        table = vivorazuv.sweep(sweep_file, executor=client.get_executor())
    check_same_table(table, native)


# Run 1 would write over the sweep file itself, run 2 finds a folder where its picture goes,
# run 3 writes its picture.
FAILING = """\
vary SB_TRad 1 2 3
measure every 2
frames 3
png w.png
"""


def test_failed_runs_are_marked_as_the_program_marks_them(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    sweep_file = tmp_path / "w-1.png"
    sweep_file.write_text(FAILING)
    (tmp_path / "w-2.png").mkdir()
    native, status, stderr = native_sweep(sweep_file.name, tmp_path, "--jobs", "2")
    assert status == 1
    (tmp_path / "w-3.png").unlink()
    with pytest.warns(RuntimeWarning) as caught:
        table = vivorazuv.sweep(sweep_file.name, jobs=2)
    check_same_table(table, native)
    assert [str(w.message) for w in caught] == sorted(
        line.removeprefix("vivorazuv: ") for line in stderr.splitlines() if " failed: " in line
    )
    assert table["run"].tolist() == [1, 2, 3, 3]
    assert table["error"].str.contains("script being played").tolist()[0]
    assert table["error"].notna().tolist() == [True, True, False, False]
    assert table["frame"].isna().tolist() == [True, True, False, False]
    assert (tmp_path / "w-3.png").stat().st_size > 0


class LostWorkers(concurrent.futures.Executor):
    """An executor whose every task is lost, as when its worker dies."""

    def submit(self, fn, *args, **kwargs):
        future = concurrent.futures.Future()
        future.set_exception(RuntimeError("worker lost\nand its traceback"))
        return future


def test_runs_whose_task_was_lost_are_marked_failed(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    with pytest.warns(RuntimeWarning) as caught:
        table = vivorazuv.sweep("seeds 3 5\nvary SB_TRad 7 8\nframes 2\n", executor=LostWorkers())
    assert [str(w.message) for w in caught] == [f"run {k} failed: worker lost" for k in range(1, 7)]
    assert table["run"].tolist() == [1, 2, 3, 4, 5, 6]
    assert table["SB_TRad"].tolist() == [7, 7, 7, 8, 8, 8]
    assert table["seed"].tolist() == [3, 4, 5, 3, 4, 5]
    assert table["error"].tolist() == ["worker lost"] * 6
    assert table.drop(columns=["run", "seed", "SB_TRad", "error"]).isna().all().all()


def test_relative_names_are_written_where_sweep_was_called(tmp_path, monkeypatch):
    elsewhere = tmp_path / "elsewhere"
    elsewhere.mkdir()
    monkeypatch.chdir(tmp_path)
    text = "vary SB_TRad 1 2\nframes 2\npng pictures/end.png\n"
    (tmp_path / "pictures").mkdir()
    with concurrent.futures.ProcessPoolExecutor(2, initializer=os.chdir, initargs=(elsewhere,)) as pool:
        table = vivorazuv.sweep(text, executor=pool)
    assert table["error"].isna().all()
    assert sorted(os.listdir(tmp_path / "pictures")) == ["end-1.png", "end-2.png"]
    assert os.listdir(elsewhere) == []


@pytest.mark.parametrize(
    "text, line",
    [
        ("range SB_TranspKost3 2 10 0\nframes 1\n", 1),
        ("vary SB_Nichts 1 2\nframes 1\n", 1),
        ("seeds 1 10\nframes 1\nslider SB_TRad\n", 3),
        ("frames 1\nmeasure every 5\n", 2),
    ],
)
def test_a_bad_sweep_raises_the_programs_message(tmp_path, monkeypatch, text, line):
    monkeypatch.chdir(tmp_path)
    (tmp_path / "bad.txt").write_text(text)
    native, status, stderr = native_sweep("bad.txt", tmp_path)
    assert (native, status) == (None, 2)
    assert stderr.startswith(f"vivorazuv: bad.txt:{line}: ")
    with pytest.raises(ValueError) as raised:
        vivorazuv.sweep("bad.txt")
    assert str(raised.value) == stderr.removeprefix("vivorazuv: ").rstrip("\n")
    with pytest.raises(ValueError, match=f"^sweep:{line}: "):
        vivorazuv.sweep(text)


@pytest.mark.parametrize("jobs", [0, -1, 2.0, True])
def test_jobs_is_a_count(jobs):
    with pytest.raises(ValueError, match="^jobs takes a count from 1 to "):
        vivorazuv.sweep("frames 1\n", jobs=jobs)
    with pytest.raises(ValueError, match="^jobs takes a count of 1 or more, not "):
        vivorazuv.sweep("frames 1\n", jobs=jobs, executor=LostWorkers())


def test_jobs_of_its_own_are_held_to_the_programs_bound():
    with pytest.raises(ValueError, match="^jobs takes a count from 1 to [0-9]+, not 1000000$"):
        vivorazuv.sweep("frames 1\n", jobs=10**6)


def test_a_missing_file_is_no_sweep(tmp_path):
    with pytest.raises(FileNotFoundError):
        vivorazuv.sweep(tmp_path / "missing.txt")
