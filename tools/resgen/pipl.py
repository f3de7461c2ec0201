"""The PiPL resource in its Windows layout: a 16-bit 1, a 32-bit version 0, the
property count, then per property vendor, key, id 0, data length and the data
padded to a multiple of 4 (the length counts the padding)."""

from encoding import ResourceError, cstring, fourcc, fourcc_value, pad4, pstring, u16, u32

# Image mode bits of the 'mode' property, most significant first; the 16-bit
# set is stored high byte first in a 32-bit field, as the hosts read it.
MODE_BITS = {
    "bitmap": 15, "grayscale": 14, "indexed": 13, "rgb": 12, "cmyk": 11,
    "hsl": 10, "hsb": 9, "multichannel": 8, "duotone": 7, "lab": 6,
    "gray16": 5, "rgb48": 4, "lab48": 3, "cmyk64": 2, "deep_multichannel": 1,
    "duotone16": 0,
}


def _modes(names):
    bits = 0
    for name in names:
        if name not in MODE_BITS:
            raise ResourceError(f"unknown image mode {name!r}; known: {', '.join(MODE_BITS)}")
        bits |= 1 << MODE_BITS[name]
    return bits.to_bytes(2, "big") + b"\0\0"


def _terminology(spec, expand):
    # The scope string must stay unique across every plug-in a host knows,
    # which is why it leads with the maker's web domain.
    return (u32(spec.get("version", 0)) + fourcc(expand(spec["class"])) +
            fourcc(expand(spec["event"])) + u16(spec["resource"]) +
            cstring(expand(spec["scope"]), "terminology scope"))


def _filter_cases(cases):
    if len(cases) != 7:
        raise ResourceError(f"'fici' needs one entry per filter case 1 to 7, not {len(cases)}")
    return b"".join(bytes([c["input"], c["output"], c["flags"], 0]) for c in cases)


def _property_data(prop, expand):
    if "fourcc" in prop:
        return fourcc(expand(prop["fourcc"]))
    if "pstring" in prop:
        # The hosts' own PiPL compiler ends a length-prefixed string with a
        # zero as well; the padding that follows is what the length counts.
        return pstring(expand(prop["pstring"]), "PiPL string") + b"\0"
    if "cstring" in prop:
        return cstring(expand(prop["cstring"]), "PiPL string")
    if "version" in prop:
        major, minor = prop["version"]
        return u32((major << 16) | minor)
    if "modes" in prop:
        return _modes(prop["modes"])
    if "terminology" in prop:
        return _terminology(prop["terminology"], expand)
    if "filter_cases" in prop:
        return _filter_cases(prop["filter_cases"])
    raise ResourceError(f"PiPL property {prop.get('key')!r} has no data")


def encode(resource, expand):
    vendor = fourcc(expand(resource.get("vendor", "8BIM")))
    properties = resource["property"]
    out = u16(1) + u32(0) + u32(len(properties))
    for prop in properties:
        key = expand(prop["key"])
        fourcc_value(key)
        data = pad4(_property_data(prop, expand))
        size = prop.get("size")
        if size is not None:
            if len(data) > size:
                raise ResourceError(
                    f"PiPL property {key!r} needs {len(data)} bytes but has room for {size}"
                    + (": the web domain (module.web_domain) is too long" if key == "hstm" else ""))
            data = data + b"\0" * (size - len(data))
        out += vendor + fourcc(key) + u32(0) + u32(len(data)) + data
    return out
