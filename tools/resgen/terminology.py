"""The scripting terminology (AETE) resource: little-endian numbers, strings
with a length byte and no terminator, no alignment anywhere."""

from encoding import ResourceError, fourcc, pstring, u16, u32


def _typed(entry, expand):
    return (fourcc(expand(entry["type"])) + pstring(expand(entry["description"])) +
            u16(entry["flags"]))


def _parameters(spec, expand):
    # A rule instead of a list: parameter i carries scripting integer i.
    base = int.from_bytes(expand(spec["key_base"]).encode("latin-1"), "big")
    out = b""
    for i in range(spec["count"]):
        out += (pstring(expand(spec["name"], i=i)) + u32(base + i) +
                fourcc(expand(spec["type"])) + pstring(expand(spec["description"], i=i)) +
                u16(spec["flags"]))
    return u16(spec["count"]) + out


def _event(event, expand):
    return (pstring(expand(event["name"])) + pstring(expand(event["description"])) +
            fourcc(expand(event["class"])) + fourcc(expand(event["id"])) +
            _typed(event["reply"], expand) + _typed(event["direct"], expand) +
            _parameters(event["parameters"], expand))


def _suite(suite, expand):
    events = suite.get("event", [])
    # Classes, comparison operators and enumerations: the filter declares none.
    return (pstring(expand(suite["name"])) + pstring(expand(suite["description"])) +
            fourcc(expand(suite["id"])) + u16(suite["level"]) + u16(suite["version"]) +
            u16(len(events)) + b"".join(_event(e, expand) for e in events) +
            u16(0) + u16(0) + u16(0))


def encode(resource, expand):
    major, minor = resource["version"]
    suites = resource.get("suite", [])
    out = (u16(1) + bytes([major, minor]) + u16(resource["language"]) +
           u16(resource["script"]) + u16(len(suites)) +
           b"".join(_suite(s, expand) for s in suites))
    size = resource.get("size")
    if size is not None and len(out) != size:
        raise ResourceError(f"the terminology comes to {len(out)} bytes, not the {size} declared")
    return out
