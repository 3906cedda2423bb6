#!/usr/bin/env bash
# Builds the Debian package, checks its control fields and its version, runs lintian
# on it, unpacks it into a scratch root and starts the program from there under Xvfb:
#   check_deb.sh CPACK_CONFIG SCRATCH_DIR VERSION
# lintian must report no error and no warning, nor any of the info tags of a program
# built without Debian's hardening or stripped as a plain strip does. The program, started
# as the desktop entry's Exec names it, must show its window, with the title and the
# window class that the desktop entry matches it by, still be running two seconds later,
# and end on SIGTERM like any program that was merely told to stop.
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
    # Watch the program for two seconds. A child that ended is a zombie until bash reaps
    # it, which bash does by itself for a background job (keeping its status for wait):
    # so a program that is a zombie or gone has ended.
    deadline=$(($(date +%s%N) + 2000000000))
    while (($(date +%s%N) < deadline)); do
        state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null) || state=
        if [ -z "$state" ] || [ "$state" = Z ]; then
            wait "$pid" && status=0 || status=$?
            echo "FAIL: $program ended by itself within two seconds (status $status)"
            exit 1
        fi
        sleep 0.05
    done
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
dpkg-deb -f "$deb" Package Version Section Architecture Maintainer Depends Recommends

[ "$(dpkg-deb -f "$deb" Package)" = nuberika ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"
has() { grep -Eq "(^|, )$2( |,|$)" <<<"$1"; }
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-ipafont-gothic; do
    has "$depends" "$dep" || fail "Depends lacks $dep"
done
for recommended in qt6-wayland libcanberra0 sound-theme-freedesktop; do
    has "$(dpkg-deb -f "$deb" Recommends)" "$recommended" || fail "Recommends lacks $recommended"
done

root=$scratch/root
dpkg-deb -x "$deb" "$root"
desktop=$root/usr/share/applications/org.example.Nuberika.desktop
for f in usr/games/nuberika \
    usr/share/applications/org.example.Nuberika.desktop \
    usr/share/metainfo/org.example.Nuberika.metainfo.xml \
    usr/share/icons/hicolor/256x256/apps/org.example.Nuberika.png \
    usr/share/man/man6/nuberika.6.gz \
    usr/share/doc/nuberika/copyright \
    usr/share/doc/nuberika/changelog.gz; do
    [ -f "$root/$f" ] || fail "the package lacks /$f"
done
((failed == 0)) || exit 1

# The package, its changelog, metainfo and manual page all show the project's version.
"$(dirname "$0")/../release/check_versions.sh" "$version" "$deb" ||
    fail "the package shows another version than the project's $version"

# The tags differ between lintian versions; these checks hold for Debian 12's.
lintian_version=$(lintian --print-version)
echo "lintian $lintian_version:"
case $lintian_version in
2.116.*) ;;
*) fail "lintian $lintian_version: these checks are made for lintian 2.116 (Debian 12)" ;;
esac
# --fail-on none: lintian's own status then says only whether it ran.
lintian --display-info --pedantic --fail-on none "$deb" >"$scratch/lintian.log" 2>&1 ||
    { cat "$scratch/lintian.log"; fail "lintian did not run"; }
grep -v 'running with root privileges is not recommended' "$scratch/lintian.log" || true
bad_tags='^[EW]: |^I: [^ ]+ (hardening-no-[a-z]+|binary-has-unneeded-section) '
if grep -Eq "$bad_tags" "$scratch/lintian.log"; then
    fail "lintian reports errors, warnings or a program built without hardening:"
    grep -E "$bad_tags" "$scratch/lintian.log"
fi
((failed == 0)) || exit 1

# Nothing of the build tree may be needed: the program runs from the scratch root alone,
# found where the desktop entry starts it.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
"$(dirname "$0")/../with_xvfb.sh" "$0" --under-x "$root${exec_line%% *}" "$wm_class"
