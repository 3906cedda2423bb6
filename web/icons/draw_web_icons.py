#!/usr/bin/python3
"""Draws the web app's icons from the game's own artwork and writes them next to this
script:

    icon-192.png            192 x 192, the book of the window icon drawn afresh
    icon-512.png            512 x 512
    icon-maskable-512.png   512 x 512 for launchers that cut icons into circles or
                            rounded squares: the book alone, well inside the middle 80 %,
                            on the pale yellow ground that fills the whole square

The drawing code is the desktop's (images/draw_images.py), with the proportions of its
256-pixel icon; the output is the same on every run.

    python3 web/icons/draw_web_icons.py [--out DIR]     (DIR: elsewhere, to compare)
"""

import argparse
import importlib.util
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
DRAWING = HERE.parent.parent / "images" / "draw_images.py"

spec = importlib.util.spec_from_file_location("draw_images", DRAWING)
art = importlib.util.module_from_spec(spec)
spec.loader.exec_module(art)


def book(size):
    """The 256-pixel desktop icon's layout at another size."""
    k = size / 256

    def s(v):
        return max(1, round(v * k))

    return art.draw_book(
        size, s(16), (s(40), s(32), s(191), s(199)), s(24), s(16), s(5),
        art.SmoothSix(s(48), s(76), 13 * k), s(12), s(5), s(4))


def maskable(size):
    # The book without its green edge, at three quarters of the side: its corners stay
    # inside the safe circle (radius 40 % of the side).
    inner = round(size * 0.75)
    picture = book(inner)
    c = art.Canvas(size, size, art.PALE_YELLOW)
    edge = max(1, round(16 * inner / 256))
    at = (size - inner) // 2
    for y in range(edge, inner - edge):
        for x in range(edge, inner - edge):
            c.put(at + x, at + y, picture.get(x, y))
    return c


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", type=pathlib.Path, default=HERE)
    out = parser.parse_args().out
    art.write_png(out / "icon-192.png", book(192))
    art.write_png(out / "icon-512.png", book(512))
    art.write_png(out / "icon-maskable-512.png", maskable(512))


if __name__ == "__main__":
    main()
