#!/usr/bin/python3
"""Builds the portable Windows zip, byte for byte the same from the same files:

    make_zip.py OUTPUT.zip NAME=FILE...

Entries in the order of their names, every one dated SOURCE_DATE_EPOCH (DEFAULT_EPOCH
without it), with a fixed mode (programs 755, the rest 644), deflated at level 9, with no
extra fields and no comment. Python's own zipfile module writes it: the zip program would
take each file's time and owner from the disk and add its own extra fields.
"""

import os
import sys
import tempfile
import time
import zipfile

# 2026-01-01 00:00:00 UTC, for builds that are not given SOURCE_DATE_EPOCH.
DEFAULT_EPOCH = 1767225600
# A zip's times (MS-DOS dates) run from 1980 to 2107.
EARLIEST = 315532800
LATEST = 4354819198


def source_date_epoch():
    value = os.environ.get("SOURCE_DATE_EPOCH")
    if value is None or value == "":
        return DEFAULT_EPOCH
    if not value.isdigit():
        sys.exit(f"make_zip.py: SOURCE_DATE_EPOCH is not a number of seconds: {value!r}")
    return min(max(int(value), EARLIEST), LATEST)


def entry(name, epoch):
    info = zipfile.ZipInfo(name, time.gmtime(epoch)[:6])
    info.compress_type = zipfile.ZIP_DEFLATED
    info.create_system = 3  # Unix, so that the mode below is read
    mode = 0o755 if name.lower().endswith(".exe") else 0o644
    info.external_attr = (0o100000 | mode) << 16
    return info


def main():
    if len(sys.argv) < 3 or not all("=" in a for a in sys.argv[2:]):
        sys.exit("usage: make_zip.py OUTPUT.zip NAME=FILE...")
    output = os.path.abspath(sys.argv[1])
    files = dict(a.split("=", 1) for a in sys.argv[2:])
    epoch = source_date_epoch()
    handle, partial = tempfile.mkstemp(prefix=".zip-", dir=os.path.dirname(output))
    try:
        with os.fdopen(handle, "wb") as raw, zipfile.ZipFile(raw, "w") as archive:
            for name in sorted(files, key=lambda n: n.encode("utf-8")):
                with open(files[name], "rb") as f:
                    archive.writestr(entry(name, epoch), f.read(), compresslevel=9)
        os.chmod(partial, 0o644)
        os.replace(partial, output)
    except BaseException:
        os.unlink(partial)
        raise


if __name__ == "__main__":
    main()
