#!/usr/bin/env python3
"""Rewrites references to files that moved when the folders were made to show
the layers (the table is tools/layers/moves.txt).

Run it from the repository root over any files, for instance those a branch
started before the move adds or changes:

    python3 tools/layers/rewrite_includes.py             # every tracked file
    python3 tools/layers/rewrite_includes.py FILE...     # just these
    python3 tools/layers/rewrite_includes.py --check     # list, change nothing

What it rewrites, in place:
- `#include "old/path.h"` lines in C and C++ sources, and `#include "name.h"`
  where name.h stood beside the including file or is the one moved header of
  that name (reached through an include folder);
- repository-relative paths in CMake files and shell scripts, bare or right
  after a variable (${PROJECT_SOURCE_DIR}/tests/host/test_host.cpp);
- a source named relative to its folder in that folder's CMake file
  (`selectors.cpp` in host/CMakeLists.txt): the name is not changed, since the
  file now belongs to another folder's target; it is reported instead, to be
  moved by hand to the CMake file of the new folder.

It exits 1 when --check finds something to rewrite, or when a relative CMake
source needs moving by hand; 0 otherwise.
"""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp", ".inc")
CMAKE_NAMES = ("CMakeLists.txt",)
CMAKE_SUFFIXES = (".cmake", ".sh")


def read_moves():
    moves = {}
    with open(os.path.join(HERE, "moves.txt"), encoding="utf-8") as table:
        for line in table:
            line = line.split("#", 1)[0].strip()
            if line:
                old, new = line.split()
                moves[old] = new
    return moves


def moved_include(included, including_file, moves):
    """The new path of an include, or None when what it names did not move.
    A path from the root is looked up as it is; a bare name first beside the
    including file, then as the one moved header of that name (an include
    folder given to the compiler)."""
    if included in moves:
        return moves[included]
    if "/" in included:
        return None
    beside = os.path.normpath(os.path.join(os.path.dirname(including_file), included)).replace(os.sep, "/")
    if beside in moves:
        return moves[beside]
    if os.path.isfile(os.path.join(os.path.dirname(including_file), included)):
        return None
    named = [new for old, new in moves.items() if os.path.basename(old) == included]
    return named[0] if len(named) == 1 else None


def rewrite_includes(text, moves, path="."):
    def replace(match):
        included = match.group(2)
        return match.group(1) + (moved_include(included, path, moves) or included) + match.group(3)
    return re.sub(r'(^[ \t]*#[ \t]*include[ \t]*")([^"]+)(")', replace, text, flags=re.M)


def rewrite_paths(text, moves):
    # Longest first, so that no old path rewrites part of a longer one.
    for old in sorted(moves, key=len, reverse=True):
        # Bare, or after a variable's "}/", never inside a longer path.
        text = re.sub(r'(?:(?<![\w./${}-])|(?<=\}/))' + re.escape(old) + r'(?![\w.-])', moves[old], text)
    return text


def relative_sources_left(path, text, moves):
    folder = os.path.dirname(path)
    left = []
    for old in moves:
        if os.path.dirname(old) != folder or not old.endswith(SOURCE_SUFFIXES):
            continue
        name = os.path.basename(old)
        if re.search(r'(?<![\w./${}-])' + re.escape(name) + r'(?![\w.-])', text):
            left.append((name, moves[old]))
    return left


def tracked_files():
    listed = subprocess.run(["git", "ls-files"], capture_output=True, text=True, check=True)
    return listed.stdout.split()


def main(argv):
    check = "--check" in argv
    files = [a for a in argv if a != "--check"] or tracked_files()
    moves = read_moves()
    status = 0
    for path in files:
        name = os.path.basename(path)
        is_source = name.endswith(SOURCE_SUFFIXES)
        is_cmake = name in CMAKE_NAMES or name.endswith(CMAKE_SUFFIXES)
        if not (is_source or is_cmake) or not os.path.isfile(path):
            continue
        if os.path.normpath(path).startswith(os.path.join("tools", "layers")):
            continue
        with open(path, encoding="utf-8", errors="surrogateescape") as f:
            text = f.read()
        new = rewrite_includes(text, moves, path) if is_source else rewrite_paths(text, moves)
        if is_cmake:
            for source, moved in relative_sources_left(os.path.normpath(path), new, moves):
                print(f"{path}: lists {source}, which is now {moved}: move it to that folder's CMake file")
                status = 1
        if new != text:
            print(("would rewrite " if check else "rewrote ") + path)
            if check:
                status = 1
            else:
                with open(path, "w", encoding="utf-8", errors="surrogateescape") as f:
                    f.write(new)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
