#!/usr/bin/env python3
"""Draws the six images of the game and writes them next to this script.

    python3 images/draw_images.py

rewrites, in this folder:

    window_icon.ico     the window's and the program's icon: 32 x 32 and 16 x 16, 256 colours
    panel_picture.bmp   the picture on the help and version panel: 35 x 35, 24 bits
    button_cursor.cur   pointer over the command buttons: 32 x 32 monochrome, hot spot 5,0
    tile_cursor.cur     pointer over a name tile that holds a name: the same hand, inverted
    tile_drag_icon.ico  pointer while a name tile is dragged: 32 x 32 and 16 x 16, 16 colours
    slot_drag_icon.ico  pointer while a slot is dragged: 32 x 32 and 16 x 16, 16 colours

and, for the desktop's menus and launchers, the book of the window icon drawn afresh at
each of the desktop's usual sizes (16 and 32 are the window icon's own two pictures):

    packaging/icons/hicolor/NxN/apps/org.example.Nuberika.png   N = 16, 24, ... 256

and, for screens at twice the resolution, the same pictures with four device pixels to
each of the pixels above, as PNG with an alpha channel:

    panel_picture@2x.png   70 x 70: the book drawn again with finer lines
    button_cursor@2x.png   64 x 64: the hot spot stays at 5,0 in the 32 x 32 grid
    tile_cursor@2x.png     64 x 64
    tile_drag_icon@2x.png  64 x 64
    slot_drag_icon@2x.png  64 x 64

The hands, the page and the card are pixel art, so their larger images are Scale2x
enlargements: no colour is blended, and diagonal edges come out as finer steps.

The artwork is pixel art written out below, one character a pixel, plus a few rectangles.
Only Python 3's standard library is used, and the output is the same on every run, so a
change to the drawing shows up in the diff of the binary files only where it should.
"""

import collections
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent
ICONS = HERE.parent / "packaging" / "icons" / "hicolor"
APP_ID = "org.example.Nuberika"

# A pixel is an (r, g, b) tuple, or None where the image is transparent.
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


