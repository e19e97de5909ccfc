#!/usr/bin/env bash
# Installs what Zentrel needs on Debian, builds it and installs Zentrel.vst3 into
# the user's VST3 folder (~/.vst3), then cross-builds the 64-bit Windows Zentrel.vst3
# with the Windows build of the tests.
#   ./setup.sh            everything
#   ./setup.sh windows    only the Windows Zentrel.vst3
#   ./setup.sh packages   only the packages (CI's other builds need them too)
set -euo pipefail

only_windows=0
only_packages=0
case "${1:-}" in
    "") ;;
    windows) only_windows=1 ;;
    packages) only_packages=1 ;;
    *) echo "usage: $0 [windows|packages]" >&2; exit 2 ;;
esac

cd "$(dirname "$0")"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

PACKAGES=(
    build-essential cmake ccache pkg-config
    juce-modules-source juce-tools
    libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxext-dev libxtst-dev
    libxinerama-dev libxrandr-dev libxcursor-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
    python3-cairo xdotool imagemagick fonts-liberation2
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev
    dpkg-dev wine64 xvfb xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
if [ "$only_packages" -eq 1 ]; then exit 0; fi

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
JOBS="$(nproc)"

# The Windows build: the image libraries JUCE needs are built once per machine.
build_windows() {
    local images
    images="$(plugins/windows/image-libraries.sh | tail -n 1)"
    cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE="$PWD/plugins/windows/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DZENTREL_IMAGE_LIBRARIES="$images"
    cmake --build build-win -j "$JOBS" "$@"
    echo "Built $PWD/build-win/plugins/Zentrel_artefacts/Release/VST3/Zentrel.vst3 for 64-bit Windows"
}

if [ "$only_windows" -eq 1 ]; then
    build_windows --target Zentrel_VST3
    exit 0
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release ${ZENTREL_CMAKE_ARGS:-}
cmake --build build -j "$JOBS"

VST3_DIR="$HOME/.vst3"
mkdir -p "$VST3_DIR"
rm -rf "$VST3_DIR/Zentrel.vst3"
cp -R build/plugins/Zentrel_artefacts/Release/VST3/Zentrel.vst3 "$VST3_DIR/"
echo "Installed $VST3_DIR/Zentrel.vst3"

build_windows
