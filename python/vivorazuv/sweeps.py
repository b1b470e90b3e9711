"""Sweeps from Python: the table that ``vivorazuv --sweep`` writes, as a pandas DataFrame.

The program plans the sweep and plays its runs; Python only hands the runs out, to
processes of its own or to any ``concurrent.futures.Executor``, and puts their rows
together in the order of the runs.
"""

import concurrent.futures
import csv
import functools
import io
import multiprocessing
import os
import warnings

from . import _sweep

__all__ = ["sweep", "read_sweep_table"]

# How many batches each process takes on average: enough that the last ones are short and
# the processes end together, few enough that handing them out costs nothing worth noting.
_BATCHES_PER_WORKER = 4


def sweep(path_or_text, jobs=None, executor=None):
    """Plays a sweep and returns its table, as ``vivorazuv --sweep`` writes it.

    ``path_or_text`` is the sweep file (a path, or a ``str`` without a line end) or the
    sweep itself (a ``str`` with one, named ``sweep`` in messages). Each run plays in a
    process of its own pool, at most ``jobs`` at once, by default as many as ``--jobs``
    would use; or on ``executor``, any ``concurrent.futures.Executor`` such as a Dask
    client's ``get_executor()``, which then says how many runs play at once (``jobs``, if
    given, only sizes the batches of runs handed to it). The files a run writes are named
    as ``--sweep`` names them, a relative name in the folder ``sweep()`` is called in,
    whatever folder the process that plays the run is in. A process other than the
    caller's keeps the memory that runs free, for its next runs.

    Returns a DataFrame with the table's columns in its order and its rows in the order of
    the runs (see ``read_sweep_table``). A failed run has its one row with the first line
    of its error in ``error``, the others go on, and a ``RuntimeWarning`` says which run
    failed and why. A bad sweep raises ``ValueError`` with the program's message.
    """
    text, name, played = _read_sweep(path_or_text)
    plan = _sweep.PlannedSweep(text, name)
    if executor is None:
        jobs = _checked_jobs(jobs)
    elif jobs is not None and (isinstance(jobs, bool) or not isinstance(jobs, int) or jobs < 1):
        raise ValueError(f"jobs takes a count of 1 or more, not {jobs!r}")
    batches = _batches(plan.run_count, jobs or _sweep.processor_count())
    task = functools.partial(_play_runs, text, name, played, os.fsencode(os.getcwd()), os.getpid())
    if executor is None:
        with _own_processes(min(jobs, len(batches))) as pool:
            played_runs = _play_batches(pool, task, plan, batches)
    else:
        played_runs = _play_batches(executor, task, plan, batches)
    for k, (_, error) in enumerate(played_runs, start=1):
        if error:
            warnings.warn(f"run {k} failed: {error}", RuntimeWarning, stacklevel=2)
    table = plan.header + b"".join(rows for rows, _ in played_runs)
    return read_sweep_table(io.BytesIO(table))


def read_sweep_table(source):
    """Reads a table that ``vivorazuv --sweep``, ``--run K`` or ``--merge`` wrote (a path or
    a binary file) into the DataFrame that ``sweep()`` returns: ``run`` and the sliders as
    ``int64``, ``seed`` and the whole-number figures as ``Int64`` (``<NA>`` where they do
    not hold), the other figures as ``float64`` (NaN), ``error`` as ``string`` (``<NA>`` in
    the rows of runs that succeeded)."""
    import pandas

    if hasattr(source, "read"):
        data = source.read()
    else:
        with open(source, "rb") as file:
            data = file.read()
    header = next(csv.reader([data.split(b"\n", 1)[0].decode("utf-8")]), [])
    decimals = dict(_sweep.figure_decimals())
    kinds = {"run": "int64", "seed": "Int64", "error": "string"}
    for figure, places in decimals.items():
        kinds[figure] = "Int64" if places == 0 else "float64"
    dtypes = {column: kinds.get(column, "int64") for column in header}
    empty_is_missing = {column: [""] for column, dtype in dtypes.items() if dtype != "int64"}
    return pandas.read_csv(
        io.BytesIO(data), dtype=dtypes, keep_default_na=False, na_values=empty_is_missing
    )


def _read_sweep(path_or_text):
    """The sweep's bytes, the name its messages give it, and the file none of its runs may
    write over (empty for a text)."""
    if isinstance(path_or_text, str) and "\n" in path_or_text:
        return path_or_text.encode("utf-8"), b"sweep", b""
    path = os.fsencode(path_or_text)
    # As the program reads it: no further than a sweep may be long, so that a device that
    # never ends is a bad sweep at once rather than a full memory.
    with open(path, "rb") as file:
        text = file.read(_sweep.max_sweep_bytes + 1)
    return text, path, os.path.abspath(path)


def _checked_jobs(jobs):
    most = _sweep.most_jobs()
    if jobs is None:
        return _sweep.processor_count()
    if isinstance(jobs, bool) or not isinstance(jobs, int) or not 1 <= jobs <= most:
        raise ValueError(f"jobs takes a count from 1 to {most}, not {jobs!r}")
    return jobs


def _batches(count, workers):
    """Runs 1 … count in batches (first, last), each a share of what is left, the last
    ones of a run each, so that whoever takes a batch late finishes with the others."""
    batches = []
    first = 1
    while first <= count:
        size = max(1, (count - first + 1) // (_BATCHES_PER_WORKER * workers))
        batches.append((first, first + size - 1))
        first += size
    return batches


def _own_processes(workers):
    # Forked, the processes start in milliseconds with the module loaded already; they run
    # nothing but the runs, so what the parent's other threads held at the fork is not used.
    return concurrent.futures.ProcessPoolExecutor(
        max_workers=max(1, workers), mp_context=multiprocessing.get_context("fork")
    )


def _play_batches(executor, task, plan, batches):
    """Every run's (rows, error), in the order of the runs. A batch whose task raised, as
    when its process died, has failed in each of its runs with what was raised."""
    futures = [executor.submit(task, first, last) for first, last in batches]
    played_runs = []
    try:
        for (first, last), future in zip(batches, futures):
            try:
                runs = future.result()
            except Exception as error:
                message = (str(error).splitlines() or [type(error).__name__])[0]
                runs = [(plan.failed_row(k, message.encode("utf-8")), message.encode("utf-8"))
                        for k in range(first, last + 1)]
            played_runs.extend(runs)
    except BaseException:
        for future in futures:
            future.cancel()
        raise
    return [(rows, error.decode("utf-8", "replace")) for rows, error in played_runs]


@functools.cache
def _keep_freed_memory():
    # A run's pictures and cells are megabytes; where the allocator gives them back to the
    # system, as it does in a process with numpy, the next run faults them in anew, which
    # costs some 20 ms a run, as much as 200 frames.
    _sweep.keep_freed_memory()


@functools.lru_cache(maxsize=4)
def _planned(text, name):
    return _sweep.PlannedSweep(text, name)


def _play_runs(text, name, played, folder, caller, first, last):
    """Runs first … last of the sweep, in whatever process this is. The process keeps the
    sweep planned for its next batch and, unless it is the caller's, the memory that the
    runs free for the next runs."""
    if os.getpid() != caller:
        _keep_freed_memory()
    try:
        here = os.path.samefile(os.getcwd(), folder)
    except OSError:
        here = False
    return _planned(text, name).play(first, last, played, b"" if here else folder)
