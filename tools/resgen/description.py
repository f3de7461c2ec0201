"""Reading the resource description: settings, placeholders, resource ids and
the order in which a Windows module lists its resources."""

import os
import re
import tomllib

from encoding import ResourceError

# Types with a keyword of their own in a Windows module.
STANDARD_TYPES = {
    "CURSOR": 1, "BITMAP": 2, "ICON": 3, "MENU": 4, "DIALOG": 5, "STRING": 6,
    "RCDATA": 10, "GROUP_CURSOR": 12, "GROUP_ICON": 14, "VERSION": 16,
}

_NAME = re.compile(r"[A-Z_][A-Z0-9_]*")


class ResourceId:
    """A type or name of a Windows resource: a number or an upper-case string."""

    def __init__(self, value, what, standard_types=False):
        if isinstance(value, bool) or not isinstance(value, (int, str)):
            raise ResourceError(f"{what} {value!r} is neither a number nor a string")
        if isinstance(value, str) and standard_types and value in STANDARD_TYPES:
            value = STANDARD_TYPES[value]
        if isinstance(value, int):
            if not 1 <= value <= 0xFFFF:
                raise ResourceError(f"{what} {value} is outside 1..65535")
        elif not _NAME.fullmatch(value):
            # Windows looks names up in upper case; a lower-case name could
            # never be found, and would sort where no module puts it.
            raise ResourceError(f"{what} {value!r} must be upper-case letters, digits and '_'")
        self.value = value

    @property
    def is_number(self):
        return isinstance(self.value, int)

    def sort_key(self):
        # A module's resource directory lists named entries first, by their
        # UTF-16 code units, then numbered entries in ascending order.
        if self.is_number:
            return (1, self.value)
        return (0, tuple(self.value.encode("utf-16-le")))

    def rc_text(self):
        return str(self.value)

    def __str__(self):
        return str(self.value)


class Description:
    def __init__(self, data, arch, overrides=(), base_dir="."):
        self.base_dir = base_dir  # files named by resources are relative to it
        self.module = dict(data.get("module", {}))
        for key, value in overrides:
            if key not in self.module:
                raise ResourceError(f"there is no module setting {key!r} to override")
            self.module[key] = value
        code_keys = data.get("code_keys", {})
        if arch not in code_keys:
            raise ResourceError(f"no code property key for architecture {arch!r}; "
                                f"known: {', '.join(code_keys)}")
        self.module["code_key"] = code_keys[arch]
        self.resources = data.get("resource", [])
        self.ids = data.get("ids", {})  # ids the program names (id_header.py)
        self._check_unique()

    def expand(self, text, **extra):
        try:
            return text.format_map({**self.module, **extra})
        except (KeyError, IndexError, ValueError) as error:
            raise ResourceError(f"cannot expand {text!r}: {error}") from None

    def type_id(self, resource):
        return ResourceId(resource.get("type"), "resource type", standard_types=True)

    def name_id(self, resource):
        return ResourceId(resource.get("name"), "resource name")

    def _check_unique(self):
        seen = set()
        for resource in self.resources:
            key = (self.type_id(resource).sort_key(), self.name_id(resource).sort_key())
            if key in seen:
                raise ResourceError(f"resource {resource.get('type')}/{resource.get('name')} "
                                    "is described twice")
            seen.add(key)


def load(path, arch, overrides=()):
    with open(path, "rb") as stream:
        try:
            data = tomllib.load(stream)
        except tomllib.TOMLDecodeError as error:
            raise ResourceError(f"{path}: {error}") from None
    return Description(data, arch, overrides, os.path.dirname(os.path.abspath(path)))
