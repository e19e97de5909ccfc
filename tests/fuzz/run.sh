#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each on its seed corpus for a while.
# Usage: tests/fuzz/run.sh [seconds per target, default 20]
# JUCE's notes on the malformed MIDI messages the targets build on purpose are left
# out of the output.
set -euo pipefail
cd "$(dirname "$0")/../.."

SECONDS_EACH="${1:-20}"
JOBS="$(nproc)"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DZENTREL_FUZZ=ON > /dev/null

targets=()
for source in tests/fuzz/*Fuzz.cpp; do
    targets+=("$(basename "$source" .cpp)")
done
cmake --build build-fuzz -j "$JOBS" --target "${targets[@]}"

status=0
for target in "${targets[@]}"; do
    corpus_name="$(echo "$target" | sed -E 's/Fuzz$//; s/([a-z0-9])([A-Z])/\1_\2/g' | tr 'A-Z' 'a-z')"
    seeds="tests/fuzz/corpus/$corpus_name"
    work="build-fuzz/corpus/$corpus_name"
    mkdir -p "$work" "build-fuzz/findings"
    [ -d "$seeds" ] && cp -n "$seeds"/* "$work"/ 2>/dev/null || true
    echo "== $target for ${SECONDS_EACH}s"
    if ! build-fuzz/tests/fuzz/"$target" -max_total_time="$SECONDS_EACH" -max_len=140000 -print_final_stats=1 \
            -artifact_prefix="build-fuzz/findings/$target-" "$work" 2>&1 \
            | grep -Ev "Singleton.h|^JUCE v|^ALSA lib|Assertion failure in juce_MidiMessage.cpp"; then
        :
    fi
    if ls build-fuzz/findings/"$target"-* > /dev/null 2>&1; then
        echo "$target found a failing input:"; ls build-fuzz/findings/"$target"-*
        status=1
    fi
done
exit $status
