#!/usr/bin/env bash
# Builds the Debian package, checks its control fields, unpacks it into a scratch root
# and starts the program from there under Xvfb:
#   check_deb.sh CPACK_CONFIG SCRATCH_DIR VERSION
# The program must show its window, with the title and the window class that the desktop
# entry matches it by, still be running two seconds later, and end on SIGTERM like any
# program that was merely told to stop.
set -euo pipefail

if [ "${1:-}" = --under-x ]; then
    program=$2 wm_class=$3
    QT_QPA_PLATFORM=xcb "$program" &
    pid=$!
    if ! window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -n1) ||
        [ -z "$window" ]; then
        echo "FAIL: $program showed no window"
        kill -KILL "$pid" 2>/dev/null || true
        exit 1
    fi
    # Both title properties, decoded by xprop in a UTF-8 locale of its own.
    titles=$(for property in WM_NAME _NET_WM_NAME; do
        LC_ALL=C.UTF-8 xprop -id "$window" -notype "$property"
    done)
    echo "window $window:"$'\n'"$titles"
    if [ "$titles" != $'WM_NAME = "ヌベリカ"\n_NET_WM_NAME = "ヌベリカ"' ]; then
        echo "FAIL: the window's title is not the game's in both properties"
        kill -KILL "$pid" 2>/dev/null || true
        exit 1
    fi
    if ! xdotool search --all --pid "$pid" --class "^$wm_class\$" | grep -qx "$window"; then
        echo "FAIL: the window's class is not $wm_class, the desktop entry's StartupWMClass"
        kill -KILL "$pid" 2>/dev/null || true
        exit 1
    fi
    sleep 2
    # A child that ended stays a zombie until waited for, so look at its state.
    if [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" = Z ]; then
        wait "$pid" && status=0 || status=$?
        echo "FAIL: $program ended by itself within two seconds (status $status)"
        exit 1
    fi
    kill -TERM "$pid"
    wait "$pid" && status=0 || status=$?
    if [ "$status" -ne $((128 + 15)) ]; then
        echo "FAIL: $program ended with status $status on SIGTERM, expected $((128 + 15))"
        exit 1
    fi
    echo "ran two seconds and ended on SIGTERM"
    exit 0
fi

config=$1 scratch=$2 version=$3
failed=0
fail() { echo "FAIL: $*"; failed=1; }

rm -rf "$scratch"
mkdir -p "$scratch"
cpack --config "$config" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; exit 1; }
debs=("$scratch"/out/*.deb)
deb=${debs[0]}
echo "package: $deb"
dpkg-deb -f "$deb" Package Version Section Architecture Maintainer Depends

[ "$(dpkg-deb -f "$deb" Package)" = nuberika ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version, expected $version"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-ipafont-gothic; do
    grep -Eq "(^|, )$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep"
done

root=$scratch/root
dpkg-deb -x "$deb" "$root"
for f in usr/bin/nuberika \
    usr/share/applications/org.example.Nuberika.desktop \
    usr/share/metainfo/org.example.Nuberika.metainfo.xml \
    usr/share/icons/hicolor/256x256/apps/org.example.Nuberika.png; do
    [ -f "$root/$f" ] || fail "the package lacks /$f"
done
((failed == 0)) || exit 1

# Nothing of the build tree may be needed: the program runs from the scratch root alone.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/org.example.Nuberika.desktop")
"$(dirname "$0")/../with_xvfb.sh" "$0" --under-x "$root/usr/bin/nuberika" "$wm_class"
