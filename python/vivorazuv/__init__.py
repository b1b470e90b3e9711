"""VivoRazuv's simulation of land use around markets, for notebooks and scripts.

    import vivorazuv
    sim = vivorazuv.Simulation(seed=3)
    sim.click(150, 120)
    sim.frames(200)
    print(sim.stats()["rings"])
"""

import io
import os
import tempfile

from ._vivorazuv import Simulation as _Simulation
from .sweeps import read_sweep_table, sweep


class Simulation(_Simulation):
    __doc__ = _Simulation.__doc__

    @property
    def series(self):
        """The figures of every frame so far, a row a frame as `series` writes them: a pandas
        DataFrame, or without pandas a dict of columns (None where a figure does not hold)."""
        csv = self._course()
        try:
            import pandas
        except ImportError:
            return _columns(csv)
        return pandas.read_csv(io.StringIO(csv))

    def _repr_png_(self):
        """The picture as `png` writes it, for a notebook to show."""
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "picture.png")
            self.png(path)
            with open(path, "rb") as file:
                return file.read()


def _columns(csv):
    lines = csv.splitlines()
    names = lines[0].split(",")
    columns = {name: [] for name in names}
    for line in lines[1:]:
        for name, field in zip(names, line.split(",")):
            columns[name].append(_number(field))
    return columns


def _number(field):
    if field == "":
        return None
    try:
        return int(field)
    except ValueError:
        return float(field)


__all__ = ["Simulation", "read_sweep_table", "sweep"]
