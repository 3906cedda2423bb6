#!/usr/bin/python3
"""Writes a text file as Windows' Notepad reads it best:

    windows_text.py INPUT OUTPUT [--bom]

CRLF line ends, and with --bom a UTF-8 byte order mark, without which an older Notepad on
a Japanese Windows takes the file for Shift_JIS.
"""

import sys


def main():
    args = [a for a in sys.argv[1:] if a != "--bom"]
    if len(args) != 2 or len(sys.argv) - len(args) > 2:
        sys.exit("usage: windows_text.py INPUT OUTPUT [--bom]")
    with open(args[0], "rb") as f:
        text = f.read().decode("utf-8")
    lines = text.replace("\r\n", "\n").split("\n")
    data = "\r\n".join(lines).encode("utf-8")
    if "--bom" in sys.argv[1:]:
        data = b"\xef\xbb\xbf" + data
    with open(args[1], "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
