"""The pictures on the command buttons, as shapes in the coordinates of their
bitmap. Each says what its button does: curved arrows for undo and redo, a
check mark to apply, a cross to cancel, plus and minus for the spacing, two
triangles mirrored about the diagonal for the diagonal flip, a die for the
random settings, a circular arrow to reset, a question mark for help."""

import math

import shapes


def arrow_head(tip_x, tip_y, direction, length, half_width):
    """A filled triangle pointing along direction (radians, y down)."""
    dx, dy = math.cos(direction), math.sin(direction)
    bx, by = tip_x - dx * length, tip_y - dy * length
    return shapes.polygon([(tip_x, tip_y), (bx - dy * half_width, by + dx * half_width),
                           (bx + dy * half_width, by - dx * half_width)])


def hook_arrow(width, height, mirrored):
    """Undo: a stroke that rises from the right, arcs over and comes down on the
    left into an arrow head; redo is its mirror image."""
    cx, cy, r = width / 2 + 0.5, height / 2 + 2.2, 5.0
    stroke = shapes.arc(cx, cy, r, 0.0, -math.pi * 0.95, 1.15)
    end = math.pi * 1.05
    ex, ey = cx + r * math.cos(end), cy + r * math.sin(end)
    head = arrow_head(ex - 0.4, ey + 4.2, math.pi / 2 + 0.12, 4.6, 3.1)
    tail = shapes.segment(cx + r, cy, cx + r, cy + 1.2, 1.15)
    glyph = shapes.union(stroke, head, tail)
    return shapes.mirrored_x(glyph, width / 2) if mirrored else glyph


def check_mark(width, height):
    s = min(width, height) / 37
    return shapes.polyline([(10.5 * s, 19.5 * s), (16 * s, 25.5 * s), (26.5 * s, 11.5 * s)],
                           2.3 * s)


def cross(width, height):
    side = min(width, height)
    c, d = side / 2, side * 0.2
    return shapes.union(shapes.segment(c - d, height / 2 - d, c + d, height / 2 + d, 2.1),
                        shapes.segment(c - d, height / 2 + d, c + d, height / 2 - d, 2.1))


def plus(width, height):
    cx, cy, d = width / 2, height / 2, 3.4
    return shapes.union(shapes.segment(cx - d, cy, cx + d, cy, 1.05),
                        shapes.segment(cx, cy - d, cx, cy + d, 1.05))


def minus(width, height):
    cx, cy, d = width / 2, height / 2, 3.4
    return shapes.segment(cx - d, cy, cx + d, cy, 1.05)


def diagonal_flip(width, height):
    """A solid triangle below the diagonal and its outlined mirror image above."""
    lo, hi = 4.3, width - 4.3
    solid = shapes.polygon([(lo, lo + 2.6), (lo, hi), (hi - 2.6, hi)])
    a, b, c = (lo + 2.6, lo), (hi, lo), (hi, hi - 2.6)
    outline = shapes.polyline([a, b, c, a], 0.5)
    return shapes.union(solid, outline)


def diagonal_flip_axis(width, height):
    return shapes.segment(3.2, 3.2, width - 3.2, height - 3.2, 0.35)


def die(width, height):
    """A tilted die showing five; returns its body and its pips."""
    cx, cy, half, angle = width / 2, height / 2, 6.4, -0.2
    body = shapes.rotated(shapes.rounded_box(cx - half, cy - half, cx + half, cy + half, 2.4),
                          cx, cy, angle)
    spots = [(0, 0), (-1, -1), (1, 1), (-1, 1), (1, -1)]
    step = 3.0
    c, s = math.cos(angle), math.sin(angle)
    pips = shapes.union(*(shapes.disc(cx + step * (u * c - v * s), cy + step * (u * s + v * c),
                                      1.2) for u, v in spots))
    return body, pips


def circular_arrow(width, height):
    """Reset: an almost closed circle running clockwise into an arrow head that
    points across the gap at the top."""
    cx, cy, r = width / 2, height / 2, min(width, height) * 0.24
    gap = 1.6
    start = -math.pi / 2 + gap / 2
    sweep = 2 * math.pi - gap
    stroke = shapes.arc(cx, cy, r, start, sweep, 1.15)
    end = start + sweep
    ex, ey = cx + r * math.cos(end), cy + r * math.sin(end)
    ahead = end + math.pi / 2  # the direction of travel at the end
    head = arrow_head(ex + 3.4 * math.cos(ahead), ey + 3.4 * math.sin(ahead), ahead, 5.4, 3.3)
    return shapes.union(stroke, head)


def question_mark(width, height):
    cx, cy = width / 2, height / 2
    r = 3.2
    hook = shapes.arc(cx, cy - r, r, math.pi * 0.95, math.pi * 1.3, 1.2)
    hook_end = (cx + r * math.cos(math.pi * 0.25), cy - r + r * math.sin(math.pi * 0.25))
    stem = shapes.polyline([hook_end, (cx, cy + 1.4), (cx, cy + 2.6)], 1.2)
    dot = shapes.disc(cx, cy + 6.0, 1.35)
    return shapes.union(hook, stem, dot)
