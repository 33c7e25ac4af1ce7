#!/usr/bin/env python3
# Draws the three built-in images of the information and error pages (run once; the PNG files
# are kept beside this script): a gradient band, a masthead and a small logo.
import math
import struct
import zlib
from pathlib import Path


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
           + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))
    Path(path).write_bytes(png)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return bytes(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


TEAL = (18, 74, 82)
SKY = (214, 232, 236)
WHITE = (255, 255, 255)
SAND = (196, 164, 110)

here = Path(__file__).resolve().parent

# A band repeated across the page: dark teal at the top fading to a pale sky colour.
write_png(here / "Gradient.png", 4, 240, lambda x, y: mix(TEAL, SKY, y / 239))

# The masthead: teal fading to the right over gently waved strata at the bottom.
def masthead(x, y):
    base = mix(TEAL, (40, 120, 130), x / 979)
    ground = 92 + 6 * math.sin(x / 60.0)
    if y > ground:
        layer = int((y - ground) / 6) % 2
        return mix(SAND, TEAL, 0.25 if layer else 0.45)
    return base

write_png(here / "Masthead.png", 980, 110, masthead)

# The logo: a disc of stacked strata on white.
def logo(x, y):
    dx, dy = x - 23.5, y - 23.5
    if dx * dx + dy * dy > 22 * 22:
        return bytes(WHITE)
    band = int((y + 3 * math.sin(x / 8.0)) / 8)
    return mix(TEAL, SAND, band / 5)

write_png(here / "Logo.png", 48, 48, logo)
