"""The example notebook runs from top to bottom in a fresh Python 3 kernel, headless, and
shows what it says it shows."""

import base64
import os
import pathlib

import nbclient
import nbformat

NOTEBOOK = pathlib.Path(__file__).resolve().parents[2] / "examples" / "sweep.ipynb"


def test_the_example_notebook_runs(tmp_path, monkeypatch):
    # The kernel inherits the environment, the module from the build tree; its plots are
    # drawn by Agg for the notebook, with no display.
    monkeypatch.delenv("DISPLAY", raising=False)
    monkeypatch.delenv("MPLBACKEND", raising=False)
    # The kernel's debugger would warn on standard error of the frozen modules.
    monkeypatch.setenv("PYDEVD_DISABLE_FILE_VALIDATION", "1")
    notebook = nbformat.read(NOTEBOOK, as_version=4)
    nbclient.NotebookClient(
        notebook, kernel_name="python3", timeout=600, resources={"metadata": {"path": str(tmp_path)}}
    ).execute()

    outputs = [output for cell in notebook.cells if cell.cell_type == "code" for output in cell.outputs]
    assert not [output for output in outputs if output.output_type == "error"]
    pictures = [base64.b64decode(output.data["image/png"]) for output in outputs if "image/png" in output.get("data", {})]
    # Two pictures of the simulation as the window shows it, then the two plots.
    assert len(pictures) == 4
    assert all(picture.startswith(b"\x89PNG\r\n\x1a\n") for picture in pictures)
    width, height = (int.from_bytes(pictures[0][16:20], "big"), int.from_bytes(pictures[0][20:24], "big"))
    assert (width, height) == (769, 450)
    # The notebook leaves nothing behind in the folder it runs in.
    assert os.listdir(tmp_path) == []
