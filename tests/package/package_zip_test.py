#!/usr/bin/env python3
"""Runs tools/package.sh on this tree's two Windows builds and checks the zip:
exactly the files a user is promised, the text files with Windows line ends,
and each packed module and orlo3d.exe the build folder's current output
without its debug sections (the same bytes but for the time stamp and checksum
that stripping renews) whose version resource is the sources' version. Under the
emulator the packed 64-bit orlo3d.exe runs the packed module beside it.

    package_zip_test.py SOURCE_DIR BUILD32 BUILD64 WORK [EMULATOR...]

Exits 77 (skipped) when BUILD32 is not a configured build folder."""
import os
import re
import shutil
import struct
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "package"))
from pe_version import file_version  # noqa: E402

SKIPPED = 77
PACKED_BINARIES = ("Orlo2000.8bf", "orlo3d.exe")


def fail(message):
    sys.exit(f"FAIL: {message}")


def source_versions(source):
    with open(os.path.join(source, "resources", "module_resources.toml"), encoding="utf-8") as f:
        text = f.read()
    numbers = re.search(r"^version = \[([0-9, ]+)\]", text, re.M).group(1)
    shown = re.search(r'^version_text = "(.*)"', text, re.M).group(1)
    return ".".join(n.strip() for n in numbers.split(",")), shown


def without_time_stamp(module):
    # The COFF header's TimeDateStamp, 8 bytes past the PE signature, and the
    # optional header's CheckSum over the file, 64 bytes into that header.
    signature = struct.unpack_from("<I", module, 0x3C)[0]
    stamp = signature + 8
    checksum = signature + 4 + 20 + 64
    masked = bytearray(module)
    masked[stamp : stamp + 4] = bytes(4)
    masked[checksum : checksum + 4] = bytes(4)
    return bytes(masked)


def stripped(build, name, work):
    cache = open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8").read()
    strip = re.search(r"^CMAKE_STRIP:FILEPATH=(.*)$", cache, re.M).group(1)
    target = os.path.join(work, "expected-" + os.path.basename(build) + "-" + name)
    subprocess.run([strip, "--strip-debug", "-o", target, os.path.join(build, "bin", name)], check=True)
    with open(target, "rb") as f:
        return f.read()


def main():
    source, build32, build64, work, *emulator = sys.argv[1:]
    if not os.path.isfile(os.path.join(build32, "CMakeCache.txt")):
        print(f"no 32-bit Windows build in {build32}: skipped")
        return SKIPPED
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    environment = dict(os.environ, ORLO_PACKAGE_BUILD32=build32, ORLO_PACKAGE_BUILD64=build64, ORLO_JOBS="2")
    subprocess.run([os.path.join(source, "tools", "package.sh"), work], check=True, env=environment)

    file_version_text, version = source_versions(source)
    top = f"Orlo3D-{version}-windows/"
    promised = {top + name for name in ("INSTALL.txt", "orlo3d.txt", "LICENSE.txt")}
    for width in ("32-bit", "64-bit"):
        promised |= {f"{top}{width}/{name}" for name in PACKED_BINARIES}
    zip_path = os.path.join(work, f"Orlo3D-{version}-windows.zip")
    with zipfile.ZipFile(zip_path) as archive:
        files = {n for n in archive.namelist() if not n.endswith("/")}
        if files != promised:
            fail(f"the zip holds {sorted(files)}, expected {sorted(promised)}")
        for name in files:
            if name.endswith(".txt"):
                text = archive.read(name)
                if text.count(b"\n") != text.count(b"\r\n") or b"@VERSION@" in text:
                    fail(f"{name}: not a finished text with Windows line ends")
        for width, build in (("32-bit", build32), ("64-bit", build64)):
            for name in PACKED_BINARIES:
                packed = archive.read(f"{top}{width}/{name}")
                built = os.path.join(build, "bin", name)
                if len(packed) >= os.path.getsize(built):
                    fail(f"{width}/{name}: {len(packed)} bytes, not smaller than the built {os.path.getsize(built)}")
                if without_time_stamp(packed) != without_time_stamp(stripped(build, name, work)):
                    fail(f"{width}/{name} is not the stripped {built}")
            module_version = file_version(archive.read(f"{top}{width}/Orlo2000.8bf"))
            if module_version != file_version_text:
                fail(f"{width}/Orlo2000.8bf has version {module_version}, the sources {file_version_text}")
        archive.extractall(os.path.join(work, "unpacked"))

    if emulator:
        # The 64-bit orlo3d.exe loads the module beside it.
        folder = os.path.join(work, "unpacked", top, "64-bit")
        run = subprocess.run(emulator + [os.path.join(folder, "orlo3d.exe"), "--version"],
                             capture_output=True, text=True)
        if run.returncode != 0 or f"orlo3d {version}" not in run.stdout:
            fail(f"the packed orlo3d.exe --version: exit {run.returncode}: {run.stdout}{run.stderr}")
    print(f"{zip_path}: {len(files)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
