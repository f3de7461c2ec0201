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
SCALED_FORMATS = ("bitmap", "cursor")


def scaled_length(value, percent):
    """A length at 100 % times percent / 100, rounded half up: the rounding the
    dialogs lay themselves out with (platform/display_scale.h)."""
    return (2 * value * percent + 100) // 200


def scaled_size(width, height, frames, percent):
    """(width, height) of artwork drawn at percent; a strip of square frames
    side by side keeps its frames square and whole."""
    if frames is None:
        return scaled_length(width, percent), scaled_length(height, percent)
    if not isinstance(frames, int) or frames <= 0 or width != frames * height:
        raise ResourceError(f"{frames!r} frames as high as the strip do not make it {width} wide")
    side = scaled_length(height, percent)
    return frames * side, side


def scaled_file(file_name, percent):
    """The file of the artwork drawn at percent: NAME@PERCENT.EXT."""
    stem, extension = os.path.splitext(file_name)
    return f"{stem}@{percent}{extension}"


def artwork_scales(data):
    """[(percent, id offset)] of the [[artwork_scale]] table, 100 % first."""
    scales = [(100, 0)]
    for entry in data.get("artwork_scale", []):
        percent, offset = entry.get("percent"), entry.get("id_offset")
        if not isinstance(percent, int) or not 100 < percent <= 300:
            raise ResourceError(f"artwork_scale: percent {percent!r} is not in 101..300")
        if not isinstance(offset, int) or offset <= 0 or offset % 1000:
            raise ResourceError(f"artwork_scale {percent}: id_offset {offset!r} is not a positive multiple of 1000")
        scales.append((percent, offset))
    if sorted(scales) != scales or len({p for p, _ in scales}) != len(scales):
        raise ResourceError("artwork_scale: the scales must rise")
    return scales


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
        self.artwork_scales = artwork_scales(data)
        self.resources = data.get("resource", [])
        self.resources += [scaled for resource in self.resources
                           for scaled in self._scaled_artwork(resource)]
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

    def _scaled_artwork(self, resource):
        """The resources of a bitmap or cursor drawn at every other scale."""
        if resource.get("format") not in SCALED_FORMATS:
            return []
        derived = []
        for percent, offset in self.artwork_scales[1:]:
            scaled = {key: resource[key] for key in ("type", "format", "bits") if key in resource}
            where = f"resource {resource.get('type')}/{resource.get('name')}"
            try:
                scaled["name"] = resource["name"] + offset
                scaled["file"] = scaled_file(resource["file"], percent)
                scaled["width"], scaled["height"] = scaled_size(
                    resource["width"], resource["height"], resource.get("frames"), percent)
            except (KeyError, TypeError, ResourceError) as error:
                raise ResourceError(f"{where}: cannot be drawn at {percent} %: {error}") from None
            derived.append(scaled)
        return derived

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
