#!/usr/bin/env bash
# Checks that the files installed under a scratch root find each other the way a desktop,
# man and a reader of the licence look them up:
#   check_installed.sh ROOT PREFIX APP_ID HAS_PROGRAM(0|1) LICENSE_FILE
# ROOT is the scratch root, PREFIX the installation prefix inside it (/usr or /usr/local).
# The metainfo's desktop entry is there (appstreamcli validate-tree); the entry's icon
# exists at every hicolor size as a PNG of that size; its Exec is the installed program,
# in the prefix's games folder, and the binary the metainfo provides; the program has a
# manual page in section 6 that man renders without a warning; and the copyright file
# carries the licence of LICENSE_FILE, which the metainfo names too.
set -euo pipefail
root=$1 prefix=$2 id=$3 has_program=$4 license_file=$5
failed=0
fail() { echo "FAIL: $*"; failed=1; }
installed=$root$prefix

# validate-tree looks below ROOT/usr only; for another prefix, show it the tree there.
tree=$root
if [ "$prefix" != /usr ]; then
    tree=$(mktemp -d)
    trap 'rm -rf "$tree"' EXIT
    ln -s "$installed" "$tree/usr"
fi
appstreamcli validate-tree --no-net --strict "$tree" || fail "appstreamcli validate-tree"

desktop=$installed/share/applications/$id.desktop
metainfo=$installed/share/metainfo/$id.metainfo.xml
icon=$(sed -n 's/^Icon=//p' "$desktop")
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "$icon" = "$id" ] || fail "Icon=$icon, expected the application id $id"

for n in 16 24 32 48 64 128 256; do
    png=$installed/share/icons/hicolor/${n}x${n}/apps/$icon.png
    if [ ! -f "$png" ]; then
        fail "no ${n}x${n} icon at $png"
        continue
    fi
    # The PNG signature, then IHDR's width and height as big-endian 32-bit numbers.
    sig=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
    size=$(od -An -tu4 --endian=big -j16 -N8 "$png" | xargs)
    [ "$sig" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
    [ "$size" = "$n $n" ] || fail "$png is ${size/ / x }, expected $n x $n"
done

program=${exec_line%% *}
name=${program##*/}
[ "$program" = "$prefix/games/$name" ] ||
    fail "Exec=$exec_line, expected the program in the prefix's games folder $prefix/games"
grep -q "<binary>$name</binary>" "$metainfo" ||
    fail "the metainfo does not provide the binary $name"
if [ "$has_program" = 1 ]; then
    if [ ! -f "$root$program" ] || [ ! -x "$root$program" ]; then
        fail "Exec=$program, but $root$program is not an installed program"
    fi
else
    echo "note: no program in this build; $root$program not checked"
fi

# The manual page as man shows it, with groff's warnings on (what lintian runs too).
manpage=$installed/share/man/man6/$name.6.gz
if [ ! -f "$manpage" ]; then
    fail "no manual page $manpage"
else
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manpage" 2>&1 >/dev/null) ||
        fail "man cannot render $manpage"
    [ -z "$warnings" ] || fail "man warns about $manpage:"$'\n'"$warnings"
    lexgrog "$manpage" | grep -q ": \"$name - " || fail "$manpage has no NAME line for $name"
fi

# The copyright file names the licence of LICENSE_FILE for every file and carries its
# text; the metainfo names the same licence.
copyright=$installed/share/doc/$name/copyright
changelog=$installed/share/doc/$name/changelog.gz
[ -f "$changelog" ] || fail "no changelog $changelog"
if [ ! -f "$copyright" ]; then
    fail "no copyright file $copyright"
else
    licence=$(head -n1 "$license_file" | sed -n 's/^\(.*\) License$/\1/p')
    notice=$(sed -n 's/^Copyright (c) //p' "$license_file")
    # The paragraph of "Files: *", and the stand-alone paragraph that holds the text.
    files_para=$(awk -v RS= '/^Files: \*\n/' "$copyright")
    grep -qx "License: $licence" <<<"$files_para" || fail "$copyright: Files: * is not under $licence"
    grep -qx "Copyright: $notice" <<<"$files_para" || fail "$copyright: Files: * lacks Copyright: $notice"
    text=$(awk -v RS= -v l="License: $licence" '$0 ~ "^" l "\n" { print; exit }' "$copyright" |
        tail -n +2 | sed 's/^ //; s/^\.$//')
    [ "$text" = "$(sed -n '/^Permission/,$p' "$license_file")" ] ||
        fail "$copyright: the text of License: $licence differs from $license_file"
    grep -q "<project_license>$licence</project_license>" "$metainfo" ||
        fail "the metainfo's project_license is not $licence"
fi

exit "$failed"
