"""Dialog templates in the standard DLGTEMPLATE layout, the bytes a Windows
module carries under resource type 5 and the system's dialog functions read:

- header: style, extended style (32 bits each), item count, x, y, cx, cy
  (16 bits each, dialog units), then the menu, the class (a 0 word each:
  none) and the title (UTF-16, terminated);
- with DS_SETFONT: the point size (16 bits) and the face name (UTF-16,
  terminated);
- per item, starting on a 4-byte boundary: style, extended style, x, y, cx,
  cy, id, the class as 0xFFFF and the atom of a system class, an empty title
  and a 0 word for "no creation data".

Styles are written as lists of the system's flag names, so the description
reads like the dialog it makes.
"""

from encoding import ResourceError, u16, u32

FLAGS = {
    # Window styles.
    "WS_POPUP": 0x80000000, "WS_CHILD": 0x40000000, "WS_VISIBLE": 0x10000000,
    "WS_DISABLED": 0x08000000, "WS_CAPTION": 0x00C00000, "WS_BORDER": 0x00800000,
    "WS_SYSMENU": 0x00080000, "WS_VSCROLL": 0x00200000, "WS_HSCROLL": 0x00100000,
    "WS_GROUP": 0x00020000, "WS_TABSTOP": 0x00010000,
    # Dialog styles.
    "DS_SETFONT": 0x40, "DS_MODALFRAME": 0x80, "DS_NOIDLEMSG": 0x100, "DS_CENTER": 0x800,
    # Combo box styles.
    "CBS_SIMPLE": 0x1, "CBS_DROPDOWN": 0x2, "CBS_DROPDOWNLIST": 0x3, "CBS_AUTOHSCROLL": 0x40,
    # Button styles.
    "BS_PUSHBUTTON": 0x0, "BS_DEFPUSHBUTTON": 0x1,
    # Edit styles.
    "ES_AUTOHSCROLL": 0x80,
}

# The atoms of the system's predefined window classes.
CLASSES = {
    "button": 0x0080, "edit": 0x0081, "static": 0x0082, "listbox": 0x0083,
    "scrollbar": 0x0084, "combobox": 0x0085,
}


def _style(names, what):
    if not isinstance(names, list):
        raise ResourceError(f"{what} must be a list of flag names")
    value = 0
    for name in names:
        if name not in FLAGS:
            raise ResourceError(f"{what}: unknown flag {name!r}")
        value |= FLAGS[name]
    return value


def _short(value, what):
    if isinstance(value, bool) or not isinstance(value, int) or not -0x8000 <= value <= 0x7FFF:
        raise ResourceError(f"{what} {value!r} is not a 16-bit signed number")
    return u16(value & 0xFFFF)


def _pair(value, what):
    if not isinstance(value, list) or len(value) != 2:
        raise ResourceError(f"{what} must be a list of two numbers")
    return value


def _rectangle(spec, what):
    x, y = _pair(spec.get("position", [0, 0]), f"{what} position")
    cx, cy = _pair(spec["size"], f"{what} size")
    return (_short(x, f"{what} x") + _short(y, f"{what} y") + _short(cx, f"{what} width") +
            _short(cy, f"{what} height"))


def _utf16z(text, what):
    if "\0" in text:
        raise ResourceError(f"{what} {text!r} contains a NUL character")
    return text.encode("utf-16-le") + b"\0\0"


def _align4(data):
    return data + b"\0" * (-len(data) % 4)


def _item(item, index):
    what = f"item {index}"
    kind = item.get("class")
    if kind not in CLASSES:
        raise ResourceError(f"{what}: class {kind!r} is not one of {', '.join(CLASSES)}")
    item_id = item["id"]
    if isinstance(item_id, bool) or not isinstance(item_id, int) or not 0 <= item_id <= 0xFFFF:
        raise ResourceError(f"{what}: id {item_id!r} is not a 16-bit number")
    return (u32(_style(item["style"], f"{what} style")) +
            u32(_style(item.get("ex_style", []), f"{what} extended style")) +
            _rectangle(item, what) + u16(item_id) + u16(0xFFFF) + u16(CLASSES[kind]) +
            u16(0) + u16(0))


def encode(resource, expand):
    style = _style(resource["style"], "style")
    items = resource.get("item", [])
    if len(items) > 0xFFFF:
        raise ResourceError(f"{len(items)} items do not fit the item count")
    font = resource.get("font")
    if bool(style & FLAGS["DS_SETFONT"]) != (font is not None):
        raise ResourceError("a font is given exactly when the style has DS_SETFONT")
    out = (u32(style) + u32(_style(resource.get("ex_style", []), "extended style")) +
           u16(len(items)) + _rectangle(resource, "dialog") + u16(0) + u16(0) +
           _utf16z(expand(resource.get("title", "")), "title"))
    if font is not None:
        points = font["points"]
        if isinstance(points, bool) or not isinstance(points, int) or not 1 <= points <= 0xFFFF:
            raise ResourceError(f"font size {points!r} is not a 16-bit number of points")
        out += u16(points) + _utf16z(font["face"], "font face")
    for index, item in enumerate(items):
        out = _align4(out) + _item(item, index)
    return out
