#!/usr/bin/python3
"""Builds the Windows installer (.msi) from nuberika.wxs with wixl, byte for byte the same
from the same files:

    make_msi.py --wxs nuberika.wxs --version 1.0.0.4 --exe nuberika.exe --icon window.ico
                --readme README.txt --license LICENSE.txt --output nuberika-1.0.0.4-x64.msi

wixl alone leaves four things wrong, which this script mends afterwards with msibuild and
by patching the summary information in place:

- Texts outside the ANSI code page come out empty (the database keeps no code page): the
  database is forced to code page 932 and the Japanese texts of the .wxs are set again.
  The summary information's subject is written in code page 932 as well, which its
  property set declares.
- An upgrade's version range loses its inclusive maximum (UpgradeVersion/@IncludeMaximum),
  which the .wxs needs: it is set again.
- The package code is random and the summary's times are the build's: the package code
  is derived from the package's own bytes, the times are SOURCE_DATE_EPOCH.
- The cabinet stores each file's modification time: the files are staged with their
  times set to SOURCE_DATE_EPOCH.

The product code is derived from the version, so that each version is its own product and
the same version always the same one. Without SOURCE_DATE_EPOCH the times are
DEFAULT_EPOCH. Needs Debian's wixl and msitools.
"""

import argparse
import hashlib
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import uuid
import xml.etree.ElementTree as ElementTree

# 2026-01-01 00:00:00 UTC, for builds that are not given SOURCE_DATE_EPOCH.
DEFAULT_EPOCH = 1767225600

WIX = "{http://schemas.microsoft.com/wix/2006/wi}"
CODEPAGE = 932
# Upgrade table attribute (Windows Installer).
VERSION_MAX_INCLUSIVE = 0x200
# Summary information property ids and types (OLE property sets).
PID_CODEPAGE = 1
PID_SUBJECT = 3
PID_REVNUMBER = 9
PID_CREATE_DTM = 12
PID_LASTSAVE_DTM = 13
VT_LPSTR = 30
VT_FILETIME = 64
PLACEHOLDER_CODE = "{00000000-0000-0000-0000-000000000000}"


class BuildError(Exception):
    pass


def source_date_epoch():
    value = os.environ.get("SOURCE_DATE_EPOCH")
    if value is None or value == "":
        return DEFAULT_EPOCH
    if not value.isdigit():
        raise BuildError(f"SOURCE_DATE_EPOCH is not a number of seconds: {value!r}")
    return int(value)


def check_version(version):
    """Windows Installer takes at most 255.255.65535 for the first three numbers."""
    parts = version.split(".")
    limits = (255, 255, 65535, 65535)
    if len(parts) != 4 or not all(p.isdigit() for p in parts):
        raise BuildError(f"the version must be four numbers: {version!r}")
    for part, limit in zip(parts, limits):
        if int(part) > limit:
            raise BuildError(f"version {version}: {part} is larger than Windows Installer takes")


def braced(code):
    return "{" + str(code).upper() + "}"


def product_code(upgrade_code, version):
    return braced(uuid.uuid5(uuid.UUID(upgrade_code), f"ProductCode {version}"))


def package_code(upgrade_code, content):
    digest = hashlib.sha256(content).hexdigest()
    return braced(uuid.uuid5(uuid.UUID(upgrade_code), f"PackageCode {digest}"))


def run(command, **kwargs):
    result = subprocess.run(command, capture_output=True, **kwargs)
    # wixl reports attributes it does not know as warnings and goes on without them.
    output = (result.stdout + result.stderr).decode("utf-8", "replace").strip()
    if result.returncode != 0 or "WARNING" in output or "warning" in output:
        shown = [a.decode("utf-8", "replace") if isinstance(a, bytes) else str(a) for a in command]
        raise BuildError(f"{' '.join(shown)} failed ({result.returncode}):\n{output}")
    return result.stdout.decode("utf-8", "replace")


