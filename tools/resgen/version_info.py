"""The VERSIONINFO statement of the .rc file, written as text so that windres
lays out the version structure itself."""

from encoding import ResourceError


def rc_quote(text):
    return '"' + text.replace('"', '""') + '"'


def rc_statement(name, resource, numbers, expand):
    if len(numbers) != 4 or any(not 0 <= n <= 0xFFFF for n in numbers):
        raise ResourceError(f"version {numbers} needs four numbers of 0..65535")
    version = ",".join(str(n) for n in numbers)
    language = resource["language"]
    codepage = resource["codepage"]
    lines = [
        f"{name} VERSIONINFO",
        f"FILEVERSION {version}",
        f"PRODUCTVERSION {version}",
        "FILEFLAGSMASK 0x3F",
        "FILEFLAGS 0x0",
        "FILEOS 0x40004",  # Windows NT, 32-bit
        "FILETYPE 0x2",    # a DLL
        "FILESUBTYPE 0x0",
        "BEGIN",
        '  BLOCK "StringFileInfo"',
        "  BEGIN",
        f'    BLOCK "{language:04X}{codepage:04X}"',
        "    BEGIN",
    ]
    for key, value in resource["strings"]:
        lines.append(f"      VALUE {rc_quote(key)}, {rc_quote(expand(value))}")
    lines += [
        "    END",
        "  END",
        '  BLOCK "VarFileInfo"',
        "  BEGIN",
        f"    VALUE \"Translation\", 0x{language:X}, {codepage}",
        "  END",
        "END",
    ]
    return "\n".join(lines)

