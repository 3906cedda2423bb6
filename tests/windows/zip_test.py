#!/usr/bin/python3
"""The portable Windows zip:

    zip_test.py PACKAGE.zip LICENSE MAKE_ZIP NAME=FILE...

PACKAGE.zip as the build made it from the NAME=FILE entries with MAKE_ZIP (make_zip.py),
LICENSE the repository's licence. Its entries, their contents, times, modes and headers,
and that building it again elsewhere, later, from copies of the files gives the same
bytes.
"""

import calendar
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

PACKAGE, LICENSE, MAKE_ZIP = sys.argv[1:4]
ENTRIES = dict(a.split("=", 1) for a in sys.argv[4:])


def read(path):
    with open(path, "rb") as f:
        return f.read()


def build(output, files, epoch):
    env = dict(os.environ, SOURCE_DATE_EPOCH=str(epoch))
    subprocess.run([sys.executable, MAKE_ZIP, output] + [f"{n}={p}" for n, p in files.items()],
                   check=True, env=env)


class ZipTest(unittest.TestCase):
    def setUp(self):
        self.archive = zipfile.ZipFile(PACKAGE)
        self.addCleanup(self.archive.close)
        self.infos = self.archive.infolist()

    def epoch(self):
        return calendar.timegm(self.infos[0].date_time + (0, 0, 0))

    def test_holds_the_program_readme_and_licence_in_name_order(self):
        self.assertEqual([i.filename for i in self.infos],
                         ["LICENSE.txt", "README.txt", "nuberika.exe"])
        self.assertEqual(self.archive.read("nuberika.exe"), read(ENTRIES["nuberika.exe"]))

    def test_texts_read_in_notepad(self):
        licence = self.archive.read("LICENSE.txt")
        self.assertEqual(licence, read(LICENSE).replace(b"\n", b"\r\n"))
        readme = self.archive.read("README.txt")
        self.assertTrue(readme.startswith(b"\xef\xbb\xbf"), "README.txt has no byte order mark")
        self.assertNotIn(b"\n", readme.replace(b"\r\n", b""), "README.txt has a bare line feed")
        first_line = readme[3:].split(b"\r\n")[0].decode("utf-8")
        self.assertTrue(first_line.startswith("ヌベリカ "), first_line)

    def test_entries_have_one_time_fixed_modes_and_no_extra_fields(self):
        self.assertEqual(len({i.date_time for i in self.infos}), 1)
        for info in self.infos:
            mode = 0o100755 if info.filename.endswith(".exe") else 0o100644
            self.assertEqual((info.create_system, info.external_attr >> 16),
                             (3, mode), info.filename)
            self.assertEqual(info.compress_type, zipfile.ZIP_DEFLATED)
            self.assertEqual((info.extra, info.comment), (b"", b""), info.filename)
        data = read(PACKAGE)
        for info in self.infos:
            name_length, extra_length = struct.unpack_from("<HH", data, info.header_offset + 26)
            self.assertEqual((name_length, extra_length), (len(info.filename), 0))
        self.assertEqual(self.archive.comment, b"")

    def test_built_again_elsewhere_later_gives_the_same_bytes(self):
        scratch = tempfile.mkdtemp(prefix="zip-test-rebuild-in-another-folder.")
        self.addCleanup(shutil.rmtree, scratch)
        copies = {}
        for name, path in ENTRIES.items():
            copies[name] = os.path.join(scratch, "copy-of-" + name)
            shutil.copyfile(path, copies[name])
        time.sleep(1.1)
        again = os.path.join(scratch, "again.zip")
        build(again, copies, self.epoch())
        self.assertEqual(read(again), read(PACKAGE))
        # The time is the one given, not the files' own.
        build(again, copies, self.epoch() + 86400)
        self.assertNotEqual(read(again), read(PACKAGE))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