class Canvas:
    """A small picture, its pixels addressed as (x, y) from the top left corner."""

    def __init__(self, width, height, fill=None):
        self.width = width
        self.height = height
        self.pixels = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def get(self, x, y):
        return self.pixels[y][x]

    def fill(self, x0, y0, x1, y1, colour):
        """Fills the rectangle from (x0, y0) to (x1, y1), both corners included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        """Draws the one-pixel outline of the rectangle, corners included."""
        for x in range(x0, x1 + 1):
            self.put(x, y0, colour)
            self.put(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.put(x0, y, colour)
            self.put(x1, y, colour)

    def art(self, x0, y0, rows, legend):
        """Copies pixel art: one string a row, one character a pixel, looked up in legend.

        A character missing from the legend ('.' and ' ' by convention) leaves the pixel
        as it is.
        """
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch in legend:
                    self.put(x0 + dx, y0 + dy, legend[ch])

    def colours(self):
        return {p for row in self.pixels for p in row if p is not None}


# ---------------------------------------------------------------------------------------
# File formats. Everything is little-endian; bitmap rows run from the bottom up and each
# row is padded to a multiple of four bytes.


def row_stride(width, bpp):
    return (width * bpp + 31) // 32 * 4


def pack_row(values, bpp):
    """Packs palette indexes (or mask bits) of one row, leftmost pixel in the high bits."""
    per_byte = 8 // bpp
    out = bytearray()
    for start in range(0, len(values), per_byte):
        byte = 0
        chunk = values[start:start + per_byte]
        for i in range(per_byte):
            value = chunk[i] if i < len(chunk) else 0
            byte |= value << (8 - bpp * (i + 1))
        out.append(byte)
    stride = row_stride(len(values), bpp)
    return bytes(out) + bytes(stride - len(out))


def make_palette(canvases, size):
    """A palette of the given size for the colours of all canvases, black first.

    Index 0 is black, which is also what a transparent pixel holds in the colour bitmap
    (black with the mask bit set leaves the screen as it is).
    """
    palette = [BLACK]
    for canvas in canvases:
        for colour in sorted(canvas.colours()):
            if colour not in palette:
                palette.append(colour)
    if len(palette) > size:
        raise ValueError(f"{len(palette)} colours do not fit a palette of {size}")
    return palette + [BLACK] * (size - len(palette))


def icon_dib(canvas, bpp, palette):
    """One image of an icon or cursor file: BITMAPINFOHEADER, palette, colour bitmap and
    the AND mask. The header's height counts both bitmaps, hence twice the image's."""
    w, h = canvas.width, canvas.height
    index = {colour: i for i, colour in reversed(list(enumerate(palette)))}
    xor_rows = []
    and_rows = []
    for y in reversed(range(h)):
        row = canvas.pixels[y]
        xor_rows.append(pack_row([0 if p is None else index[p] for p in row], bpp))
        and_rows.append(pack_row([1 if p is None else 0 for p in row], 1))
    xor_bits = b"".join(xor_rows)
    and_bits = b"".join(and_rows)
    header = struct.pack(
        "<IiiHHIIiiII",
        40,  # biSize
        w,  # biWidth
        2 * h,  # biHeight: colour bitmap and mask
        1,  # biPlanes
        bpp,  # biBitCount
        0,  # biCompression: BI_RGB
        len(xor_bits) + len(and_bits),  # biSizeImage
        0,  # biXPelsPerMeter
        0,  # biYPelsPerMeter
        0,  # biClrUsed: the whole palette of 2^bpp colours
        0,  # biClrImportant
    )
    rgbquads = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + rgbquads + xor_bits + and_bits


def icon_file(kind, entries):
    """An ICO (kind 1) or CUR (kind 2) file.

    entries: (width, height, colour count, field1, field2, image data) for each image.
    field1 and field2 are the planes and bit count of an icon, the hot spot x and y of a
    cursor."""
    out = struct.pack("<HHH", 0, kind, len(entries))
    offset = 6 + 16 * len(entries)
    for width, height, colour_count, field1, field2, data in entries:
        out += struct.pack(
            "<BBBBHHII",
            width % 256,  # 0 means 256
            height % 256,
            colour_count % 256,  # 0 means 256 colours or more
            0,
            field1,
            field2,
            len(data),
            offset,
        )
        offset += len(data)
    return out + b"".join(data for *_, data in entries)


def write_ico(path, canvases, bpp):
    """An icon with one image per canvas, all with one palette of 2^bpp colours."""
    palette = make_palette(canvases, 1 << bpp)
    entries = []
    for canvas in canvases:
        data = icon_dib(canvas, bpp, palette)
        entries.append((canvas.width, canvas.height, 1 << bpp, 1, bpp, data))
    path.write_bytes(icon_file(1, entries))


def write_cur(path, canvas, hot_x, hot_y):
    """A cursor with one monochrome image: black is palette index 0, white index 1."""
    if not canvas.colours() <= {BLACK, WHITE}:
        raise ValueError("a monochrome cursor holds black, white and transparent only")
    data = icon_dib(canvas, 1, [BLACK, WHITE])
    path.write_bytes(icon_file(2, [(canvas.width, canvas.height, 2, hot_x, hot_y, data)]))


def write_bmp24(path, canvas):
    """A 24-bit BMP: BITMAPFILEHEADER, BITMAPINFOHEADER, then blue-green-red pixels."""
    w, h = canvas.width, canvas.height
    pad = bytes(row_stride(w, 24) - 3 * w)
    rows = []
    for y in reversed(range(h)):
        if None in canvas.pixels[y]:
            raise ValueError("a 24-bit bitmap has no transparent pixels")
        rows.append(b"".join(struct.pack("<BBB", b, g, r) for r, g, b in canvas.pixels[y]) + pad)
    bits = b"".join(rows)
    offset = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    info_header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(bits), 0, 0, 0, 0)
    path.write_bytes(file_header + info_header + bits)


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def write_png(path, canvas):
    """An 8-bit RGB PNG: every row with filter type 0, the whole compressed with zlib.
    Big-endian, unlike the Windows formats above."""
    raw = bytearray()
    for row in canvas.pixels:
        if None in row:
            raise ValueError("the desktop icons have no transparent pixels")
        raw.append(0)
        for r, g, b in row:
            raw += bytes((r, g, b))
    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 2, 0, 0, 0)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(
        b"\x89PNG\r\n\x1a\n"
        + png_chunk(b"IHDR", header)
        + png_chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        + png_chunk(b"IEND", b"")
    )


def write_png_rgba(path, canvas):
    """An 8-bit RGBA PNG; transparent pixels are black with alpha 0."""
    w, h = canvas.width, canvas.height
    raw = bytearray()
    for row in canvas.pixels:
        raw.append(0)  # filter: none
        for p in row:
            raw += bytes((0, 0, 0, 0)) if p is None else bytes((*p, 255))

    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)  # 8 bits, RGBA
    path.write_bytes(
        b"\x89PNG\r\n\x1a\n"
        + png_chunk(b"IHDR", header)
        + png_chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        + png_chunk(b"IEND", b"")
    )


def scale2x(canvas):
    """Doubles a pixel-art canvas with Scale2x: each pixel becomes four, and a corner takes
    the colour of its two neighbours where they agree, which smooths diagonal steps
    without making new colours."""
    w, h = canvas.width, canvas.height
    out = Canvas(2 * w, 2 * h)

    def at(x, y, default):
        return canvas.get(x, y) if 0 <= x < w and 0 <= y < h else default

    for y in range(h):
        for x in range(w):
            p = canvas.get(x, y)
            up, down = at(x, y - 1, p), at(x, y + 1, p)
            left, right = at(x - 1, y, p), at(x + 1, y, p)
            corners = (
                up if left == up and left != down and up != right else p,
                right if up == right and up != left and right != down else p,
                left if down == left and down != right and left != up else p,
                down if right == down and right != up and down != left else p,
            )
            out.put(2 * x, 2 * y, corners[0])
            out.put(2 * x + 1, 2 * y, corners[1])
            out.put(2 * x, 2 * y + 1, corners[2])
            out.put(2 * x + 1, 2 * y + 1, corners[3])
    return out


# ---------------------------------------------------------------------------------------
# The book: WindowIcon and PanelPicture.

PALE_YELLOW = (255, 248, 200)
GREEN = (34, 139, 34)
DARK_GREEN = (0, 100, 0)
NAVY = (16, 24, 96)
BLUE = (32, 72, 200)
LIGHT_BLUE = (96, 136, 232)
SPINE_BLUE = (24, 48, 152)
PAGES = (248, 240, 216)
PAGE_LINES = (200, 184, 152)
ORANGE = (255, 140, 0)

# Three sizes of the digit 6 as pixel art: '#' is a pixel of the numeral.
SIX_SMALL = [
    "###",
    "#..",
    "###",
    "#.#",
    "###",
]
SIX_MEDIUM = [
    ".##.",
    "#...",
    "###.",
    "#..#",
    "#..#",
    ".##.",
]
SIX_LARGE = [
    ".###.",
    "##...",
    "##...",
    "####.",
    "##.##",
    "##.##",
    ".###.",
]
# The large digit at twice the size, with strokes of three pixels and rounded corners.
SIX_DOUBLE = [
    "...######.",
    "..#######.",
    ".####.....",
    "####......",
    "###.......",
    "###.......",
    "########..",
    "#########.",
    "####..####",
    "###....###",
    "###....###",
    "####..####",
    ".########.",
    "..######..",
]


# From 48 pixels up the digit is drawn from its outline instead: a closed loop below and
# the stroke that rises from its left side and bends over to the right at the top, its
# edges blended into the cover. width, height: the digit's box; stroke: the line's width.
SmoothSix = collections.namedtuple("SmoothSix", "width height stroke")


def in_ring(x, y, cx, cy, rx, ry, stroke):
    """Whether (x, y) lies on the elliptic ring of outer radii rx, ry and the given width."""
    outer = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1
    inner = ((x - cx) / (rx - stroke)) ** 2 + ((y - cy) / (ry - stroke)) ** 2 < 1
    return outer and not inner


def in_six(x, y, six):
    w, h, s = six
    loop_h = 0.62 * h
    loop = in_ring(x, y, w / 2, h - loop_h / 2, w / 2, loop_h / 2, s)
    # The upper stroke: the top half of a ring as wide as the digit and as tall as all of
    # it, whole on the left and cut off on the right a little below its top.
    arc = y <= h / 2 and in_ring(x, y, w / 2, h / 2, w / 2, h / 2, s)
    arc = arc and (x <= w / 2 or y <= 0.2 * h)
    stem = x <= s and h / 2 <= y <= h - loop_h / 2
    return loop or arc or stem


def blend(a, b, share):
    return tuple(round(p + (q - p) * share) for p, q in zip(a, b))


def draw_smooth_six(c, x0, y0, six, colour, samples=4):
    """Blends the digit into the canvas: each pixel takes the share of samples x samples
    points inside it that fall on the digit."""
    for py in range(six.height):
        for px in range(six.width):
            hits = sum(
                in_six(px + (i + 0.5) / samples, py + (j + 0.5) / samples, six)
                for i in range(samples)
                for j in range(samples)
            )
            if hits:
                ground = c.get(x0 + px, y0 + py)
                c.put(x0 + px, y0 + py, blend(ground, colour, hits / samples**2))


def digit_size(six):
    if isinstance(six, SmoothSix):
        return six.width, six.height
    return len(six[0]), len(six)


def draw_six(c, x, y, six):
    if isinstance(six, SmoothSix):
        draw_smooth_six(c, x, y, six, ORANGE)
    else:
        c.art(x, y, six, {"#": ORANGE})


def enlarge(rows, k):
    """Pixel art drawn k times larger: every pixel becomes a k x k block."""
    return ["".join(ch * k for ch in row) for row in rows for _ in range(k)]


def draw_book(size, edge, book, thickness, spine, hinge, six, gap, line=1, leaf=2):
    """A blue book bearing 66 in orange, on a pale yellow ground with a green edge.

    size: the square picture's side; edge: width of the green edge; book: the front
    cover's outline (x0, y0, x1, y1); thickness: how far the page block and back cover
    show below and to the right of the cover; spine: width of the darker band along the
    cover's left side; hinge: width of the dark line between spine and cover, 0 for none;
    six: the digit's pixel art or a SmoothSix; gap: pixels between the two digits; line: width of the
    cover's outline and of the green edge's dark rim; leaf: the pitch of the lines that
    show the edges of the leaves.
    """
    c = Canvas(size, size, PALE_YELLOW)
    for i in range(edge):
        c.frame(i, i, size - 1 - i, size - 1 - i, DARK_GREEN if i < line else GREEN)

    x0, y0, x1, y1 = book
    t = thickness
    # Back cover, offset down and right; the page block shows between it and the front.
    c.fill(x0 + t, y0 + t, x1 + t, y1 + t, NAVY)
    c.fill(x0 + t, y0 + t, x1 + t - line, y1 + t - line, PAGES)
    # The edges of the leaves, drawn as lines along the cover's right and bottom sides.
    for k in range(leaf, t, leaf):
        for x in range(x0 + t, x1 + k + 1):
            c.put(x, y1 + k, PAGE_LINES)
        for y in range(y0 + t, y1 + k + 1):
            c.put(x1 + k, y, PAGE_LINES)
    # Front cover with its spine and a highlight along the top.
    c.fill(x0, y0, x1, y1, BLUE)
    c.fill(x0 + line, y0 + line, x0 + line + spine - 1, y1 - line, SPINE_BLUE)
    for i in range(line):
        c.frame(x0 + i, y0 + i, x1 - i, y1 - i, NAVY)
    left = x0 + line + spine
    c.fill(left, y0 + line, left + hinge - 1, y1 - line, NAVY)
    left += hinge
    c.fill(left, y0 + line, x1 - line, y0 + 2 * line - 1, LIGHT_BLUE)

    # 66, centred on the cover right of the spine and below the highlight.
    digit_w, digit_h = digit_size(six)
    text_w = 2 * digit_w + gap
    free_w = x1 - line - left + 1
    free_h = y1 - line - (y0 + 2 * line) + 1
    tx = left + (free_w - text_w) // 2
    ty = y0 + 2 * line + (free_h - digit_h) // 2
    draw_six(c, tx, ty, six)
    draw_six(c, tx + digit_w + gap, ty, six)
    return c


def book_32():
    return draw_book(32, 2, (5, 4, 23, 24), 3, 2, 1, SIX_LARGE, 1)


def book_16():
    return draw_book(16, 1, (2, 2, 12, 12), 2, 1, 0, SIX_SMALL, 1)


def book_35():
    return draw_book(35, 2, (6, 5, 25, 26), 3, 2, 1, SIX_LARGE, 1)


# The desktop's icon at each size it asks for. 16 and 32 are the window icon's pictures;
# the others follow the 32-pixel drawing's proportions, with outlines, spine and digits
# that grow with the size so that none of them is a blown-up or shrunk picture.
DESKTOP_ICONS = {
    16: book_16,
    24: lambda: draw_book(24, 2, (4, 3, 17, 18), 2, 1, 1, SIX_MEDIUM, 1),
    32: book_32,
    48: lambda: draw_book(48, 3, (8, 6, 35, 36), 4, 3, 1, SmoothSix(9, 14, 2.5), 2),
    64: lambda: draw_book(64, 4, (10, 8, 47, 49), 6, 4, 2, SmoothSix(11, 18, 3.5), 3, 2, 3),
    128: lambda: draw_book(128, 8, (20, 16, 95, 99), 12, 8, 3, SmoothSix(24, 38, 6.5), 6, 3, 3),
    256: lambda: draw_book(256, 16, (40, 32, 191, 199), 24, 16, 5, SmoothSix(48, 76, 13), 12, 5, 4),
}


def book_70():
    """book_35 at twice the resolution: the same layout, its lines one device pixel wide."""
    return draw_book(70, 4, (12, 10, 51, 53), 6, 4, 1, SIX_DOUBLE, 2)


# ---------------------------------------------------------------------------------------
# The pointing hand: ButtonCursor and TileCursor. 'O' is the outline, 'F' the fill. The
# index finger's tip is the outline pixel at (5, 0), the cursor's hot spot.

HAND = [
    "....OOO",
    "...OFFFO",
    "...OFFFO",
    "...OFFFO",
    "...OFFFO",
    "...OFFFO",
    "...OFFFO",
    "...OFFFO",
    "...OFFFO",
    "...OFFFOOOO",
    "...OFFFOFFFOOOO",
    "...OFFFOFFFOFFFOOO",
    ".OOOFFFOFFFOFFFOFFO",
    "OFFOFFFOFFFOFFFOFFFO",
    "OFFFOFFFFFFFFFFFFFFO",
    ".OFFFOFFFFFFFFFFFFFO",
    ".OFFFFFFFFFFFFFFFFFO",
    "..OFFFFFFFFFFFFFFFFO",
    "...OFFFFFFFFFFFFFFFO",
    "...OFFFFFFFFFFFFFFO",
    "....OFFFFFFFFFFFFFO",
    ".....OFFFFFFFFFFFO",
    ".....OFFFFFFFFFFFO",
    ".....OOOOOOOOOOOOO",
    ".....OFFFFFFFFFFFO",
    ".....OOOOOOOOOOOOO",
]
HAND_HOT_SPOT = (5, 0)


def hand_cursor(fill, outline):
    c = Canvas(32, 32)
    c.art(0, 0, HAND, {"O": outline, "F": fill})
    return c


# ---------------------------------------------------------------------------------------
# TileDragIcon: a hand holding a written page.

DRAG_COLOURS = {
    "k": (32, 32, 32),  # outline of the page
    "w": WHITE,  # paper
    "g": (192, 192, 192),  # folded corner, shadow
    "b": (24, 56, 168),  # writing
    "o": (128, 72, 32),  # outline of the hand
    "s": (248, 200, 152),  # skin
    "S": (216, 152, 104),  # shaded skin
    "c": (48, 96, 192),  # sleeve
    "C": (24, 48, 120),  # sleeve outline
}

HAND_PAGE_32 = [
    "..........kkkkkkkkkkkkkkk.......",
    "..........kwwwwwwwwwwwwwkk......",
    "..........kwwwwwwwwwwwwwkgk.....",
    "..........kwwbbbbbbbbwwwkggk....",
    "..........kwwwwwwwwwwwwwkgggk...",
    "..........kwwbbbbbbbbbbwkkkkkk..",
    "..........kwwwwwwwwwwwwwwwwwwk..",
    "..........kwwbbbbbbbbbbbbbbwwk..",
    "..........kwwwwwwwwwwwwwwwwwwk..",
    "..........kwwbbbbbbbbbbbbwwwwk..",
    "..........kwwwwwwwwwwwwwwwwwwk..",
    "..........kwwbbbbbbbbbbbbbbwwk..",
    "......oooowwwwwwwwwwwwwwwwwwwk..",
    ".....ossssooooowbbbbbbbbbbbwwk..",
    "....osssssssssssoowwwwwwwwwwwk..",
    "....osssssssssssssobbbbbbbbwwk..",
    "....ossssSSSSSSSSSowwwwwwwwwwk..",
    "...oooosssoooooooowbbbbbbbbbwk..",
    "..osssssssSokwwwwwwwwwwwwwwwwk..",
    "..osssssssSokwbbbbbbbbbbbbwwwk..",
    "...oSSSSSSSokwwwwwwwwwwwwwwwwk..",
    "..osssssssSokkkkkkkkkkkkkkkkkk..",
    "..osssssssSo....................",
    "...oSSSSSSSo....................",
    "..osssssssSo....................",
    "..oSSSSSSSSo....................",
    "CCCCCCCCCCCCC...................",
    "cccccccccccC....................",
    "ccccccccccC.....................",
    "cccccccccC......................",
    "ccccccccC.......................",
    "cccccccC........................",
]

HAND_PAGE_16 = [
    ".....kkkkkkk....",
    ".....kwwwwwkk...",
    ".....kwbbbbkgk..",
    ".....kwwwwwkkkk.",
    ".....kwbbbbbbwk.",
    "..ooowwwwwwwwwk.",
    ".osssoooobbbbwk.",
    ".osssssssowwwwk.",
    ".oSSSSSSSobbbwk.",
    ".ossoooooowwwwk.",
    ".oSSSokkkkkkkkk.",
    ".osssSo.........",
    "..oSSSo.........",
    "CCCCCCCC........",
    "cccccccC........",
    "ccccccC.........",
]


def hand_with_page(rows, size):
    c = Canvas(size, size)
    c.art(0, 0, rows, DRAG_COLOURS)
    return c


# ---------------------------------------------------------------------------------------
# SlotDragIcon: a blank card with an arrow pointer, the arrow's tip in the top left corner.

ARROW_32 = [
    "O",
    "OO",
    "OFO",
    "OFFO",
    "OFFFO",
    "OFFFFO",
    "OFFFFFO",
    "OFFFFFFO",
    "OFFFFFFFO",
    "OFFFFFFFFO",
    "OFFFFFFFFFO",
    "OFFFFFFOOOOO",
    "OFFFOFFO",
    "OFFO.OFFO",
    "OFO..OFFO",
    "OO....OFFO",
    "O.....OFFO",
    ".......OFFO",
    ".......OFFO",
    "........OO",
]

ARROW_16 = [
    "O",
    "OO",
    "OFO",
    "OFFO",
    "OFFFO",
    "OFFFFO",
    "OFFFFFO",
    "OFFOOOO",
    "OFO",
    "OO",
    "O",
]

CARD_EDGE = (64, 64, 64)
CARD_FACE = WHITE
CARD_SHADOW = (160, 160, 160)


def card_with_arrow(size, card, arrow):
    """card: the card's outline (x0, y0, x1, y1); it casts a one-pixel shadow."""
    c = Canvas(size, size)
    x0, y0, x1, y1 = card
    c.fill(x0 + 1, y0 + 1, x1 + 1, y1 + 1, CARD_SHADOW)
    c.fill(x0, y0, x1, y1, CARD_FACE)
    c.frame(x0, y0, x1, y1, CARD_EDGE)
    # Rounded corners.
    for x, y, dx, dy in ((x0, y0, 1, 1), (x1, y0, -1, 1), (x0, y1, 1, -1), (x1, y1, -1, -1)):
        c.put(x, y, None)
        c.put(x + dx, y + dy, CARD_EDGE)
    c.put(x1 + 1, y0 + 1, None)
    c.put(x0 + 1, y1 + 1, None)
    c.put(x1, y1, CARD_SHADOW)
    c.art(0, 0, arrow, {"O": BLACK, "F": WHITE})
    return c