class CompoundFile:
    """Streams of an OLE compound file (the .msi container), read and written in place."""

    END_OF_CHAIN = 0xFFFFFFFA

    def __init__(self, path):
        self.path = path
        with open(path, "rb") as f:
            self.data = bytearray(f.read())
        if self.data[:8] != bytes.fromhex("d0cf11e0a1b11ae1"):
            raise BuildError(f"{path} is not a compound file")
        self.sector_size = 1 << struct.unpack_from("<H", self.data, 0x1E)[0]
        self.mini_size = 1 << struct.unpack_from("<H", self.data, 0x20)[0]
        (fat_count, first_dir, self.cutoff, first_mini_fat,
         difat_first, difat_count) = struct.unpack_from("<II4xIIxxxxII", self.data, 0x2C)
        fat_sectors = list(struct.unpack_from("<109I", self.data, 0x4C))
        sector = difat_first
        for _ in range(difat_count):
            entries = self._ints(sector)
            fat_sectors += entries[:-1]
            sector = entries[-1]
        self.fat = [n for s in fat_sectors[:fat_count] for n in self._ints(s)]
        self.mini_fat = [n for s in self._chain(first_mini_fat) for n in self._ints(s)]
        self.directory = [(s + 1) * self.sector_size + i * 128
                          for s in self._chain(first_dir)
                          for i in range(self.sector_size // 128)]
        root_start = struct.unpack_from("<I", self.data, self.directory[0] + 0x74)[0]
        self.mini_stream = self._chain(root_start)

    def _ints(self, sector):
        return list(struct.unpack_from(f"<{self.sector_size // 4}I", self.data,
                                       (sector + 1) * self.sector_size))

    def _chain(self, start, table=None):
        table = self.fat if table is None else table
        chain = []
        while start < self.END_OF_CHAIN:
            if start >= len(table) or len(chain) > len(table):
                raise BuildError(f"{self.path}: broken sector chain")
            chain.append(start)
            start = table[start]
        return chain

    def _spans(self, name):
        """Where the stream's bytes lie in the file: (offset, length) in order."""
        for entry in self.directory:
            length = struct.unpack_from("<H", self.data, entry + 0x40)[0]
            if length < 2 or self.data[entry + 0x42] != 2:
                continue
            if self.data[entry:entry + length - 2].decode("utf-16-le") != name:
                continue
            start, size = struct.unpack_from("<IQ", self.data, entry + 0x74)
            spans = []
            if size < self.cutoff:
                for mini in self._chain(start, self.mini_fat):
                    at = mini * self.mini_size
                    sector = self.mini_stream[at // self.sector_size]
                    spans.append(((sector + 1) * self.sector_size + at % self.sector_size,
                                  self.mini_size))
            else:
                spans = [((s + 1) * self.sector_size, self.sector_size)
                         for s in self._chain(start)]
            trimmed, left = [], size
            for offset, length in spans:
                trimmed.append((offset, min(length, left)))
                left -= trimmed[-1][1]
            return trimmed
        raise BuildError(f"{self.path} holds no stream {name!r}")

    def read(self, name):
        return b"".join(self.data[o:o + n] for o, n in self._spans(name))

    def write_same_size(self, name, content):
        spans = self._spans(name)
        if len(content) != sum(n for _, n in spans):
            raise BuildError(f"{name!r} would change size")
        at = 0
        for offset, length in spans:
            self.data[offset:offset + length] = content[at:at + length]
            at += length

    def save(self):
        with open(self.path, "wb") as f:
            f.write(self.data)


SUMMARY = "\x05SummaryInformation"


def summary_properties(stream):
    """The summary's properties: id -> (offset of the value's type in the stream, type)."""
    section = struct.unpack_from("<I", stream, 44)[0]
    count = struct.unpack_from("<I", stream, section + 4)[0]
    properties = {}
    for i in range(count):
        pid, offset = struct.unpack_from("<II", stream, section + 8 + 8 * i)
        at = section + offset
        properties[pid] = (at, struct.unpack_from("<I", stream, at)[0])
    return properties


def summary_string(stream, pid):
    properties = summary_properties(stream)
    at, kind = properties[pid]
    if kind != VT_LPSTR:
        raise BuildError(f"summary property {pid} is not a string")
    length = struct.unpack_from("<I", stream, at + 4)[0]
    raw = bytes(stream[at + 8:at + 8 + length]).rstrip(b"\0")
    codepage_at, _ = properties[PID_CODEPAGE]
    codepage = struct.unpack_from("<h", stream, codepage_at + 4)[0] & 0xFFFF
    return raw.decode(f"cp{codepage}")


def pin_summary(path, epoch, code):
    """Sets the summary's times to EPOCH and its package code (same length) to CODE."""
    cfb = CompoundFile(path)
    stream = bytearray(cfb.read(SUMMARY))
    properties = summary_properties(stream)
    filetime = (epoch + 11644473600) * 10_000_000
    for pid in (PID_CREATE_DTM, PID_LASTSAVE_DTM):
        at, kind = properties[pid]
        if kind != VT_FILETIME:
            raise BuildError(f"summary property {pid} is not a time")
        struct.pack_into("<Q", stream, at + 4, filetime)
    at, kind = properties[PID_REVNUMBER]
    old = summary_string(stream, PID_REVNUMBER)
    if kind != VT_LPSTR or len(old) != len(code):
        raise BuildError(f"unexpected package code in the summary: {old!r}")
    stream[at + 8:at + 8 + len(code)] = code.encode("ascii")
    cfb.write_same_size(SUMMARY, bytes(stream))
    cfb.save()


def table_rows(msi, table):
    """A table's rows as dictionaries, read with msiinfo (its first three lines: the
    column names, their types, the table's name and keys)."""
    lines = [line for line in run(["msiinfo", "export", msi, table]).splitlines() if line]
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:]]


def sql_text(text):
    if "'" in text:
        raise BuildError(f"a text with a quote cannot be set: {text!r}")
    return f"'{text}'"


def japanese_texts(product):
    """The queries that set again the texts wixl wrote empty."""
    queries = [f"UPDATE `Property` SET `Value` = {sql_text(product.get('Name'))} "
               f"WHERE `Property` = 'ProductName'"]
    for shortcut in product.iter(f"{WIX}Shortcut"):
        # A Filename column holds "short|long"; the short name, the target's in 8.3, only
        # for systems that ask for such names.
        target = shortcut.get("Target").rsplit("]", 1)[-1]
        short = os.path.splitext(target)[0][:8].upper()
        queries.append(f"UPDATE `Shortcut` SET `Name` = {sql_text(short + '|' + shortcut.get('Name'))}, "
                       f"`Description` = {sql_text(shortcut.get('Description', ''))} "
                       f"WHERE `Shortcut` = {sql_text(shortcut.get('Id'))}")
    for condition in product.findall(f"{WIX}Condition"):
        queries.append(f"UPDATE `LaunchCondition` SET `Description` = "
                       f"{sql_text(condition.get('Message'))} "
                       f"WHERE `Condition` = {sql_text(condition.text.strip())}")
    return queries


def inclusive_maximums(product, msi):
    """The queries that give back the inclusive maximum that wixl drops from an upgrade's
    version range. Attributes is part of the Upgrade table's key: the row is replaced."""
    inclusive = {v.get("Property") for v in product.iter(f"{WIX}UpgradeVersion")
                 if v.get("IncludeMaximum") == "yes"}
    queries = []
    for row in table_rows(msi, "Upgrade"):
        attributes = int(row["Attributes"])
        if row["ActionProperty"] not in inclusive or attributes & VERSION_MAX_INCLUSIVE:
            continue
        columns = ["UpgradeCode", "VersionMin", "VersionMax", "Language", "Remove",
                   "ActionProperty"]
        present = [c for c in columns if row[c]]
        queries.append(f"DELETE FROM `Upgrade` WHERE `ActionProperty` = {sql_text(row['ActionProperty'])}")
        queries.append(
            "INSERT INTO `Upgrade` (" + ", ".join(f"`{c}`" for c in present + ["Attributes"]) +
            ") VALUES (" + ", ".join([sql_text(row[c]) for c in present] +
                                      [str(attributes | VERSION_MAX_INCLUSIVE)]) + ")")
    return queries


def stage(files, folder, epoch):
    os.makedirs(folder)
    for name, source in files.items():
        target = os.path.join(folder, name)
        shutil.copyfile(source, target)
        os.chmod(target, 0o644)
        os.utime(target, (epoch, epoch))


def build(args):
    check_version(args.version)
    epoch = source_date_epoch()
    product = ElementTree.parse(args.wxs).getroot().find(f"{WIX}Product")
    package = product.find(f"{WIX}Package")
    upgrade_code = product.get("UpgradeCode")
    code = product_code(upgrade_code, args.version)

    output = os.path.abspath(args.output)
    work = tempfile.mkdtemp(prefix=".msi-", dir=os.path.dirname(output))
    try:
        files = os.path.join(work, "files")
        stage({"nuberika.exe": args.exe, "README.txt": args.readme,
               "LICENSE.txt": args.license, "nuberika.ico": args.icon}, files, epoch)
        msi = os.path.join(work, "nuberika.msi")
        # The cabinet records the files' times as local times. wixl finds the files named
        # in the .wxs in the folder it runs in.
        env = dict(os.environ, TZ="UTC", LC_ALL="C.UTF-8")
        run(["wixl", "--arch", "x64", "-D", f"Version={args.version}",
             "-D", f"ProductCode={code}", "-o", msi, os.path.abspath(args.wxs)],
            env=env, cwd=files)

        idt = os.path.join(work, "_ForceCodepage.idt")
        with open(idt, "w", encoding="ascii") as f:
            f.write(f"\n\n{CODEPAGE}\t_ForceCodepage\n")
        run(["msibuild", msi, "-i", idt], env=env)
        queries = japanese_texts(product) + inclusive_maximums(product, msi)
        run(["msibuild", msi] + [a for q in queries for a in ("-q", q)], env=env)
        # msibuild stores the summary's texts as given: the subject in the code page that
        # the summary declares.
        template = f"x64;{product.get('Language')}"
        run([b"msibuild", msi.encode(), b"-s",
             package.get("Description").encode(f"cp{CODEPAGE}"),
             package.get("Manufacturer").encode("ascii"), template.encode("ascii"),
             PLACEHOLDER_CODE.encode("ascii")], env=env)

        pin_summary(msi, epoch, PLACEHOLDER_CODE)
        with open(msi, "rb") as f:
            content = f.read()
        pin_summary(msi, epoch, package_code(upgrade_code, content))
        os.replace(msi, output)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    for name in ("wxs", "version", "exe", "icon", "readme", "license", "output"):
        parser.add_argument(f"--{name}", required=True)
    args = parser.parse_args()
    try:
        build(args)
    except (BuildError, OSError, subprocess.SubprocessError) as error:
        print(f"make_msi.py: {error}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
