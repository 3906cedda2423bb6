#!/usr/bin/env bash
# Checks that the installed files find each other the way a desktop looks them up:
#   check_installed.sh PREFIX APP_ID HAS_PROGRAM(0|1)
# the metainfo's desktop entry is there (appstreamcli validate-tree), the entry's icon
# exists at every hicolor size as a PNG of that size, and its Exec names the installed
# program.
set -euo pipefail
prefix=$1 id=$2 has_program=$3
failed=0
fail() { echo "FAIL: $*"; failed=1; }

root=${prefix%/usr}
appstreamcli validate-tree --no-net --strict "$root" || fail "appstreamcli validate-tree"

desktop=$prefix/share/applications/$id.desktop
icon=$(sed -n 's/^Icon=//p' "$desktop")
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "$icon" = "$id" ] || fail "Icon=$icon, expected the application id $id"

for n in 16 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${n}x${n}/apps/$icon.png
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
grep -q "<binary>$program</binary>" "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo does not provide the binary $program"
if [ "$has_program" = 1 ]; then
    [ -x "$prefix/bin/$program" ] || fail "Exec=$program, but $prefix/bin/$program is not installed"
else
    echo "note: no program in this build; $prefix/bin/$program not checked"
fi

exit "$failed"
