#!/usr/bin/env bash
# Builds static 64-bit Windows libpng and libjpeg-turbo from Debian's source
# packages, for the Windows build of JUCE's image loaders (Debian's JUCE has no
# bundled copies and Debian ships neither for MinGW). The result is cached per
# machine and rebuilt only when the sources, this script or the compiler change.
# Prints the install folder on its last line.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
toolchain="$here/mingw-w64-x86_64.cmake"
cache="${ZENTREL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zentrel}"
prefix="$cache/mingw-w64-image-libraries"
packages=(libpng1.6 libjpeg-turbo)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

source_versions() { apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -r -V | tr '\n' ' '; }

# apt-get source needs a source list; ours mirrors the machine's own suites.
sources_list=/etc/apt/sources.list.d/zentrel-src.sources
if [ ! -f "$sources_list" ]; then
    . /etc/os-release
    $SUDO tee "$sources_list" > /dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $VERSION_CODENAME $VERSION_CODENAME-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $VERSION_CODENAME-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
fi

for p in "${packages[@]}"; do
    if [ -z "$(source_versions "$p")" ]; then
        $SUDO apt-get update -q > /dev/null
        break
    fi
done

key="$(
    for p in "${packages[@]}"; do echo "$p $(source_versions "$p")"; done
    sha256sum "$0" "$toolchain" | cut -d' ' -f1
    x86_64-w64-mingw32-gcc-posix -dumpfullversion
)"

if [ -f "$prefix/.key" ] && [ "$(cat "$prefix/.key")" = "$key" ]; then
    echo "$prefix"
    exit 0
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# The newest source first; a mirror that has lost a version's files falls back
# to the next one.
fetch() {
    local p="$1" v
    for v in $(source_versions "$p"); do
        if apt-get source -q "$p=$v" > "fetch-$p.log" 2>&1; then
            echo "$p $v" >&2
            return 0
        fi
    done
    cat "fetch-$p.log" >&2
    echo "could not fetch the source of $p" >&2
    return 1
}

for p in "${packages[@]}"; do fetch "$p"; done

rm -rf "$prefix"
jobs="$(nproc)"

# libjpeg: JUCE reads it with JPEG_INTERNALS, which needs jpegint.h; and windows.h
# declares `boolean` before JUCE includes jpeglib.h, so the library and its users
# must agree on Windows' own type.
jpeg_src="$(find . -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -1)"
jconfig_in="$jpeg_src/win/jconfig.h.in"
sed -i '/^#ifndef __RPCNDR_H__/{N;N;s/^#ifndef __RPCNDR_H__[^\n]*\n\(typedef unsigned char boolean;\)\n#endif/\1/}' "$jconfig_in"
if grep -q '__RPCNDR_H__' "$jconfig_in" || ! grep -q '^typedef unsigned char boolean;' "$jconfig_in"; then
    echo "libjpeg's $jconfig_in is not laid out as expected" >&2
    exit 1
fi
cmake -S "$jpeg_src" -B build-jpeg -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF > build-jpeg.log
cmake --build build-jpeg -j "$jobs" >> build-jpeg.log
cmake --install build-jpeg >> build-jpeg.log
cp "$jpeg_src/jpegint.h" "$prefix/include/"

png_src="$(find . -maxdepth 1 -type d -name 'libpng*' | head -1)"
cmake -S "$png_src" -B build-png -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF > build-png.log
cmake --build build-png -j "$jobs" >> build-png.log
cmake --install build-png >> build-png.log

echo "$key" > "$prefix/.key"
echo "$prefix"
