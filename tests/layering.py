#!/usr/bin/env python3
"""Every include points down the stack: hosts on the game, the game on the engine.

    layering.py ROOT [ENGINE_TESTS_BINARY]

Checks each #include "..." of the C++ under ROOT against the table below: a file may
include from its own folder and from the folders its row names, nothing above them.
With the engine's test program named, also checks that it runs without the game
library: the engine builds and is tested alone. Exits 1 and names every file and line
that breaks the table.
"""
import os
import re
import subprocess
import sys

# folder -> the folders its files may include from, besides their own; a folder named
# here stands for its subfolders too
MAY_INCLUDE = {
    "engine/render": [],
    "engine/audio": [],
    "engine/core": ["engine/render", "engine/audio"],
    "engine/platform": ["engine/core", "engine/render", "engine/audio"],
    "game/shell": ["engine"],
    "game/screens": ["game/shell", "engine"],
    "game/tasks": ["game/shell", "engine"],
    "game": ["game/shell", "game/screens", "game/tasks", "engine"],
    "hosts/headless": ["game", "engine"],
    "hosts/desktop": ["hosts/headless", "game", "engine"],
    "hosts/web": ["game", "engine"],
}
SOURCES = (".cpp", ".h")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    """The row of the table a file's folder falls under: its longest prefix."""
    best = None
    for folder in MAY_INCLUDE:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def allowed(layer, included):
    if "/" not in included:
        return True  # a file beside the includer
    target = layer_of(os.path.dirname(included))
    if target is None:
        return False  # tools/, tests/ or anything else outside the stack
    return target == layer or any(target == folder or target.startswith(folder + "/")
                                  for folder in MAY_INCLUDE[layer])


def faults(root):
    out = []
    for top in ("engine", "game", "hosts"):
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.relpath(os.path.join(dirpath, name), root)
                layer = layer_of(os.path.dirname(path))
                if layer is None:
                    out.append(f"{path}: its folder has no place in the stack")
                    continue
                with open(os.path.join(root, path), encoding="utf-8") as fh:
                    for number, line in enumerate(fh, 1):
                        m = INCLUDE.match(line)
                        if m and not allowed(layer, m.group(1)):
                            out.append(f"{path}:{number}: includes {m.group(1)}, "
                                       f"above {layer}")
    return out


def needs_game(binary):
    dynamic = subprocess.run(["readelf", "-d", binary], capture_output=True, text=True,
                             check=True).stdout
    return "libfourteendays" in dynamic


def main():
    root = sys.argv[1]
    found = faults(root)
    if len(sys.argv) > 2 and needs_game(sys.argv[2]):
        found.append(f"{sys.argv[2]}: the engine's tests load the game library")
    for fault in found:
        print(fault)
    if found:
        sys.exit(1)
    print("every include points down the stack")


if __name__ == "__main__":
    main()
