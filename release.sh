#!/usr/bin/env bash
# Builds a release of the commit checked out, into dist/: the Debian package, the site as a
# tar.gz, the source as a tar.gz, the Windows edition's portable zip and installer, the
# release notes (the changelog's top entry) and SHA256SUMS. Two runs on the same commit
# give the same bytes, wherever the clone lies and whenever it runs.
#   ./release.sh [--only ARTIFACT,...]
# ARTIFACT is deb, site, src or windows; --only builds those alone, which is no release.
# Refuses a tree with uncommitted changes: a release is of a commit. Everything is built
# from the source archive itself, unpacked into build-release/, with build folders of its
# own; the timestamps in every artifact are the commit's (SOURCE_DATE_EPOCH).
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD

all=(deb site src windows)
wanted=("${all[@]}")
case ${1:-} in
--only)
    [ $# -eq 2 ] || { echo "usage: ./release.sh [--only deb,site,src,windows]" >&2; exit 2; }
    IFS=, read -r -a wanted <<<"$2"
    for artifact in "${wanted[@]}"; do
        [[ " ${all[*]} " == *" $artifact "* ]] ||
            { echo "release.sh: no artifact $artifact (deb, site, src, windows)" >&2; exit 2; }
    done
    ;;
"") ;;
*) echo "usage: ./release.sh [--only deb,site,src,windows]" >&2; exit 2 ;;
esac
wants() { [[ " ${wanted[*]} " == *" $1 "* ]]; }

if [ -n "$(git status --porcelain)" ]; then
    echo "release.sh: the tree has uncommitted changes; a release is built from a commit:" >&2
    git status --short >&2
    exit 1
fi

# The same build whoever runs it: the commit's time for every timestamp, and none of the
# caller's time zone, language or file creation mask.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct HEAD)
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8
unset LANG LANGUAGE
umask 022
start=$(date +%s)

version=$(sed -n 's/^project(nuberika VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "release.sh: CMakeLists.txt sets no project version" >&2; exit 1; }
name=nuberika-$version
work=$root/build-release
dist=$root/dist
src=$work/$name
rm -rf "$work" "$dist"
mkdir -p "$work" "$dist"
echo "release $version of $(git rev-parse --short HEAD), SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"

# A tar.gz of FOLDER (inside PARENT) that depends on nothing but the files' contents:
# sorted entries, owner root, one mode for files and one for folders, the commit's time.
reproducible_tar() {
    local parent=$1 folder=$2 out=$3
    find "$parent/$folder" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
    # GNU tar's own advice for reproducible archives: POSIX format, extended headers named
    # without the process id and without access and change times, in the C locale.
    LC_ALL=C tar --format=posix --pax-option=exthdr.name=%d/PaxHeaders/%f,delete=atime,delete=ctime \
        --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$SOURCE_DATE_EPOCH" \
        -C "$parent" -cf - "$folder" | gzip -9n >"$out"
}

# The source: the commit as git stores it, under one top folder. Every other artifact is
# built from this archive, so it is the source of each of them.
git -c tar.umask=0022 archive --format=tar --prefix="$name/" HEAD | gzip -9n >"$work/$name-src.tar.gz"
tar -xzf "$work/$name-src.tar.gz" -C "$work"
if wants src; then
    cp "$work/$name-src.tar.gz" "$dist/"
fi

# The Debian package: the release preset without its tests, packed by CPack.
deb_artifact() {
    (cd "$src" && ./setup.sh release -DNUBERIKA_BUILD_TESTS=OFF)
    local built
    built=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$src/build/CMakeCache.txt")
    [ "$built" = "$version" ] ||
        { echo "release.sh: CMake says version $built, CMakeLists.txt's line $version" >&2; exit 1; }
    cpack --config "$src/build/CPackConfig.cmake" -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log" >&2; exit 1; }
    cp "$work/deb/nuberika_${version}_$(dpkg --print-architecture).deb" "$dist/"
}

# The site, exactly as web/build.sh makes it, under one top folder.
site_artifact() {
    "$src/web/build.sh" "$work/site/$name-web"
    reproducible_tar "$work/site" "$name-web" "$dist/$name-web.tar.gz"
}

# The Windows edition, from the windows preset: its targets below make the portable zip
# and the installer, one nuberika-*.zip and one nuberika-*.msi in the folder below.
windows_targets=(nuberika_zip nuberika_msi)
windows_folder=build-windows
windows_artifact() {
    local target setup_targets=()
    for target in "${windows_targets[@]}"; do setup_targets+=(--target "$target"); done
    (cd "$src" && ./setup.sh "${setup_targets[@]}" windows)
    local kind files
    for kind in zip msi; do
        files=("$src/$windows_folder"/nuberika-*."$kind")
        [ ${#files[@]} -eq 1 ] && [ -f "${files[0]}" ] || {
            echo "release.sh: expected one $windows_folder/nuberika-*.$kind, found: ${files[*]}" >&2
            exit 1
        }
        cp "${files[0]}" "$dist/"
    done
}

for artifact in deb site windows; do
    if wants "$artifact"; then
        "${artifact}_artifact"
    fi
done

# The release notes: the changelog's top entry, as it stands.
awk '{ print } /^ -- / { exit }' "$src/packaging/changelog" >"$dist/RELEASE-NOTES.txt"

cd "$dist"
shopt -s nullglob
# Every artifact shows the project's version.
"$src/tests/release/check_versions.sh" "$version" *.deb *.tar.gz *.zip *.msi
files=(*)
sha256sum -- "${files[@]}" >SHA256SUMS
sha256sum --quiet -c SHA256SUMS

echo
echo "dist/, in $(($(date +%s) - start)) s:"
for file in "${files[@]}" SHA256SUMS; do
    size=$(stat -c %s "$file")
    printf '  %-34s %9d bytes %9s\n' "$file" "$size" "$(numfmt --to=iec-i --suffix=B "$size")"
done
if ((${#wanted[@]} < ${#all[@]})); then
    echo "only ${wanted[*]}: not a release"
fi
