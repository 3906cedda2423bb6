#!/usr/bin/env python3
"""Reads the screen of a real X display for the scripts that play the Windows program
under wine on Xvfb: what the X server shows, read back with XGetImage through libX11.

    screen_probe.py QUERY...

Grabs the whole root window once and answers each query on a line of its own, as the
X11 tests' screen probe does:
    pixel:X,Y         the colour at X,Y as rrggbb
    dominant:X,Y,W,H  the commonest colour in the rectangle and its share in percent,
                      as "rrggbb PERCENT"
    hash:X,Y,W,H      a hash of the rectangle's pixels, to tell whether it changed
    bbox:RRGGBB       the smallest rectangle holding every pixel of that colour, as
                      "X,Y,W,H", or "none"
    save:FILE         writes the whole screenshot to FILE (PNG), answering "saved"
    cursor:           the pointer's shape as the server shows it (XFixes), as
                      "WxH XHOT,YHOT DARK LIGHT": its size, its hot spot, and how many of
                      its opaque pixels are dark and how many light
Coordinates are screen pixels. Exit status 2 for a malformed query or a rectangle that
leaves the screen, 1 when the screen cannot be grabbed.

Only Python 3's standard library (ctypes, zlib, hashlib) and the system's libX11 and
libXfixes.
"""

import collections
import ctypes
import hashlib
import struct
import sys
import zlib

ALL_PLANES = ctypes.c_ulong(-1).value
Z_PIXMAP = 2


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to the masks of a TrueColor image.
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong),
        ("blue_mask", ctypes.c_ulong),
    ]


class CursorImage(ctypes.Structure):
    # Xfixes' XFixesCursorImage.
    _fields_ = [
        ("x", ctypes.c_short),
        ("y", ctypes.c_short),
        ("width", ctypes.c_ushort),
        ("height", ctypes.c_ushort),
        ("xhot", ctypes.c_ushort),
        ("yhot", ctypes.c_ushort),
        ("cursor_serial", ctypes.c_ulong),
        ("pixels", ctypes.POINTER(ctypes.c_ulong)),
        ("atom", ctypes.c_ulong),
        ("name", ctypes.c_char_p),
    ]


class Screen:
    """The root window's pixels as 0xRRGGBB values, row by row."""

    def __init__(self):
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XDefaultScreen.argtypes = [ctypes.c_void_p]
        x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XGetImage.restype = ctypes.POINTER(XImage)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        display = x11.XOpenDisplay(None)
        if not display:
            raise OSError("cannot open the display in DISPLAY")
        self.display = display
        number = x11.XDefaultScreen(display)
        self.width = x11.XDisplayWidth(display, number)
        self.height = x11.XDisplayHeight(display, number)
        image = x11.XGetImage(display, x11.XDefaultRootWindow(display), 0, 0, self.width,
                              self.height, ALL_PLANES, Z_PIXMAP)
        if not image:
            raise OSError("cannot grab the screen")
        picture = image.contents
        if picture.bits_per_pixel != 32 or picture.byte_order != 0:
            raise OSError("only a 24-bit screen in 32-bit little-endian pixels is read")
        self.stride = picture.bytes_per_line
        self.raw = ctypes.string_at(picture.data, self.stride * self.height)
        self._rows = {}
        # The image and the connection go with the process.

    def row(self, y):
        """Row y as 0xRRGGBB values, converted on first use."""
        if y not in self._rows:
            line = self.raw[y * self.stride : y * self.stride + self.width * 4]
            self._rows[y] = [v & 0xFFFFFF for v in struct.unpack(f"<{self.width}I", line)]
        return self._rows[y]
    def cursor(self):
        """The pointer's size, hot spot, and its opaque pixels dark and light."""
        xfixes = ctypes.CDLL("libXfixes.so.3")
        xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
        xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
        image = xfixes.XFixesGetCursorImage(self.display)
        if not image:
            return None
        c = image.contents
        dark = light = 0
        for i in range(c.width * c.height):
            argb = c.pixels[i] & 0xFFFFFFFF
            if argb >> 24 < 128:
                continue
            r, g, b = (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF
            if r * 299 + g * 587 + b * 114 < 128000:
                dark += 1
            else:
                light += 1
        return f"{c.width}x{c.height} {c.xhot},{c.yhot} {dark} {light}"

    def contains(self, x, y, w=1, h=1):
        return w > 0 and h > 0 and x >= 0 and y >= 0 and x + w <= self.width and y + h <= self.height

    def pixels(self, x, y, w, h):
        for row in range(y, y + h):
            yield from self.row(row)[x : x + w]


def numbers(text, count):
    parts = text.split(",")
    if len(parts) != count:
        return None
    try:
        return [int(p) for p in parts]
    except ValueError:
        return None


def write_png(path, screen):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = bytearray()
    for y in range(screen.height):
        row = screen.row(y)
        raw.append(0)
        for v in row:
            raw += bytes(((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF))
    header = struct.pack(">IIBBBBB", screen.width, screen.height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(bytes(raw), 6)) + chunk(b"IEND", b""))


def answer(query, screen):
    kind, colon, rest = query.partition(":")
    if not colon:
        return None
    if kind == "pixel":
        at = numbers(rest, 2)
        if not at or not screen.contains(*at):
            return None
        return f"{screen.row(at[1])[at[0]]:06x}"
    if kind == "bbox":
        if len(rest) != 6:
            return None
        try:
            colour = int(rest, 16)
        except ValueError:
            return None
        xs, ys = [], []
        wanted = struct.pack("<I", colour)[:3]
        for y in range(screen.height):
            line = screen.raw[y * screen.stride : y * screen.stride + screen.width * 4]
            if wanted not in line:
                continue
            hits = [x for x, v in enumerate(screen.row(y)) if v == colour]
            if hits:
                xs += (hits[0], hits[-1])
                ys.append(y)
        if not xs:
            return "none"
        return f"{min(xs)},{min(ys)},{max(xs) - min(xs) + 1},{max(ys) - min(ys) + 1}"
    if kind == "cursor":
        return screen.cursor() if not rest else None
    if kind == "save":
        if not rest:
            return None
        write_png(rest, screen)
        return "saved"
    r = numbers(rest, 4)
    if not r or not screen.contains(*r):
        return None
    if kind == "dominant":
        counts = collections.Counter(screen.pixels(*r))
        colour, count = counts.most_common(1)[0]
        return f"{colour:06x} {count * 100 // (r[2] * r[3])}"
    if kind == "hash":
        digest = hashlib.sha1()
        for v in screen.pixels(*r):
            digest.update(struct.pack("<I", v))
        return digest.hexdigest()
    return None


def main():
    try:
        screen = Screen()
    except OSError as error:
        print(f"screen_probe: {error}", file=sys.stderr)
        return 1
    for query in sys.argv[1:]:
        line = answer(query, screen)
        if line is None:
            print(f"screen_probe: bad query or outside the screen: {query}", file=sys.stderr)
            return 2
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
