#!/usr/bin/env bash
# Checks that every place a release shows its version shows the project's:
#   check_versions.sh VERSION FILE...
# VERSION is the CMake project's version. Each FILE is an artifact of a release, known by
# its name:
#   *.deb            the package's Version, and in it the changelog's top entry, the
#                    metainfo's latest release and the manual page's .TH line
#   *-web.tar.gz     the site's manifest
#   *-src.tar.gz     the project's version in its CMakeLists.txt and the changelog's top entry
#   *.zip            the version resource of the nuberika.exe in it (file and product version)
#   *.msi            the installer's ProductVersion
# Prints each place with the version it shows; fails when any shows another, or when a
# FILE is of no known kind.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: check_versions.sh VERSION FILE..." >&2; exit 2; }
version=$1
shift
failed=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# check PLACE SHOWN
check() {
    if [ "$2" = "$version" ]; then
        echo "  $1: $2"
    else
        echo "FAIL: $1 shows \"$2\", expected $version"
        failed=1
    fi
}

changelog_version() { dpkg-parsechangelog -l - -S Version 2>/dev/null || true; }
# The first <release> is the latest: AppStream lists them newest first.
metainfo_version() { sed -n 's/.*<release [^>]*version="\([^"]*\)".*/\1/p' "$1" | head -n1; }
# .TH TITLE SECTION DATE "nuberika VERSION" MANUAL
manpage_version() { gunzip -c "$1" | sed -n '1s/^\.TH [^ ]* [^ ]* [^ ]* "nuberika \([^"]*\)".*/\1/p'; }
# The JSON member "version" of the file on standard input.
json_version() { python3 -c 'import json, sys; print(json.load(sys.stdin).get("version", ""))'; }
# The file and product version of the version resource of the nuberika.exe in a zip, as
# two lines: VS_FIXEDFILEINFO, found by its signature, holds each as two 32-bit words.
exe_versions() {
    python3 - "$1" <<'PYTHON'
import struct, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as archive:
    names = [n for n in archive.namelist() if n.split("/")[-1].lower() == "nuberika.exe"]
    exe = archive.read(names[0]) if len(names) == 1 else b""
at = exe.find(struct.pack("<I", 0xFEEF04BD))
if at >= 0:
    words = struct.unpack_from("<4I", exe, at + 8)
    for high, low in (words[0:2], words[2:4]):
        print(f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}")
PYTHON
}
msi_version() { msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductVersion\t//p'; }
# The member TOP/PATH of a tar.gz whose entries lie in one top folder, printed.
member() {
    local found
    found=$(tar -tzf "$1" | awk -v path="$2" 'index($0, "/") && substr($0, index($0, "/") + 1) == path { print; exit }')
    [ -n "$found" ] && tar -xzOf "$1" "$found"
}

for file in "$@"; do
    label=$(basename "$file")
    echo "$label:"
    if [ ! -f "$file" ]; then
        check "$label" "(no such file)"
        continue
    fi
    case $label in
    *.deb)
        root=$scratch/$label
        dpkg-deb -x "$file" "$root"
        check "the package's Version" "$(dpkg-deb -f "$file" Version)"
        check "/usr/share/doc/nuberika/changelog.gz, top entry" \
            "$(gunzip -c "$root/usr/share/doc/nuberika/changelog.gz" | changelog_version)"
        check "the AppStream metainfo's latest release" \
            "$(metainfo_version "$root/usr/share/metainfo/org.example.Nuberika.metainfo.xml")"
        check "the manual page's .TH line" "$(manpage_version "$root/usr/share/man/man6/nuberika.6.gz")"
        ;;
    *-web.tar.gz)
        check "the site's manifest.webmanifest" "$(member "$file" manifest.webmanifest | json_version)"
        ;;
    *-src.tar.gz)
        check "the source's CMakeLists.txt" \
            "$(member "$file" CMakeLists.txt | sed -n 's/^project(nuberika VERSION \([0-9.]*\).*/\1/p')"
        check "the source's packaging/changelog, top entry" \
            "$(member "$file" packaging/changelog | changelog_version)"
        ;;
    *.zip)
        mapfile -t exe < <(exe_versions "$file")
        check "nuberika.exe's file version" "${exe[0]:-(no nuberika.exe with a version resource)}"
        check "nuberika.exe's product version" "${exe[1]:-(no nuberika.exe with a version resource)}"
        ;;
    *.msi)
        check "the installer's ProductVersion" "$(msi_version "$file")"
        ;;
    *)
        check "$label" "(not an artifact whose version this script knows)"
        ;;
    esac
done
exit "$failed"
