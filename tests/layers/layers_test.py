"""The layer check's own tests: small source trees with a planted fault, and ones without.

    /usr/bin/python3 layers_test.py
"""

import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing of ours in the source tree
sys.path.insert(0, HERE)
import layers  # noqa: E402


def problems_of(files):
    """What the check finds in a tree of FILES, {path: text}."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as file:
                file.write(text)
        return layers.problems(root)


# The window code as it should be: the main window on top, the companion window and the
# player below it, each with its own header.
LAYERED = {
    "ui/main_window.h": '#include "simulation.h"\n#include <QWidget>\n',
    "ui/main_window.cpp": '#include "main_window.h"\n#include "observe_window.h"\n#include "session_player.h"\n',
    "ui/observe_window.h": '#include "simulation_listener.h"\n',
    "ui/observe_window.cpp": '#include "observe_window.h"\n#include "frame_pace.h"\n',
    "ui/session_player.h": "#include <QString>\n",
    "ui/session_player.cpp": '#include "session_player.h"\n#include "frame_pace.h"\n',
    "ui/frame_pace.h": "#include <QObject>\n",
    "ui/frame_pace.cpp": '#include "frame_pace.h"\n',
    "app/window_program.cpp": '#include "main_window.h"\n',
    "core/simulation.h": '#include "world.h"\n#include <vector>\n',
    "core/simulation_listener.h": "#include <cstddef>\n",
    "model/world.h": "#include <queue>\n#include <cstdint>\n",
}


class Layers(unittest.TestCase):
    def test_layered_tree_passes(self):
        self.assertEqual(problems_of(LAYERED), [])

    def test_circles(self):
        cases = [
            # what is planted, the files changed, the circle found
            ("a .cpp includes the header of the one that includes its own",
             {"ui/session_player.cpp": '#include "session_player.h"\n#include "main_window.h"\n'},
             "main_window -> session_player -> main_window"),
            ("header to header, below the main window",
             {"ui/frame_pace.h": '#include "observe_window.h"\n',
              "ui/observe_window.h": '#include "frame_pace.h"\n'},
             "frame_pace -> observe_window -> frame_pace"),
            ("three nodes round, through a header and two .cpp files",
             {"ui/observe_window.h": '#include "session_player.h"\n',
              "ui/observe_window.cpp": '#include "observe_window.h"\n',
              "ui/frame_pace.cpp": '#  include "observe_window.h"\n'},
             "frame_pace -> observe_window -> session_player -> frame_pace"),
        ]
        for what, changed, ring in cases:
            with self.subTest(what):
                found = problems_of({**LAYERED, **changed})
                self.assertIn(f"ui/ includes in a circle: {ring}", found)

    def test_no_circle(self):
        cases = [
            ("a .cpp includes its own header", {"ui/frame_pace.cpp": '#include "frame_pace.h"\n'}),
            ("two include one header", {"ui/main_window.cpp": '#include "frame_pace.h"\n#include "observe_window.h"\n'
                                                              '#include "session_player.h"\n'}),
            # The model's world is no file of the window code, whoever includes it.
            ("a header of that name outside ui/", {"ui/world.cpp": '#include "frame_pace.h"\n',
                                                   "ui/frame_pace.cpp": '#include "world.h"\n'}),
            ("a system header", {"ui/frame_pace.cpp": "#include <frame_pace.h>\n",
                                 "ui/frame_pace.h": "#include <QObject>\n"}),
        ]
        for what, changed in cases:
            with self.subTest(what):
                self.assertEqual(problems_of({**LAYERED, **changed}), [])

    def test_who_includes_the_main_window(self):
        cases = [
            # the file, allowed
            ("ui/screen_zoom.cpp", False),
            ("app/run_program.cpp", False),
            ("core/simulation.cpp", False),
            ("app/window_program.cpp", True),
            ("ui/main_window.cpp", True),
            ("tests/ui/view_test.cpp", True),
            ("bench/window_fps.cpp", True),
        ]
        for path, allowed in cases:
            with self.subTest(path):
                found = problems_of({**LAYERED, path: '#include "main_window.h"\n'})
                told = f"{path} includes main_window.h, which only the main window and its program may"
                self.assertEqual(told in found, not allowed, found)

    def test_qt_below_the_windows(self):
        cases = [
            # the file, its include, whether that is Qt
            ("core/simulation.h", "<QString>", True),
            ("model/reference/next_markt.cpp", "<QtCore/QList>", True),
            ("output/picture_writer.cpp", "<qglobal.h>", True),
            ("script/script_runner.cpp", "<QImage>", True),
            ("sweep/run_pool.cpp", "<QThread>", True),
            ("model/world.h", "<queue>", False),
            ("core/controls.h", '"QtStyleName.h"', False),
            ("ui/frame_pace.h", "<QObject>", False),
            ("app/window_program.cpp", "<QApplication>", False),
        ]
        for path, include, qt in cases:
            with self.subTest(f"{path}: {include}"):
                found = problems_of({**LAYERED, path: f"#include {include}\n"})
                folder = path.split("/")[0]
                told = f"{path} includes {include}: {folder}/ is free of Qt"
                self.assertEqual(told in found, qt, found)


if __name__ == "__main__":
    unittest.main(verbosity=2)
