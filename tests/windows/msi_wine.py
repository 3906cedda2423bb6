#!/usr/bin/python3
"""What an installer left in a wine prefix, read from the outside (for msi_install.sh):

    msi_wine.py snapshot OUT.json            the prefix's files and its registry (HKCU and
                                             HKLM\\Software, exported with wine reg)
    msi_wine.py apps BEFORE.json AFTER.json  the "Apps" entries added between the two, one a
                                             line: KEY<TAB>DisplayName<TAB>DisplayVersion<TAB>
                                             Publisher<TAB>DisplayIcon or ProductIcon
    msi_wine.py left BEFORE.json AFTER.json  every file, folder, registry key and value added
                                             between the two, but Windows Installer's and
                                             wine's own bookkeeping; exit status 1 if any
    msi_wine.py shortcut FILE.lnk            the shortcut's target, working folder, icon and
                                             description, one a line

Runs in the environment of a wine session (WINEPREFIX and the rest).
"""

import json
from fnmatch import fnmatchcase
import os
import struct
import subprocess
import sys
import tempfile

UNINSTALL = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
# Folders and keys that Windows Installer keeps for every package, which exist on any
# Windows that has installed one: they may stay, empty.
INSTALLER_FOLDERS = ("users/*/AppData/Roaming/Microsoft/Installer", "windows/Installer")
INSTALLER_KEYS = ("HKEY_CURRENT_USER\\Software\\Microsoft\\Installer",
                  "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Installer")
# Wine's own state, which any program's window changes.
WINE_KEYS = ("HKEY_CURRENT_USER\\Software\\Wine",)


def export(key):
    """A registry tree as {key: {value name: value text}}."""
    handle, path = tempfile.mkstemp(suffix=".reg")
    os.close(handle)
    try:
        subprocess.run(["wine", "reg", "export", key, path, "/y"], check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=120)
        with open(path, "rb") as f:
            text = f.read().decode("utf-16")
    finally:
        os.unlink(path)
    keys, current, pending = {}, None, ""
    for line in text.splitlines():
        if pending:
            line, pending = pending + line.strip(), ""
        if line.endswith("\\") and current is not None and not line.startswith("["):
            pending = line[:-1]
            continue
        if line.startswith("[") and line.endswith("]"):
            current = line[1:-1]
            keys[current] = {}
        elif current is not None and "=" in line:
            name, value = split_value(line)
            keys[current][name] = value
    return keys


def split_value(line):
    if line.startswith("@="):
        return "@", line[2:]
    # "name"=value, with \\ and \" escaped inside the name.
    at, name = 1, []
    while line[at] != '"':
        if line[at] == "\\":
            at += 1
        name.append(line[at])
        at += 1
    return "".join(name), line[at + 2:]


def string_value(value):
    if value is None or not value.startswith('"'):
        return value
    return value[1:-1].replace('\\"', '"').replace("\\\\", "\\")


def snapshot(out):
    drive = os.path.join(os.environ["WINEPREFIX"], "drive_c")
    files = []
    for root, dirs, names in os.walk(drive):
        for name in dirs + names:
            files.append(os.path.relpath(os.path.join(root, name), drive))
    registry = {}
    for key in ("HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE\\Software"):
        registry.update(export(key))
    with open(out, "w", encoding="utf-8") as f:
        json.dump({"files": sorted(files), "registry": registry}, f, ensure_ascii=False)


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def apps(before, after):
    old = before["registry"]
    for key, values in sorted(after["registry"].items()):
        head, _, rest = key.partition(UNINSTALL)
        if not rest or "\\" in rest or key in old:
            continue
        fields = [string_value(values.get(n)) or "" for n in
                  ("DisplayName", "DisplayVersion", "Publisher")]
        icon = string_value(values.get("DisplayIcon")) or product_icon(after, rest)
        print("\t".join([key] + fields + [icon or ""]))


def product_icon(state, product_code):
    """Wine, as Windows, keeps the icon of "Apps" in the installer's record of the
    product, under the product code with each part's hex digits reversed."""
    parts = product_code.strip("{}").split("-")
    if len(parts) != 5:
        return None
    packed = "".join(p[::-1] for p in parts[:3])
    packed += "".join(parts[3][i:i + 2][::-1] for i in range(0, 4, 2))
    packed += "".join(parts[4][i:i + 2][::-1] for i in range(0, 12, 2))
    for key, values in state["registry"].items():
        if key.endswith("\\Installer\\Products\\" + packed.upper()):
            return string_value(values.get("ProductIcon"))
    return None


def under(path, patterns):
    return any(fnmatchcase(path, p) for p in patterns)


def left(before, after):
    found = []
    old_files = set(before["files"])
    for path in after["files"]:
        if path not in old_files and not under(path, INSTALLER_FOLDERS):
            found.append(f"file or folder C:\\{path}")
    old = before["registry"]
    for key, values in sorted(after["registry"].items()):
        if key.startswith(WINE_KEYS):
            continue
        if key not in old:
            if values or not key.startswith(INSTALLER_KEYS):
                found.append(f"key [{key}] {values or ''}")
            continue
        for name, value in values.items():
            if old[key].get(name) != value:
                found.append(f"value [{key}] {name} = {value}")
    for line in found:
        print(line)
    return 1 if found else 0


def shortcut(path):
    """A shell link's target (its LinkInfo's local path), working folder, icon location
    and description (MS-SHLLINK)."""
    with open(path, "rb") as f:
        data = f.read()
    if struct.unpack_from("<I", data, 0)[0] != 0x4C:
        sys.exit(f"{path} is not a shell link")
    flags = struct.unpack_from("<I", data, 20)[0]
    has_id_list, has_link_info, unicode = flags & 1, flags & 2, flags & 0x80
    at = 76
    if has_id_list:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = ""
    if has_link_info:
        size, header, info_flags, _, base = struct.unpack_from("<5I", data, at)
        if info_flags & 1:
            if header >= 0x24:
                unicode_base = struct.unpack_from("<I", data, at + 28)[0]
                end = at + unicode_base
                while data[end:end + 2] != b"\0\0":
                    end += 2
                target = data[at + unicode_base:end].decode("utf-16-le")
            else:
                target = data[at + base:data.index(b"\0", at + base)].decode("cp1252")
        at += size
    strings = {}
    for bit, name in ((0x4, "description"), (0x8, "relative"), (0x10, "workdir"),
                      (0x20, "arguments"), (0x40, "icon")):
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            width = 2 if unicode else 1
            raw = data[at + 2:at + 2 + count * width]
            # Wine counts the terminating null in.
            strings[name] = raw.decode("utf-16-le" if unicode else "cp1252").rstrip("\0")
            at += 2 + count * width
    print(target)
    for name in ("workdir", "icon", "description"):
        print(strings.get(name, ""))


def main():
    args = sys.argv[1:]
    if args[:1] == ["snapshot"] and len(args) == 2:
        snapshot(args[1])
    elif args[:1] == ["apps"] and len(args) == 3:
        apps(load(args[1]), load(args[2]))
    elif args[:1] == ["left"] and len(args) == 3:
        sys.exit(left(load(args[1]), load(args[2])))
    elif args[:1] == ["shortcut"] and len(args) == 2:
        shortcut(args[1])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
