#!/usr/bin/env bash
# The Windows installer under wine, as a user runs it, in the wine session's prefix:
#   msi_install.sh SESSION_DIR PACKAGE.msi PROGRAM.exe MAKE_MSI_COMMAND...
# MAKE_MSI_COMMAND builds another version of the package when given --version and
# --output (the build's make_msi.py with its inputs).
#
# An older version (the fourth number one lower, which Windows Installer alone would take
# for the same version) is installed, then the package over it with `msiexec /i /qn`: one
# entry in "Apps", of the new version, with the Japanese name, the publisher and an icon;
# the program, README and licence in the user's programs folder; the Start menu's shortcut
# pointing at the installed program, which started through it shows the window ヌベリカ and
# ends with "終了" with status 0. `msiexec /x /qn` then leaves no file, folder, shortcut or
# registry key or value of the game behind. Last, the package refuses to replace a version
# newer in its first three numbers.
# Exit status 0: passed, 77: skipped, anything else: failed.
set -euo pipefail
SESSION=$1
PACKAGE=$2
PROGRAM=$3
shift 3
MAKE_MSI=("$@")
# shellcheck source=tests/windows/wine_window.sh
source "$(dirname "$0")/wine_window.sh"

ww_init "$SESSION"
command -v msiinfo >/dev/null 2>&1 || {
    echo "SKIP: msiinfo not installed; ./setup.sh windows installs it (Debian: msitools)"
    exit 77
}
inspect() { timeout 120 /usr/bin/python3 "$WW_HOME/msi_wine.py" "$@"; }
property() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v p="$2" '$1 == p { print $2 }'; }
windows_path() { wine cmd /c "echo %$1%" </dev/null 2>/dev/null | tr -d '\r'; }
unix_path() { winepath -u "$1" 2>/dev/null; }
msiexec() { timeout 120 wine msiexec "$@" /qn </dev/null >>"$WW_DIR/msiexec.log" 2>&1; }

VERSION=$(property "$PACKAGE" ProductVersion)
CODE=$(property "$PACKAGE" ProductCode)
PUBLISHER=$(property "$PACKAGE" Manufacturer)
IFS=. read -r major minor build revision <<<"$VERSION"
((revision > 0)) || ww_fail "version $VERSION: no older version in the fourth number to upgrade from"
OLDER_VERSION=$major.$minor.$build.$((revision - 1))
OLDER=$WW_DIR/older.msi
NEWER_VERSION=$major.$minor.$((build + 1)).0
NEWER=$WW_DIR/newer.msi
for v in OLDER NEWER; do
    version=${v}_VERSION
    "${MAKE_MSI[@]}" --version "${!version}" --output "${!v}" ||
        ww_fail "could not build version ${!version}"
done

# Whatever happens, the prefix is left without the game for the tests after this one.
window_pid=""
uninstall_all() {
    local status=$?
    end_process "$GAME_PID"
    [ -z "$window_pid" ] || kill "$window_pid" 2>/dev/null || true
    msiexec /x "$PACKAGE" || true
    msiexec /x "$OLDER" || true
    msiexec /x "$NEWER" || true
    ww_cleanup "$status"
}
trap uninstall_all EXIT

inspect snapshot "$WW_DIR/before.json"

msiexec /i "$OLDER" || ww_fail "installing version $OLDER_VERSION failed"
inspect snapshot "$WW_DIR/older.json"
apps=$(inspect apps "$WW_DIR/before.json" "$WW_DIR/older.json")
[ "$(cut -f3 <<<"$apps")" = "$OLDER_VERSION" ] ||
    ww_fail "after installing $OLDER_VERSION, Apps lists:"$'\n'"$apps"

msiexec /i "$PACKAGE" || ww_fail "installing $PACKAGE over $OLDER_VERSION failed"
inspect snapshot "$WW_DIR/installed.json"
apps=$(inspect apps "$WW_DIR/before.json" "$WW_DIR/installed.json")
IFS=$'\t' read -r key name version publisher icon <<<"$apps"
[ "$(wc -l <<<"$apps")" = 1 ] && [[ $key == *"\\$CODE" ]] ||
    ww_fail "after the upgrade, Apps lists, where one entry of $CODE was expected:"$'\n'"$apps"
[ "$name" = ヌベリカ ] && [ "$version" = "$VERSION" ] && [ "$publisher" = "$PUBLISHER" ] ||
    ww_fail "the Apps entry reads '$name', '$version', '$publisher'"
