#!/usr/bin/env python3
"""Checks that every `#include "folder/..."` of the source tree follows the
layers: a folder includes only the folders below it.

    python3 tools/layers/check_layers.py [--root DIR]

Prints one line per include that crosses a layer the wrong way (file, line,
what it includes and which layers it may include) and exits 1; exits 0 when
there is none. The ctest `include_layers` runs it over the repository.
"""
import argparse
import os
import re
import sys

# From the ground up: each layer may include itself and the layers before it.
LAYERS = [
    "resources",  # generated resource tables and ids: data only
    "settings",   # the field table, the settings block codec, the history record
    "engine",     # the render: pure computation, no platform
    "platform",   # the seam: win32/ and headless/
    "host",       # the filter interface seen from the plug-in, the renderer object
    "controls",   # the control toolkit, its manager and progress strip
    "editing",    # undo steps, random settings, quick edits
    "presets",    # the preset list, save-preset dialog, export and its text format
    "dialog",     # the main dialog
    "entry",      # the plug-in's entry and selectors: it opens the dialog
]

# Programs built on the layers; they may include every layer, and the ones
# listed with them.
PROGRAMS = {
    "tools": [],
    "hosts": [],
    "tests": ["tools", "hosts"],
    "bench": ["tools", "tests", "hosts"],
}

# Includes that cross a layer the wrong way for a reason that is on its way
# out: (including file, included file), each with that reason.
KNOWN_EXCEPTIONS = set()

# The operating system's own headers belong to platform/win32 alone among
# the layers (tools and tests have Windows-only parts of their own).
WIN32_HEADERS = re.compile(
    r"^\s*#\s*include\s*<(windows|winuser|wingdi|winbase|winreg|commdlg|commctrl|shellapi|shlobj)\.h>",
    re.I)
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp", ".inc")


def allowed(folder):
    if folder in PROGRAMS:
        return set(LAYERS) | set(PROGRAMS[folder]) | {folder}
    return set(LAYERS[: LAYERS.index(folder) + 1])


def sources(root):
    for folder in LAYERS + list(PROGRAMS):
        top = os.path.join(root, folder)
        for directory, subdirs, files in os.walk(top):
            subdirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    path = os.path.join(directory, name)
                    yield folder, os.path.relpath(path, root).replace(os.sep, "/")


def unlisted_folders(root):
    known = set(LAYERS) | set(PROGRAMS)
    for name in sorted(os.listdir(root)):
        if name in known or name.startswith((".", "build")) or not os.path.isdir(os.path.join(root, name)):
            continue
        for _, _, files in os.walk(os.path.join(root, name)):
            if any(f.endswith(SOURCE_SUFFIXES) for f in files):
                yield name
                break


def faults(root, used_exceptions):
    known = set(LAYERS) | set(PROGRAMS)
    for folder in unlisted_folders(root):
        yield f"{folder}/: holds sources but is in no layer of tools/layers/check_layers.py"
    for folder, path in sources(root):
        may = allowed(folder)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                if folder in LAYERS and not path.startswith("platform/win32/") and WIN32_HEADERS.match(line):
                    yield f"{path}:{number}: includes a Windows header outside platform/win32: {line.strip()}"
                match = INCLUDE.match(line)
                if not match or "/" not in match.group(1):
                    continue
                included = match.group(1)
                target = included.split("/", 1)[0]
                if (path, included) in KNOWN_EXCEPTIONS:
                    used_exceptions.add((path, included))
                    continue
                if target not in known or target in may:
                    continue
                below = ", ".join(sorted(may - {folder}, key=lambda l: (l not in LAYERS, l))) or "nothing of ours"
                yield (f"{path}:{number}: {folder}/ includes {included}, a layer above it "
                       f"({folder}/ may include {below})")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    args = parser.parse_args(argv)
    used = set()
    found = list(faults(os.path.normpath(args.root), used))
    for fault in found:
        print(fault)
    for including, included in sorted(KNOWN_EXCEPTIONS - used):
        if os.path.exists(os.path.join(args.root, including)):
                print(f"note: {including} no longer includes {included}: drop it from KNOWN_EXCEPTIONS")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
