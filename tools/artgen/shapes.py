"""Shapes as signed distance functions: a shape is a function of a point (x, y)
in pixel units that is negative inside, positive outside and whose magnitude
is the distance to the outline. The raster turns the distance at each pixel
centre into coverage, which gives antialiased edges without supersampling, and
offsetting or growing a shape (for highlights, shadows and outlines) is a
matter of arithmetic on the distance."""

import math


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rounded_box(left, top, right, bottom, radius):
    """The box [left, right] x [top, bottom] with corners rounded by radius."""
    cx, cy = (left + right) / 2, (top + bottom) / 2
    hw, hh = (right - left) / 2 - radius, (bottom - top) / 2 - radius

    def distance(x, y):
        qx, qy = abs(x - cx) - hw, abs(y - cy) - hh
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return distance


def segment(ax, ay, bx, by, half_width):
    """A stroke from a to b with round caps."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-12

    def distance(x, y):
        t = min(max(((x - ax) * dx + (y - ay) * dy) / length2, 0.0), 1.0)
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - half_width
    return distance


def polyline(points, half_width):
    return union(*(segment(*a, *b, half_width) for a, b in zip(points, points[1:])))


def arc(cx, cy, r, start, sweep, half_width):
    """A stroke along the circle from angle start (radians, y down, so positive
    angles turn clockwise on screen) through sweep radians, with round caps."""
    lo, hi = (start, start + sweep) if sweep >= 0 else (start + sweep, start)
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (lo, hi)]

    def distance(x, y):
        angle = math.atan2(y - cy, x - cx)
        # Bring the angle into [lo, lo + 2 pi) before comparing.
        angle = lo + (angle - lo) % (2 * math.pi)
        if angle <= hi:
            return abs(math.hypot(x - cx, y - cy) - r) - half_width
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - half_width
    return distance


def polygon(points):
    """A filled polygon (any winding), exact distance to its edges."""
    edges = list(zip(points, points[1:] + points[:1]))

    def distance(x, y):
        best = math.inf
        inside = False
        for (ax, ay), (bx, by) in edges:
            ex, ey = bx - ax, by - ay
            t = min(max(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey), 0.0), 1.0)
            best = min(best, math.hypot(x - ax - t * ex, y - ay - t * ey))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (ey or 1e-12):
                inside = not inside
        return -best if inside else best
    return distance


def union(*shapes):
    return lambda x, y: min(shape(x, y) for shape in shapes)


def intersection(*shapes):
    return lambda x, y: max(shape(x, y) for shape in shapes)


def subtract(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


def moved(shape, dx, dy):
    return lambda x, y: shape(x - dx, y - dy)


def grown(shape, amount):
    """The shape's outline pushed outward by amount (inward when negative)."""
    return lambda x, y: shape(x, y) - amount


def rotated(shape, cx, cy, angle):
    c, s = math.cos(angle), math.sin(angle)
    return lambda x, y: shape(cx + (x - cx) * c + (y - cy) * s, cy - (x - cx) * s + (y - cy) * c)


def mirrored_x(shape, axis):
    return lambda x, y: shape(2 * axis - x, y)
