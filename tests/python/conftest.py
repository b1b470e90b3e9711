"""What the module's tests share: the native program to compare with, and running it."""

import os
import subprocess

import pytest

FIXTURES = os.environ.get("VIVO_FIXTURES", os.path.join(os.path.dirname(__file__), "..", "fixtures"))


def run_native(script, folder):
    """What vivorazuv-run --script prints of SCRIPT, played in FOLDER."""
    path = os.path.join(folder, "native.txt")
    with open(path, "w", encoding="utf-8") as file:
        file.write(script)
    done = subprocess.run([os.environ["VIVO_RUN"], "--script", path], cwd=folder,
                          capture_output=True, check=True)
    return done.stdout


@pytest.fixture
def native(tmp_path):
    return lambda script: run_native(script, str(tmp_path))
