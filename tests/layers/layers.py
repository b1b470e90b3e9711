"""The layers of the code, read off its #include lines: the window code's files include one
another one way only, with the main window on top, and the layers below the windows
include nothing of Qt.

    /usr/bin/python3 layers.py SOURCE_DIR

prints what breaks them and fails, or prints nothing.
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# Qt's headers: <QWidget>, <QtCore/QList>, and the lower-case ones such as <qglobal.h>.
QT_HEADER = re.compile(r"^(Q|q\w*\.h$)")

WINDOW_DIR = "ui"
MAIN_WINDOW = "main_window.h"
# Who may include the main window: itself and the program that opens it. Tests and
# benchmarks are not read.
MAIN_WINDOW_USERS = {"ui/main_window.cpp", "app/window_program.cpp"}
SOURCE_DIRS = ["app", "core", "model", "output", "script", "sweep", "ui", "web"]
WITHOUT_QT = ["core", "model", "output", "script", "sweep", "web"]


def sources(root, folder):
    """The .h and .cpp files under FOLDER, as paths relative to ROOT, sorted."""
    found = []
    for top, dirs, files in os.walk(os.path.join(root, folder)):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                found.append(os.path.relpath(os.path.join(top, name), root))
    return found


def includes(root, path):
    """The (bracket, name) of every #include line of the file."""
    with open(os.path.join(root, path), encoding="utf-8") as file:
        return [(m.group(1), m.group(2)) for m in map(INCLUDE.match, file) if m]


def stem(path):
    return os.path.splitext(os.path.basename(path))[0]


def window_graph(root):
    """The window code as a graph: a file and its header are one node, and a node points at
    every node of the folder whose header it includes."""
    files = sources(root, WINDOW_DIR)
    headers = {os.path.basename(f) for f in files if f.endswith(".h")}
    graph = {stem(f): set() for f in files}
    for path in files:
        for bracket, name in includes(root, path):
            if bracket == '"' and name in headers and stem(name) != stem(path):
                graph[stem(path)].add(stem(name))
    return graph


def circle(graph):
    """One circle of the graph as the list of its nodes, the first one again at the end;
    None where there is none."""
    state = {}  # absent: not seen; 1: on the path being followed; 2: done, no circle through it
    path = []

    def follow(node):
        state[node] = 1
        path.append(node)
        for next_node in sorted(graph[node]):
            if state.get(next_node) == 1:
                return path[path.index(next_node):] + [next_node]
            if next_node not in state:
                found = follow(next_node)
                if found:
                    return found
        state[node] = 2
        path.pop()
        return None

    for node in sorted(graph):
        if node not in state:
            found = follow(node)
            if found:
                return found
    return None


def problems(root):
    """What breaks the layers, one line each."""
    found = []
    ring = circle(window_graph(root))
    if ring:
        found.append(f"{WINDOW_DIR}/ includes in a circle: " + " -> ".join(ring))
    for folder in SOURCE_DIRS:
        for path in sources(root, folder):
            if path in MAIN_WINDOW_USERS:
                continue
            if any(os.path.basename(name) == MAIN_WINDOW for _, name in includes(root, path)):
                found.append(f"{path} includes {MAIN_WINDOW}, which only the main window and its program may")
    for folder in WITHOUT_QT:
        for path in sources(root, folder):
            for bracket, name in includes(root, path):
                if bracket == "<" and QT_HEADER.match(name):
                    found.append(f"{path} includes <{name}>: {folder}/ is free of Qt")
    return found


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    found = problems(argv[1])
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
