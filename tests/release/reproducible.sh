#!/usr/bin/env bash
# Builds the release's artifacts twice from HEAD and compares them byte for byte: each
# build in its own scratch clone, the two under paths of different names and lengths, one
# after the other (so minutes apart), with a different time zone, file creation mask and
# language. Where an artifact differs, diffoscope shows how.
#   tests/release/reproducible.sh [--only ARTIFACT,...] [--keep]
# ARTIFACT as for ./release.sh: deb, site, src, windows (default deb,site,windows). --keep keeps
# the scratch clones, which a failure always keeps. Builds HEAD as committed: changes not
# yet committed are not part of the check.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
only=deb,site,windows
keep=0
usage() {
    echo "usage: tests/release/reproducible.sh [--only deb,site,src,windows] [--keep]" >&2
    exit 2
}
while (($#)); do
    case $1 in
    --only) (($# >= 2)) || usage; only=$2; shift ;;
    --keep) keep=1 ;;
    *) usage ;;
    esac
    shift
done

commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain)" ]; then
    echo "note: the tree has uncommitted changes; they are not part of this check, which builds HEAD"
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/nuberika-reproducible.XXXXXX")
echo "building $only of $(git rev-parse --short HEAD) twice in $scratch"

# build NAME PATH TZ UMASK LANG: a clone of the commit at PATH, made and built under the
# given time zone, file creation mask and language (empty: none).
build() {
    local name=$1 path=$2 zone=$3 mask=$4 lang=$5 started
    started=$(date +%s)
    (
        umask "$mask"
        export TZ=$zone
        if [ -n "$lang" ]; then export LANG=$lang; else unset LANG; fi
        unset LC_ALL
        git clone -q --no-checkout "$root" "$path"
        git -C "$path" checkout -q --detach "$commit"
        "$path/release.sh" --only "$only"
    ) >"$scratch/$name.log" 2>&1 || {
        tail -n 40 "$scratch/$name.log"
        echo "FAIL: build $name did not finish; its log: $scratch/$name.log"
        exit 1
    }
    echo "build $name: $path, TZ=$zone, umask $mask, LANG=${lang:-(unset)}: $(($(date +%s) - started)) s"
}
first=$scratch/a
second=$scratch/second-build-of-the-same-commit/in-a-longer-folder
build 1 "$first" UTC 022 ""
build 2 "$second" Asia/Tokyo 077 C.UTF-8

failed=0
if ! diff <(cd "$first/dist" && ls) <(cd "$second/dist" && ls); then
    echo "FAIL: the two builds made different files"
    failed=1
fi
for file in $(cd "$first/dist" && ls); do
    [ -f "$second/dist/$file" ] || continue
    size=$(stat -c %s "$first/dist/$file")
    if cmp -s "$first/dist/$file" "$second/dist/$file"; then
        printf '  same: %-34s %9d bytes\n' "$file" "$size"
        continue
    fi
    failed=1
    echo "FAIL: $file differs between the two builds"
    if command -v diffoscope >/dev/null; then
        # diffoscope's status is 1 when it found a difference, which it has to here.
        diffoscope --no-progress --text "$scratch/$file.diffoscope.txt" \
            "$first/dist/$file" "$second/dist/$file" >/dev/null 2>&1 || true
        head -n 200 "$scratch/$file.diffoscope.txt"
        echo "(all of it: $scratch/$file.diffoscope.txt)"
    else
        echo "diffoscope is not installed (./setup.sh --release release installs it); the first differing bytes:"
        cmp -l "$first/dist/$file" "$second/dist/$file" | head -n 20 || true
    fi
done

if ((failed)); then
    echo "FAIL: not reproducible; both builds are kept in $scratch"
    exit 1
fi
if ((keep)); then
    echo "both builds are kept in $scratch"
else
    rm -rf "$scratch"
fi
echo "reproducible: $only, byte for byte"
