#!/usr/bin/env python3
"""Turns the game's twice-resolution pictures into the formats Windows loads as resources.

    hidpi_images.py IMAGES_DIR OUT_DIR

images/*@2x.png hold the pictures for screens at twice the resolution, as PNG with an
alpha channel that is either 0 or 255. Windows loads cursors, icons and bitmaps from its
own formats, so this writes, in OUT_DIR:

    button_cursor@2x.cur    64 x 64, 32 bits with alpha; the hot spot of button_cursor.cur,
    tile_cursor@2x.cur      doubled (the tip of the finger stays under the pointer)
    tile_drag_icon@2x.ico   64 x 64, 32 bits with alpha
    slot_drag_icon@2x.ico
    panel_picture@2x.bmp    70 x 70, 24 bits

Only Python 3's standard library is used; the output is the same on every run.
"""

import pathlib
import struct
import sys
import zlib


def read_png(path):
    """The pixels of an 8-bit RGBA PNG without interlacing, as rows of (r, g, b, a)."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG file")
    pos, compressed, header = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind = data[pos + 4 : pos + 8]
        chunk = data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            compressed += chunk
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        raise SystemExit(f"{path}: only 8-bit RGBA without interlacing is read")
    raw = zlib.decompress(compressed)
    stride, bpp = width * 4, 4
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1 : at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            left = line[x - bpp] if x >= bpp else 0
            up = previous[x]
            up_left = previous[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                nearest = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                line[x] = (line[x] + nearest) & 0xFF
        rows.append([tuple(line[x : x + 4]) for x in range(0, stride, 4)])
        previous = line
    return width, height, rows


def icon_image(width, height, rows):
    """An icon's or cursor's picture: its header, the colours bottom up, and the mask."""
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0, 0, 0, 0, 0, 0)
    colours = b"".join(
        bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row
    )
    mask_stride = ((width + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colours + bytes(mask)


def icon_file(kind, width, height, image, hot_spot):
    """A file of one picture: kind 1 an icon, 2 a cursor with its hot spot."""
    planes, bits = hot_spot if kind == 2 else (1, 32)
    directory = struct.pack("<HHH", 0, kind, 1)
    entry = struct.pack(
        "<BBBBHHII", width % 256, height % 256, 0, 0, planes, bits, len(image), 6 + 16
    )
    return directory + entry + image


def cursor_hot_spot(path):
    """The hot spot of the first picture of a .cur file."""
    data = path.read_bytes()
    return struct.unpack("<HH", data[10:14])


def bitmap_file(width, height, rows):
    """A 24-bit bitmap file, rows bottom up, each padded to four bytes."""
    stride = (width * 3 + 3) & ~3
    pixels = b"".join(
        b"".join(bytes((b, g, r)) for (r, g, b, _) in row).ljust(stride, b"\0")
        for row in reversed(rows)
    )
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + pixels


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: hidpi_images.py IMAGES_DIR OUT_DIR")
    images, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    for name in ("button_cursor", "tile_cursor"):
        width, height, rows = read_png(images / f"{name}@2x.png")
        x, y = cursor_hot_spot(images / f"{name}.cur")
        image = icon_image(width, height, rows)
        (out / f"{name}@2x.cur").write_bytes(icon_file(2, width, height, image, (2 * x, 2 * y)))
    for name in ("tile_drag_icon", "slot_drag_icon"):
        width, height, rows = read_png(images / f"{name}@2x.png")
        image = icon_image(width, height, rows)
        (out / f"{name}@2x.ico").write_bytes(icon_file(1, width, height, image, None))
    width, height, rows = read_png(images / "panel_picture@2x.png")
    (out / "panel_picture@2x.bmp").write_bytes(bitmap_file(width, height, rows))


if __name__ == "__main__":
    main()
