#!/usr/bin/env bash
# Installs what Zentrel needs on Debian, builds it and installs Zentrel.vst3 into
# the user's VST3 folder (~/.vst3).
set -euo pipefail

cd "$(dirname "$0")"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

PACKAGES=(
    build-essential cmake ccache pkg-config
    juce-modules-source juce-tools
    libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxext-dev
    libxinerama-dev libxrandr-dev libxcursor-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
JOBS="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release ${ZENTREL_CMAKE_ARGS:-}
cmake --build build -j "$JOBS"

VST3_DIR="$HOME/.vst3"
mkdir -p "$VST3_DIR"
rm -rf "$VST3_DIR/Zentrel.vst3"
cp -R build/plugins/Zentrel_artefacts/Release/VST3/Zentrel.vst3 "$VST3_DIR/"
echo "Installed $VST3_DIR/Zentrel.vst3"
