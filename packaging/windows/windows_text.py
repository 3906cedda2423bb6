#!/usr/bin/python3
"""Writes a text file as Windows' Notepad reads it best:

    windows_text.py INPUT OUTPUT [--bom]

CRLF line ends, and with --bom a UTF-8 byte order mark, without which an older Notepad on
a Japanese Windows takes the file for Shift_JIS.
"""

import argparse


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("input")
    parser.add_argument("output")
    parser.add_argument("--bom", action="store_true")
    args = parser.parse_args()
    with open(args.input, "rb") as f:
        text = f.read().decode("utf-8")
    data = text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")
    if args.bom:
        data = b"\xef\xbb\xbf" + data
    with open(args.output, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
