#!/usr/bin/env python3
"""resgen: turns the module's resource description into the Windows build's
.rc file (plus the binary files it includes) and the headless build's embedded
C++ table.

    resgen.py --description resources/module_resources.toml \\
              --output-dir BUILD/generated/resources [--arch x86|x64] \\
              [--set SETTING=VALUE ...]

Writes orlo_module.rc, one <type>_<name>.bin per binary resource,
embedded_resources.cpp, and the headers module_settings.h (the module's texts)
and module_ids.h (the ids the program names); bitmaps and cursors come from the .bmp and .cur files
the description names (relative to its folder), which the .rc names in turn;
files whose contents are unchanged are left alone so
that a new configure run rebuilds nothing. Everything is checked before the
first file is written: a description that cannot give the promised bytes
(a web domain too long for its property, a terminology of the wrong size)
stops with a message and exit status 1.
"""

import argparse
import itertools
import os
import sys

# The generator runs from the source tree at every configure; it leaves no
# compiled files there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import description as desc  # noqa: E402
import dialog_template  # noqa: E402
import embedded_table  # noqa: E402
import id_header  # noqa: E402
import image_files  # noqa: E402
import module_header  # noqa: E402
import pipl  # noqa: E402
import rc_file  # noqa: E402
import terminology  # noqa: E402
import version_info  # noqa: E402
from encoding import ResourceError  # noqa: E402
from version_info import rc_quote  # noqa: E402

RC_FILE = "orlo_module.rc"
TABLE_FILE = "embedded_resources.cpp"


class Entry:
    def __init__(self, type_id, name_id, data, rc_statement, file_name):
        self.type_id = type_id
        self.name_id = name_id
        self.data = data  # None: the resource exists only in the Windows module
        self.rc_statement = rc_statement
        self.file_name = file_name


def _hex(resource):
    text = "".join(resource["hex"].split())
    try:
        data = bytes.fromhex(text)
    except ValueError as error:
        raise ResourceError(f"resource {resource['name']}: {error}") from None
    size = resource.get("size")
    if size is not None and len(data) != size:
        raise ResourceError(f"resource {resource['name']} has {len(data)} bytes, not {size}")
    return data


ENCODERS = {
    "pipl": pipl.encode,
    "aete": terminology.encode,
    "hex": lambda resource, expand: _hex(resource),
    "dialog": dialog_template.encode,
}


def _file_statement(keyword, name_id, path):
    return f"{name_id.rc_text()} {keyword} {rc_quote(path.replace(os.sep, '/'))}"


def _cursor_entries(description, resource, name_id, numbers):
    """The group under the cursor's name and one numbered image resource per
    picture in the file, numbered on from the cursors before it."""
    group, images, path = image_files.cursor(resource, description.base_dir, next(numbers))
    for _ in images[1:]:
        next(numbers)
    group_type = desc.ResourceId("GROUP_CURSOR", "resource type", standard_types=True)
    image_type = desc.ResourceId("CURSOR", "resource type", standard_types=True)
    entries = [Entry(group_type, name_id, group, _file_statement("CURSOR", name_id, path), None)]
    entries += [Entry(image_type, desc.ResourceId(number, "cursor image"), data, None, None)
                for number, data in images]
    return entries


def build_entries(description, output_dir):
    entries = []
    # windres numbers the images of the cursors it meets in the .rc from 1 on;
    # the .rc lists the cursors by name, and so are they visited here.
    cursor_numbers = itertools.count(1)
    in_rc_order = sorted(description.resources, key=lambda r: (
        description.type_id(r).sort_key(), description.name_id(r).sort_key()))
    for resource in in_rc_order:
        type_id = description.type_id(resource)
        name_id = description.name_id(resource)
        kind = resource.get("format")
        where = f"resource {type_id}/{name_id}"
        try:
            if kind == "version":
                statement = version_info.rc_statement(
                    name_id.rc_text(), resource, description.module["version"], description.expand)
                entries.append(Entry(type_id, name_id, None, statement, None))
                continue
            if kind == "bitmap":
                data, path = image_files.bitmap(resource, description.base_dir)
                entries.append(Entry(type_id, name_id, data,
                                     _file_statement("BITMAP", name_id, path), None))
                continue
            if kind == "cursor":
                entries += _cursor_entries(description, resource, name_id, cursor_numbers)
                continue
            if kind not in ENCODERS:
                raise ResourceError(f"unknown format {kind!r}")
            data = ENCODERS[kind](resource, description.expand)
        except ResourceError as error:
            raise ResourceError(f"{where}: {error}") from None
        except KeyError as error:
            raise ResourceError(f"{where}: missing field {error}") from None
        file_name = f"{type_id}_{name_id}.bin"
        path = os.path.join(output_dir, file_name).replace(os.sep, "/")
        statement = rc_file.binary_statement(type_id, name_id, path)
        entries.append(Entry(type_id, name_id, data, statement, file_name))
    entries.sort(key=lambda e: (e.type_id.sort_key(), e.name_id.sort_key()))
    for before, after in zip(entries, entries[1:]):
        if (before.type_id.sort_key(), before.name_id.sort_key()) == (
                after.type_id.sort_key(), after.name_id.sort_key()):
            raise ResourceError(f"resource {after.type_id}/{after.name_id} is made twice "
                                "(a cursor's images take the numbers 1, 2, ...)")
    return entries


def write_if_changed(path, data):
    try:
        with open(path, "rb") as stream:
            if stream.read() == data:
                return
    except FileNotFoundError:
        pass
    with open(path, "wb") as stream:
        stream.write(data)


def write_outputs(entries, output_dir, source_name, description=None, ids_text=None):
    os.makedirs(output_dir, exist_ok=True)
    wanted = {RC_FILE, TABLE_FILE}
    for entry in entries:
        if entry.data is not None and entry.file_name is not None:
            write_if_changed(os.path.join(output_dir, entry.file_name), entry.data)
            wanted.add(entry.file_name)
    write_if_changed(os.path.join(output_dir, RC_FILE),
                     rc_file.text(entries, source_name).encode())
    write_if_changed(os.path.join(output_dir, TABLE_FILE),
                     embedded_table.text(entries, source_name).encode())
    if description is not None:
        write_if_changed(os.path.join(output_dir, module_header.FILE_NAME),
                         module_header.text(description, source_name).encode())
    if ids_text is not None:
        write_if_changed(os.path.join(output_dir, id_header.FILE_NAME), ids_text.encode())
    for name in os.listdir(output_dir):
        if name.endswith(".bin") and name not in wanted:
            os.remove(os.path.join(output_dir, name))  # a resource that was removed


def parse_setting(text):
    key, sep, value = text.partition("=")
    if not sep:
        raise argparse.ArgumentTypeError(f"{text!r} is not SETTING=VALUE")
    return key, value


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--description", required=True)
    parser.add_argument("--output-dir", required=True)
    parser.add_argument("--arch", default="x86",
                        help="processor of the Windows module: x86 (PiPL 'wx86') or x64 ('8664')")
    parser.add_argument("--set", dest="overrides", type=parse_setting, action="append",
                        default=[], metavar="SETTING=VALUE",
                        help="replace a [module] string setting for this run")
    args = parser.parse_args(argv)
    try:
        description = desc.load(args.description, args.arch, args.overrides)
        entries = build_entries(description, os.path.abspath(args.output_dir))
        source_name = os.path.basename(args.description)
        ids_text = id_header.text(description, source_name)
    except ResourceError as error:
        print(f"resgen: error: {error}", file=sys.stderr)
        return 1
    write_outputs(entries, os.path.abspath(args.output_dir), source_name, description, ids_text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
