#!/usr/bin/env python3
"""Draws the two icons shipped with the device description component.

    manufacturer_100.ico  32 x 32, the maker's logo (resource 100)
    device_101.ico        48 x 48, the radar level transmitter (resource 101)

Both are single-image .ico files with 24-bit BI_RGB pixels and a 1-bit AND
mask. The build embeds the generated files as they are and never runs this
script; run it again after changing a drawing and commit the .ico files.

    python3 draw_icons.py            writes the .ico files next to this script
    python3 draw_icons.py --png DIR  additionally writes enlarged PNG previews
                                     to DIR (default /tmp)

Only the standard library is used. Shapes are plain point predicates sampled
SUPERSAMPLE x SUPERSAMPLE times per pixel, which gives smooth edges without
any drawing library.
"""

import argparse
import math
import pathlib
import struct
import zlib

SUPERSAMPLE = 4

# --- Shapes: functions (x, y) -> bool in pixel coordinates -----------------


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def polygon(points):
    """Even-odd fill of a closed polygon (triangles, trapezoids, ...)."""

    def inside(x, y):
        result = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y):
                if x < ax + (y - ay) * (bx - ax) / (by - ay):
                    result = not result
        return result

    return inside


def line(x0, y0, x1, y1, width):
    """A straight stroke with round ends."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        return math.hypot(x - x0 - t * dx, y - y0 - t * dy) <= width / 2

    return inside


def arc(cx, cy, rx, ry, width, start_deg, end_deg):
    """A band of the given width along an elliptic arc. Angles are measured
    clockwise from the positive x axis (y grows downwards)."""

    def inside(x, y):
        angle = math.degrees(math.atan2((y - cy) / ry, (x - cx) / rx)) % 360
        if not start_deg <= angle <= end_deg:
            return False
        r = math.hypot((x - cx) / rx, (y - cy) / ry)
        return abs(r - 1.0) * min(rx, ry) <= width / 2

    return inside


def both(a, b):
    return lambda x, y: a(x, y) and b(x, y)


def but_not(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


# --- Canvas ----------------------------------------------------------------


class Canvas:
    """A supersampled picture; None marks a transparent sample."""

    def __init__(self, size, background=None):
        self.size = size
        n = size * SUPERSAMPLE
        self.samples = [[background] * n for _ in range(n)]

    def paint(self, shape, colour):
        """Covers the samples inside `shape` with `colour`, an (r, g, b)
        tuple or a function (x, y) -> (r, g, b)."""
        fill = colour if callable(colour) else lambda _x, _y: colour
        n = self.size * SUPERSAMPLE
        for j in range(n):
            y = (j + 0.5) / SUPERSAMPLE
            row = self.samples[j]
            for i in range(n):
                x = (i + 0.5) / SUPERSAMPLE
                if shape(x, y):
                    row[i] = fill(x, y)

    def pixels(self):
        """Rows of (r, g, b) or None (transparent), top row first. A pixel is
        opaque when at least half of its samples are covered; its colour is
        the mean of the covered samples."""
        rows = []
        for py in range(self.size):
            row = []
            for px in range(self.size):
                covered = [
                    self.samples[py * SUPERSAMPLE + j][px * SUPERSAMPLE + i]
                    for j in range(SUPERSAMPLE)
                    for i in range(SUPERSAMPLE)
                ]
                covered = [c for c in covered if c is not None]
                if 2 * len(covered) < SUPERSAMPLE * SUPERSAMPLE:
                    row.append(None)
                else:
                    row.append(
                        tuple(round(sum(c[k] for c in covered) / len(covered))
                              for k in range(3)))
            rows.append(row)
        return rows


# --- The two pictures ------------------------------------------------------

WHITE = (255, 255, 255)
BRAND_BLUE = (0, 82, 147)
WAVE_BLUE = (64, 160, 222)
OUTLINE = (46, 52, 58)
HOUSING_LIGHT = (214, 218, 222)
HOUSING_DARK = (140, 146, 152)
STEEL_LIGHT = (196, 200, 204)
STEEL_DARK = (112, 118, 124)
SIGNAL = (0, 136, 210)


def draw_logo():
    """A bold ring in the brand colour, half filled with a wave of liquid."""
    c = Canvas(32, background=WHITE)
    cx, cy = 16.0, 16.0
    c.paint(circle(cx, cy, 14.5), BRAND_BLUE)
    c.paint(circle(cx, cy, 9.5), WHITE)

    def below_wave(x, y):
        return y > 17.5 + 1.6 * math.sin((x - cx) / 1.9)

    c.paint(both(circle(cx, cy, 8.0), below_wave), WAVE_BLUE)
    return c


def shaded(x0, x1, light, dark):
    """A colour that is light a little left of the centre between x0 and x1
    and darker towards both edges, so that a flat outline looks like a
    turned metal part."""
    centre = x0 + 0.4 * (x1 - x0)

    def colour_at(x, _y):
        t = min(1.0, abs(x - centre) / (0.6 * (x1 - x0)))
        return tuple(round(l + (d - l) * t) for l, d in zip(light, dark))

    return colour_at


def outlined(c, outer, inner, x0, x1, light, dark):
    """A dark outline shape with a shaded body inside it."""
    c.paint(outer, OUTLINE)
    c.paint(inner, shaded(x0, x1, light, dark))


def draw_transmitter():
    """Side view: round lid on an electronics housing with a cable gland,
    a neck, a bolted flange and a horn antenna sending radar waves down."""
    c = Canvas(48)

    # Cable gland on the right of the housing.
    outlined(c, rect(33.0, 12.0, 38.0, 17.0), rect(33.0, 13.0, 37.0, 16.0),
             33.0, 37.0, STEEL_LIGHT, STEEL_DARK)

    # Housing, then the round lid screwed on top with a rim at its base.
    outlined(c, rect(13.0, 9.0, 35.0, 22.0), rect(14.0, 9.0, 34.0, 21.0),
             14.0, 34.0, HOUSING_LIGHT, HOUSING_DARK)
    outlined(c, both(ellipse(24.0, 9.0, 10.0, 7.0), rect(0, 0, 48, 9.0)),
             both(ellipse(24.0, 9.0, 9.0, 6.0), rect(0, 0, 48, 9.0)),
             15.0, 33.0, HOUSING_LIGHT, HOUSING_DARK)
    outlined(c, rect(12.0, 8.0, 36.0, 11.0), rect(13.0, 9.0, 35.0, 10.0),
             13.0, 35.0, STEEL_LIGHT, STEEL_DARK)
    # Display window with a line of text.
    c.paint(rect(18.0, 13.0, 29.0, 18.0), OUTLINE)
    c.paint(rect(19.0, 14.0, 28.0, 17.0), BRAND_BLUE)
    c.paint(rect(20.0, 15.0, 25.0, 16.0), WHITE)

    # Neck between housing and flange.
    outlined(c, rect(20.0, 22.0, 28.0, 25.0), rect(21.0, 22.0, 27.0, 25.0),
             21.0, 27.0, STEEL_LIGHT, STEEL_DARK)

    # Flange with two nuts on top.
    for bx in (13.5, 34.5):
        outlined(c, rect(bx - 2.0, 23.0, bx + 2.0, 26.0),
                 rect(bx - 1.0, 24.0, bx + 1.0, 25.0), bx - 1.0, bx + 1.0,
                 STEEL_LIGHT, STEEL_DARK)
    outlined(c, rect(9.0, 25.0, 39.0, 30.0), rect(10.0, 26.0, 38.0, 29.0),
             10.0, 38.0, STEEL_LIGHT, STEEL_DARK)

    # Horn antenna widening downwards.
    outlined(c,
             polygon([(19.5, 30.0), (28.5, 30.0), (34.0, 38.0), (14.0, 38.0)]),
             polygon([(20.5, 30.0), (27.5, 30.0), (32.4, 37.0), (15.6, 37.0)]),
             15.0, 33.0, STEEL_LIGHT, STEEL_DARK)

    # Radar waves spreading below the horn; the outer one is dashed.
    for radius, dashes in ((5.0, ((55, 125),)),
                           (8.5, ((50, 130),)),
                           (12.0, ((50, 72), (80, 100), (108, 130)))):
        for start, end in dashes:
            c.paint(arc(24.0, 35.0, radius * 1.2, radius, 1.8, start, end),
                    SIGNAL)
    return c


# --- File formats ----------------------------------------------------------


def ico_bytes(rows):
    """A single-image .ico: ICONDIR, one ICONDIRENTRY, BITMAPINFOHEADER,
    24-bit bottom-up BGR rows padded to 4 bytes, then the AND mask (1 bit per
    pixel, set for transparent pixels) with rows padded to 32 bits."""
    height, width = len(rows), len(rows[0])
    xor_stride = (width * 3 + 3) // 4 * 4
    and_stride = (width + 31) // 32 * 4

    xor = bytearray()
    mask = bytearray()
    for row in reversed(rows):
        line_bytes = bytearray()
        bits = bytearray(and_stride)
        for x, pixel in enumerate(row):
            if pixel is None:
                line_bytes += b"\0\0\0"  # transparent pixels are black in XOR
                bits[x // 8] |= 0x80 >> (x % 8)
            else:
                r, g, b = pixel
                line_bytes += bytes((b, g, r))
        xor += line_bytes.ljust(xor_stride, b"\0")
        mask += bits

    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 24, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + mask
    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 24,
                        len(image), 6 + 16)
    return icondir + entry + image


def png_bytes(rows, scale):
    """An enlarged RGB preview; transparent pixels become a grey checker."""
    raw = bytearray()
    for y, row in enumerate(rows):
        line_bytes = bytearray()
        for x, pixel in enumerate(row):
            if pixel is None:
                pixel = (200, 200, 200) if (x + y) % 2 else (235, 235, 235)
            line_bytes += bytes(pixel) * scale
        for _ in range(scale):
            raw += b"\0" + line_bytes

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(
            ">I", zlib.crc32(body))

    width, height = len(rows[0]) * scale, len(rows) * scale
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0,
                                       0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--png", nargs="?", const="/tmp", metavar="DIR",
                        help="also write enlarged PNG previews to DIR")
    args = parser.parse_args()

    here = pathlib.Path(__file__).resolve().parent
    for name, canvas in (("manufacturer_100", draw_logo()),
                         ("device_101", draw_transmitter())):
        rows = canvas.pixels()
        (here / f"{name}.ico").write_bytes(ico_bytes(rows))
        if args.png:
            preview = pathlib.Path(args.png) / f"{name}_preview.png"
            preview.write_bytes(png_bytes(rows, 10))
            print(f"wrote {preview}")


if __name__ == "__main__":
    main()
