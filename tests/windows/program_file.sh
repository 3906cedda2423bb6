#!/usr/bin/env bash
# The Windows program file as it is shipped: at most 512 KB, stripped, and importing
# nothing but Windows' own libraries, so that it runs from a folder or a USB stick with no
# runtime beside it:
#   program_file.sh PROGRAM OBJDUMP NM
# Exit status 0: passed, anything else: failed.
set -euo pipefail
PROGRAM=$1
OBJDUMP=$2
NM=$3
LIMIT=$((512 * 1024))
# Windows' own: the system's libraries and its C runtime. COM, the accessibility library
# and the sound library are loaded from the system folder when first needed.
ALLOWED='^(kernel32|user32|gdi32|advapi32|msvcrt)\.dll$'

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

size=$(stat -c %s "$PROGRAM")
echo "size: $size bytes ($((size / 1024)) KB), at most $((LIMIT / 1024)) KB"
((size <= LIMIT)) || fail "the program is $size bytes, more than $LIMIT"

imports=$("$OBJDUMP" -p "$PROGRAM" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
echo "imports: $(tr '\n' ' ' <<<"$imports")"
[ -n "$imports" ] || fail "no imports found in $PROGRAM"
others=$(grep -Ev "$ALLOWED" <<<"$imports" || true)
[ -z "$others" ] || fail "the program imports libraries that are not Windows' own: $others"

symbols=$("$NM" "$PROGRAM" 2>&1 || true)
grep -q 'no symbols' <<<"$symbols" || fail "the program is not stripped: $(head -n 3 <<<"$symbols")"
! "$OBJDUMP" -h "$PROGRAM" | grep -q '\.debug' || fail "the program carries debugging sections"
echo "PASS"