[ -n "$icon" ] && [ -s "$(unix_path "$icon")" ] || ww_fail "the Apps entry has no icon: '$icon'"
echo "Apps: $name $version, $publisher (${key%%\\*})"

programs=$(unix_path "$(windows_path LOCALAPPDATA)\\Programs\\Nuberika")
installed=$(cd "$programs" && ls)
[ "$installed" = $'LICENSE.txt\nREADME.txt\nnuberika.exe' ] ||
    ww_fail "the programs folder holds:"$'\n'"$installed"
cmp -s "$programs/nuberika.exe" "$PROGRAM" || ww_fail "the installed program is not the one built"

shortcut="$(unix_path "$(windows_path APPDATA)")/Microsoft/Windows/Start Menu/Programs/ヌベリカ.lnk"
[ -f "$shortcut" ] || ww_fail "no shortcut ヌベリカ in the Start menu"
{ read -r target && read -r workdir && read -r icon && read -r description; } < <(inspect shortcut "$shortcut")
[ "$(unix_path "$target")" = "$programs/nuberika.exe" ] ||
    ww_fail "the shortcut points at '$target', not the installed program"
[ "$(unix_path "$workdir")" = "$programs/" ] || ww_fail "the shortcut starts in '$workdir'"
[ -s "$(unix_path "$icon")" ] || ww_fail "the shortcut's icon '$icon' is not there"
echo "shortcut ヌベリカ: $target ($description)"

# Started as the Start menu starts it: through the shortcut.
wine start /wait /unix "$shortcut" >"$WW_DIR/game.log" 2>&1 &
GAME_PID=$!
# A hidden 1×1 "Default IME" window shares the class: only a visible one counts.
game_window() {
    GAME_WINDOW=$(xdotool search --onlyvisible --class '^nuberika\.exe$' 2>/dev/null | head -n1) &&
        [ -n "$GAME_WINDOW" ]
}
wait_for 60 game_window || ww_fail "the program started from the shortcut showed no window"
window_pid=$(xprop -id "$GAME_WINDOW" _NET_WM_PID | awk '{ print $NF }')
tr '\0' ' ' <"/proc/$window_pid/cmdline" | grep -q 'Programs\\Nuberika\\nuberika\.exe' ||
    ww_fail "the window is not the installed program's: $(tr '\0' ' ' <"/proc/$window_pid/cmdline")"
title=$(LC_ALL=C.UTF-8 xprop -id "$GAME_WINDOW" -notype _NET_WM_NAME | sed -n 's/^[^=]* = "\(.*\)"$/\1/p')
[ "$title" = ヌベリカ ] || ww_fail "the window's title is '$title'"
wait_for 30 ww_find_client || ww_fail "the window's background never showed"
ww_click Command5
gw_wait_exit 30 || ww_fail "終了 did not end the program"
[ "$GAME_STATUS" = 0 ] || ww_fail "the program ended with status $GAME_STATUS"
echo "started from the shortcut: window ヌベリカ, 終了 ended it with status 0"

msiexec /x "$PACKAGE" || ww_fail "uninstalling failed"
inspect snapshot "$WW_DIR/after.json"
apps=$(inspect apps "$WW_DIR/before.json" "$WW_DIR/after.json")
[ -z "$apps" ] || ww_fail "Apps still lists:"$'\n'"$apps"
left=$(inspect left "$WW_DIR/before.json" "$WW_DIR/after.json") ||
    ww_fail "uninstalling left behind:"$'\n'"$left"
echo "uninstalled: nothing left behind"

# A version newer in its first three numbers is not replaced by this one.
msiexec /i "$NEWER" || ww_fail "installing version $NEWER_VERSION failed"
! msiexec /i "$PACKAGE" || ww_fail "$VERSION was installed over $NEWER_VERSION"
inspect snapshot "$WW_DIR/newer.json"
apps=$(inspect apps "$WW_DIR/before.json" "$WW_DIR/newer.json")
[ "$(cut -f3 <<<"$apps")" = "$NEWER_VERSION" ] ||
    ww_fail "after refusing to replace $NEWER_VERSION, Apps lists:"$'\n'"$apps"
msiexec /x "$NEWER" || ww_fail "uninstalling $NEWER_VERSION failed"
echo "$VERSION refuses to replace $NEWER_VERSION"
