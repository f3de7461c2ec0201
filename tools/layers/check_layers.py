#!/usr/bin/env python3
"""Checks that the source tree follows the layers: a folder includes, links
(CMake's target_link_libraries) and forward-declares only what the folders
below it hold, and a host program reaches the module only through the pieces
shared with hosts.

    python3 tools/layers/check_layers.py [--root DIR]

Prints one line per fault (file, line, what crosses which layer the wrong way
and what the folder may use) and exits 1; exits 0 when there is none. The
ctest `include_layers` runs it over the repository.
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

# Programs built on the layers; they may use every layer (a host only the
# pieces of HOST_SHARED), and the programs listed with them.
PROGRAMS = {
    "tools": [],  # generators and scripts
    "hosts": [],  # the programs that host the module, over their host library
    "tests": ["tools", "hosts"],
    "bench": ["tools", "tests", "hosts"],
}

# Includes that cross a layer the wrong way for a reason that is on its way
# out: (including file, included file), each with that reason.
KNOWN_EXCEPTIONS = set()

# A host drives the module through the filter interface and its own library;
# of the module's layers it includes only these pieces, which are meant for
# it (a path ending in "/" stands for the folder).
HOST_SHARED = [
    "host/abi/",                        # the filter interface's records
    "settings/settings_fields.h",       # the settings table
    "settings/settings_block.h",        # the settings block codec
    "presets/preset_names.h",           # the preset names
    "presets/user_presets.h",           # user presets as the list shows them
    "presets/registry_presets.h",       # the user presets among the stored values
    "presets/registry_script_reader.h", # the registry-script format, read
    "presets/preset_export.h",          # the registry-script format, written
    "host/registry_access.h",           # the settings store: its keys and values
    "platform/registry.h",              # the settings store: its roots and errors
    "platform/headless/headless_registry.h",  # the settings store's file on Linux
    "platform/headless/module_hooks.h",       # what the Linux module exports for its hosts
    "host/render_threads.h",            # the variables that set the render's threads and vector path
    "engine/simd/simd_paths.h",         # the vector paths' names and processor checks
    "entry/picture_limits.h",           # the least picture the plug-in takes
    "platform/window_messages.h",       # the messages a dialog script posts
    "platform/message_box.h",           # the message boxes a host's window shows
]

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
    texts = []
    for folder, path in sources(root):
        may = allowed(folder)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        texts.append((folder, path, text))
        for number, line in enumerate(text.splitlines(), 1):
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
            if target not in known:
                continue
            if target not in may:
                yield (f"{path}:{number}: {folder}/ includes {included}, a layer above it "
                       f"({folder}/ may include {describe(folder, may)})")
            elif folder == "hosts" and target in LAYERS and not host_shared(included):
                yield (f"{path}:{number}: hosts/ includes {included}, an inside of the module "
                       f"(a host includes only the pieces of HOST_SHARED in tools/layers/check_layers.py)")
    yield from forward_declaration_faults(root, texts)
    yield from link_faults(root)


CMAKE_COMMENT = re.compile(r"#[^\n]*")
CMAKE_DEFINITION = re.compile(r"\badd_(?:library|executable)\s*\(\s*([\w.+-]+)")
CMAKE_LAYER_LIBRARY = re.compile(r"\badd_library\s*\(\s*([\w.+-]+)\s+(?:STATIC|INTERFACE|OBJECT)\b")
CMAKE_LINK = re.compile(r"\btarget_link_libraries\s*\(([^)]*)\)")
CMAKE_LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE", "LINK_INTERFACE_LIBRARIES"}
CLASS_DEFINITION = re.compile(r"^\s*(?:class|struct)\s+(\w+)(?:\s+final)?\s*(?::[^;{()]*)?\{", re.M)
FORWARD_DECLARATION = re.compile(r"(?<!enum )\b(?:class|struct)\s+(\w+)\s*;")


def cmake_files(root):
    for folder in LAYERS + list(PROGRAMS):
        for directory, subdirs, files in os.walk(os.path.join(root, folder)):
            subdirs.sort()
            for name in sorted(files):
                if name == "CMakeLists.txt" or name.endswith(".cmake"):
                    path = os.path.join(directory, name)
                    yield folder, os.path.relpath(path, root).replace(os.sep, "/")


def read_cmake(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        # Comments blanked, line breaks kept, so that offsets still give lines.
        return CMAKE_COMMENT.sub(lambda m: " " * len(m.group(0)), f.read())


def link_faults(root):
    """Each target_link_libraries that names a library of a layer above."""
    defined = {}
    files = [(folder, path, read_cmake(root, path)) for folder, path in cmake_files(root)]
    for folder, path, text in files:
        for match in CMAKE_DEFINITION.finditer(text):
            defined.setdefault(match.group(1), folder)
        if folder not in LAYERS:
            continue
        # A layer's code is built into libraries named for the layer; the
        # module itself, a shared library, is named for what it ships as.
        for match in CMAKE_LAYER_LIBRARY.finditer(text):
            name = match.group(1)
            if name != f"orlo_{folder}" and not name.startswith(f"orlo_{folder}_"):
                number = text.count("\n", 0, match.start()) + 1
                yield f"{path}:{number}: library {name} of {folder}/ is not named orlo_{folder} or orlo_{folder}_..."
    for folder, path, text in files:
        may = allowed(folder)
        for match in CMAKE_LINK.finditer(text):
            words = match.group(1).split()
            for word in words[1:]:
                target = defined.get(word)
                if word in CMAKE_LINK_KEYWORDS or target is None or target in may:
                    continue
                number = text.count("\n", 0, match.start()) + 1
                yield (f"{path}:{number}: {folder}/ links {word} of {target}/, a layer above it "
                       f"({folder}/ may link {describe(folder, may)})")


def forward_declaration_faults(root, texts):
    """Each forward declaration in a layer of a class that only higher layers define."""
    defined = {}
    for folder, path, text in texts:
        if folder in LAYERS:
            for match in CLASS_DEFINITION.finditer(text):
                defined.setdefault(match.group(1), set()).add(folder)
    for folder, path, text in texts:
        if folder not in LAYERS:
            continue
        may = allowed(folder)
        for number, line in enumerate(text.splitlines(), 1):
            for match in FORWARD_DECLARATION.finditer(line):
                owners = defined.get(match.group(1))
                if owners and not owners & may:
                    owner = sorted(owners)[0]
                    yield (f"{path}:{number}: {folder}/ declares {match.group(1)} of {owner}/, a layer above it "
                           f"({folder}/ may use {describe(folder, may)})")


def describe(folder, may):
    return ", ".join(sorted(may - {folder}, key=lambda l: (l not in LAYERS, l))) or "nothing of ours"


def host_shared(included):
    return any(included == piece or (piece.endswith("/") and included.startswith(piece)) for piece in HOST_SHARED)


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
