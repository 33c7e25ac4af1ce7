#!/usr/bin/env python3
"""Checks a graphic's page outputs with tools of their own, independent of the writers.

    check_page_outputs.py png FILE WIDTH HEIGHT PIXELS_PER_METRE
    check_page_outputs.py jpeg FILE QUALITY
    check_page_outputs.py emf FILE WIDTH HEIGHT
    check_page_outputs.py same FILE_A FILE_B

Prints "ok" and exits 0, or prints what differs and exits 1. PNG and JPEG are read by PIL;
the JPEG's quantisation tables are compared with those PIL (libjpeg) writes at the quality;
the EMF header and records are read here by the format's layout; "same" compares two pictures
outside a one-pixel band around every colour edge of the first (beyond the picture lies white
paper, so an area that reaches the page's edge has its edge there).
"""
import io
import struct
import sys

from PIL import Image


def fail(text):
    print(text)
    sys.exit(1)


def png_chunks(data):
    """(type, body) of every chunk after the signature."""
    at = 8
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind.decode("ascii"), data[at + 8:at + 8 + length]
        at += 12 + length


def check_png(name, width, height, pixels_per_metre):
    data = open(name, "rb").read()
    image = Image.open(io.BytesIO(data))
    if image.size != (width, height):
        fail(f"size {image.size}, wanted {(width, height)}")
    if image.mode != "RGB":
        fail(f"mode {image.mode}, wanted RGB")
    if image.info.get("transparency") != (255, 255, 255):
        fail(f"transparency {image.info.get('transparency')}, wanted (255, 255, 255)")
    physical = [body for kind, body in png_chunks(data) if kind == "pHYs"]
    if len(physical) != 1 or struct.unpack(">IIB", physical[0]) != (pixels_per_metre, pixels_per_metre, 1):
        fail(f"pHYs {[struct.unpack('>IIB', body) for body in physical]}, wanted {pixels_per_metre} per metre")


def check_jpeg(name, quality):
    data = open(name, "rb").read()
    image = Image.open(io.BytesIO(data))
    if image.layers != 3 or image.mode != "RGB":
        fail(f"{image.layers} components in {image.mode}, wanted 3 in RGB")
    if b"\xff\xc0" not in data or b"\xff\xc2" in data or image.info.get("progressive"):
        fail("not a baseline JPEG")
    reference = io.BytesIO()
    Image.new("RGB", (16, 16), (200, 100, 50)).save(reference, "JPEG", quality=quality)
    wanted = Image.open(io.BytesIO(reference.getvalue())).quantization
    if image.quantization != wanted:
        fail(f"quantisation tables {image.quantization}, wanted those of quality {quality}: {wanted}")


EMR_HEADER, EMR_EOF = 1, 14
EMF_SIGNATURE = 0x464D4520


def check_emf(name, width, height):
    data = open(name, "rb").read()
    if len(data) < 88:
        fail("shorter than an EMF header")
    kind, size = struct.unpack_from("<II", data, 0)
    left, top, right, bottom = struct.unpack_from("<iiii", data, 8)
    signature, _version, total, records = struct.unpack_from("<IIII", data, 40)
    if kind != EMR_HEADER or signature != EMF_SIGNATURE:
        fail(f"record type {kind}, signature {signature:#x}")
    if total != len(data):
        fail(f"header says {total} bytes, the file has {len(data)}")
    at, count, last = 0, 0, None
    while at < len(data):
        record_kind, record_size = struct.unpack_from("<II", data, at)
        if record_size < 8 or record_size % 4 or at + record_size > len(data):
            fail(f"record {count} at {at}: size {record_size}")
        at += record_size
        count += 1
        last = record_kind
    if count != records:
        fail(f"header says {records} records, the file has {count}")
    if last != EMR_EOF:
        fail(f"last record {last}, wanted EMR_EOF")
    if (right - left + 1, bottom - top + 1) != (width, height):
        fail(f"bounds {(left, top, right, bottom)}, wanted {width} x {height} device units")


def check_same(first_name, second_name):
    first = Image.open(first_name).convert("RGB")
    second = Image.open(second_name).convert("RGB")
    if first.size != second.size:
        fail(f"sizes {first.size} and {second.size}")
    width, height = first.size
    a, b = first.load(), second.load()

    def colour(x, y):
        return a[x, y] if 0 <= x < width and 0 <= y < height else (255, 255, 255)

    differing = []
    for y in range(height):
        for x in range(width):
            if a[x, y] == b[x, y]:
                continue
            band = any(colour(x + dx, y + dy) != a[x, y] for dx in (-1, 0, 1) for dy in (-1, 0, 1))
            if not band:
                differing.append((x, y, a[x, y], b[x, y]))
    if differing:
        fail(f"{len(differing)} pixels differ outside the edges, first {differing[:5]}")


def main(arguments):
    command = arguments[0] if arguments else ""
    if command == "png" and len(arguments) == 5:
        check_png(arguments[1], *map(int, arguments[2:]))
    elif command == "jpeg" and len(arguments) == 3:
        check_jpeg(arguments[1], int(arguments[2]))
    elif command == "emf" and len(arguments) == 4:
        check_emf(arguments[1], *map(int, arguments[2:]))
    elif command == "same" and len(arguments) == 3:
        check_same(arguments[1], arguments[2])
    else:
        fail(__doc__)
    print("ok")


if __name__ == "__main__":
    main(sys.argv[1:])
