#!/usr/bin/python3
"""The Windows installer as a file, without installing it:

    msi_package_test.py PACKAGE.msi MAKE_MSI --wxs F --exe F --icon F --readme F --license F

PACKAGE.msi as the build made it with MAKE_MSI (make_msi.py) from those inputs, at the
version it names. What no install under wine can show: that it asks for no administrator
rights and writes only to the user's profile and registry, its Japanese texts in the code
page it declares, its codes, and that building it again elsewhere, later, from copies of
the files gives the same bytes.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

PACKAGE, MAKE_MSI = sys.argv[1:3]
INPUTS = dict(zip(sys.argv[3::2], sys.argv[4::2]))
sys.path.insert(0, os.path.dirname(os.path.abspath(MAKE_MSI)))
import make_msi  # noqa: E402  (the compound file reader)

HKCU = "1"
PER_USER_ROOTS = {"LocalAppDataFolder", "ProgramMenuFolder"}
WORD_COUNT_NO_ELEVATION = 8


def read(path):
    with open(path, "rb") as f:
        return f.read()


def table(msi, name):
    lines = subprocess.run(["msiinfo", "export", msi, name], check=True,
                           capture_output=True).stdout.decode("utf-8").splitlines()
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]


def properties(msi):
    return {row["Property"]: row["Value"] for row in table(msi, "Property")}


def summary(msi):
    """Raw summary lines of msiinfo, which prints the stored bytes as they are."""
    out = subprocess.run(["msiinfo", "suminfo", msi], check=True, capture_output=True,
                         env=dict(os.environ, TZ="UTC")).stdout
    return dict(line.split(b": ", 1) for line in out.splitlines() if b": " in line)


def summary_stream(msi):
    return make_msi.CompoundFile(msi).read(make_msi.SUMMARY)


def epoch_of(msi):
    stream = summary_stream(msi)
    at, _ = make_msi.summary_properties(stream)[make_msi.PID_CREATE_DTM]
    filetime = int.from_bytes(stream[at + 4:at + 12], "little")
    return filetime // 10_000_000 - 11644473600


class MsiPackageTest(unittest.TestCase):
    def build(self, output, version=None, inputs=None, epoch=None):
        inputs = inputs or INPUTS
        version = version or properties(PACKAGE)["ProductVersion"]
        env = dict(os.environ, SOURCE_DATE_EPOCH=str(epoch or epoch_of(PACKAGE)))
        args = [a for pair in inputs.items() for a in pair]
        subprocess.run([sys.executable, MAKE_MSI] + args +
                       ["--version", version, "--output", output], check=True, env=env)
        return output

    def scratch(self):
        folder = tempfile.mkdtemp(prefix="msi-test-rebuild-in-another-folder.")
        self.addCleanup(shutil.rmtree, folder)
        return folder

    def test_installs_for_the_user_without_administrator_rights(self):
        self.assertNotIn("ALLUSERS", properties(PACKAGE))
        word_count = int(summary(PACKAGE)[b"Source"].split()[0])
        self.assertTrue(word_count & WORD_COUNT_NO_ELEVATION, word_count)
        parents = {r["Directory"]: r["Directory_Parent"] for r in table(PACKAGE, "Directory")}
        for component in table(PACKAGE, "Component"):
            folder = component["Directory_"]
            while folder and folder not in PER_USER_ROOTS:
                folder = parents.get(folder)
            self.assertIn(folder, PER_USER_ROOTS, f"{component['Component']} outside the profile")
        for value in table(PACKAGE, "Registry"):
            self.assertEqual(value["Root"], HKCU, value["Registry"])

    def test_japanese_texts_in_the_declared_code_page(self):
        codepage = subprocess.run(["msiinfo", "export", PACKAGE, "_ForceCodepage"],
                                  check=True, capture_output=True).stdout.split()[0]
        self.assertEqual(codepage, b"932")
        self.assertEqual(properties(PACKAGE)["ProductName"], "ヌベリカ")
        (shortcut,) = table(PACKAGE, "Shortcut")
        self.assertEqual(shortcut["Name"].split("|")[-1], "ヌベリカ")
        self.assertTrue(shortcut["Description"].startswith("聖書"), shortcut["Description"])
        (condition,) = table(PACKAGE, "LaunchCondition")
        self.assertTrue(condition["Description"].startswith("ヌベリカの新しい版"),
                        condition["Description"])
        self.assertEqual(make_msi.summary_string(summary_stream(PACKAGE), make_msi.PID_SUBJECT), "ヌベリカ")
        self.assertEqual(summary(PACKAGE)[b"Subject"], "ヌベリカ".encode("cp932"))

    def test_built_again_elsewhere_later_gives_the_same_bytes(self):
        folder = self.scratch()
        copies = {}
        for option, path in INPUTS.items():
            copies[option] = os.path.join(folder, "copy-of-" + os.path.basename(path))
            shutil.copyfile(path, copies[option])
        time.sleep(1.1)
        again = self.build(os.path.join(folder, "again.msi"), inputs=copies)
        self.assertEqual(read(again), read(PACKAGE))

    def test_codes_follow_the_version_and_the_content(self):
        folder = self.scratch()
        built = properties(PACKAGE)
        major, minor, build, revision = built["ProductVersion"].split(".")
        next_version = f"{major}.{minor}.{build}.{int(revision) + 1}"
        following = properties(self.build(os.path.join(folder, "next.msi"), version=next_version))
        self.assertNotEqual(following["ProductCode"], built["ProductCode"])
        self.assertEqual(following["UpgradeCode"], built["UpgradeCode"])

        readme = os.path.join(folder, "README.txt")
        with open(readme, "wb") as f:
            f.write(read(INPUTS["--readme"]) + b" ")
        other = self.build(os.path.join(folder, "other.msi"),
                           inputs=dict(INPUTS, **{"--readme": readme}))
        self.assertEqual(properties(other)["ProductCode"], built["ProductCode"])
        self.assertNotEqual(summary(other)[b"Revision number (UUID)"],
                            summary(PACKAGE)[b"Revision number (UUID)"])

    def test_times_are_the_source_date(self):
        epoch = 1893456000
        later = self.build(os.path.join(self.scratch(), "later.msi"), epoch=epoch)
        shown = time.asctime(time.gmtime(epoch)).encode()
        self.assertEqual((summary(later)[b"Created"], summary(later)[b"Last saved"]),
                         (shown, shown))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