# ---------------------------------------------------------------------------------------


def main():
    window_icon = [book_32(), book_16()]
    write_ico(HERE / "window_icon.ico", window_icon, 8)

    panel_picture = book_35()
    write_bmp24(HERE / "panel_picture.bmp", panel_picture)

    hot_x, hot_y = HAND_HOT_SPOT
    button_cursor = hand_cursor(fill=WHITE, outline=BLACK)
    tile_cursor = hand_cursor(fill=BLACK, outline=WHITE)
    for cursor in (button_cursor, tile_cursor):
        # The hot spot is the finger's tip: the middle of the topmost row drawn.
        top = min(y for y in range(32) if any(cursor.pixels[y]))
        xs = [x for x in range(32) if cursor.get(x, top) is not None]
        assert (hot_x, hot_y) == ((xs[0] + xs[-1]) // 2, top)
    write_cur(HERE / "button_cursor.cur", button_cursor, hot_x, hot_y)
    write_cur(HERE / "tile_cursor.cur", tile_cursor, hot_x, hot_y)

    tile_drag = [hand_with_page(HAND_PAGE_32, 32), hand_with_page(HAND_PAGE_16, 16)]
    write_ico(HERE / "tile_drag_icon.ico", tile_drag, 4)

    slot_drag = [
        card_with_arrow(32, (9, 12, 29, 28), ARROW_32),
        card_with_arrow(16, (4, 7, 14, 14), ARROW_16),
    ]
    write_ico(HERE / "slot_drag_icon.ico", slot_drag, 4)

    for size, draw in DESKTOP_ICONS.items():
        write_png(ICONS / f"{size}x{size}" / "apps" / f"{APP_ID}.png", draw())
    write_png_rgba(HERE / "panel_picture@2x.png", book_70())
    for cursor, name in ((button_cursor, "button_cursor"), (tile_cursor, "tile_cursor")):
        sharp = scale2x(cursor)
        # The finger's tip still covers the hot spot, now two device pixels to a pixel.
        assert sharp.get(2 * hot_x, 2 * hot_y) is not None
        assert sharp.colours() <= {BLACK, WHITE}
        write_png_rgba(HERE / f"{name}@2x.png", sharp)
    write_png_rgba(HERE / "tile_drag_icon@2x.png", scale2x(tile_drag[0]))
    write_png_rgba(HERE / "slot_drag_icon@2x.png", scale2x(slot_drag[0]))


if __name__ == "__main__":
    main()
