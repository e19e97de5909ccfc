#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer,
# at -O1 as every checking build, with libFuzzer's coverage) and runs each on its seeds
# for a while, several side by side.
#
# Usage: tests/fuzz/run.sh [seconds per target, default 20] [target ...]
#   FUZZ_JOBS=n         how many targets run at once (default: the number of cores)
#   FUZZ_BUILD=folder   a build folder configured with -DZENTREL_FUZZ=ON to build and run
#                       the targets in (CI's checking build, which has the tests beside
#                       them); default build-fuzz, configured here for the targets alone
#
# XxxFuzz targets create whole instances, with their threads and files, and find
# faults where the parts meet; XxxFastFuzz targets feed the same kind of bytes
# straight into the code that reads them, thousands of inputs a second, with a
# dictionary of the format's tokens (tests/fuzz/dict) and seeds from make_seeds.py.
# Failing inputs land in <build folder>/findings, each run's output in <build folder>/logs.
# A target fails the run when it leaves a failing input, when it exits with an error
# (libFuzzer ends a run that reaches its time with 0), or when its output has no final
# statistics: a target that is missing, cannot start or dies before libFuzzer writes
# an input down has checked nothing. The summary gives each target's inputs and verdict.
# JUCE's notes on the malformed MIDI messages the targets build on purpose are left
# out of the output.
set -euo pipefail
cd "$(dirname "$0")/../.."

SECONDS_EACH="${1:-20}"
shift || true
JOBS="${FUZZ_JOBS:-$(nproc)}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"

BUILD="${FUZZ_BUILD:-build-fuzz}"
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTREL_FUZZ=ON \
        -DZENTREL_UI=OFF -DZENTREL_TESTS=OFF > /dev/null
fi
# UndefinedBehaviorSanitizer reports and goes on unless told to stop; stopped, the
# target's input is kept as a finding. The suppressions are those of the tests.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:suppressions=$PWD/tests/sanitizers/ubsan.supp}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in tests/fuzz/*Fuzz.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi
cmake --build "$BUILD" -j "$(nproc)" --target "${targets[@]}"

python3 tests/fuzz/make_seeds.py "$BUILD"/seeds
mkdir -p "$BUILD"/findings "$BUILD"/logs

corpus_name() {
    echo "$1" | sed -E 's/Fuzz$//; s/([a-z0-9])([A-Z])/\1_\2/g' | tr 'A-Z' 'a-z'
}

# Long enough for every state the target reaches, short enough to stay fast.
max_len() {
    case "$1" in
        data_file_fast)     echo 4096 ;;
        state_chunks_fast)  echo 4096 ;;
        dump_files_fast)    echo 16384 ;;
        midi_input_fast)    echo 8192 ;;
        host_midi_fast)     echo 4096 ;;
        settings_file_fast) echo 1024 ;;
        ports_file_fast)    echo 512 ;;
        *)                  echo 140000 ;;
    esac
}

run_target() {
    local target="$1" name work
    name="$(corpus_name "$target")"
    work="$BUILD/corpus/$name"
    mkdir -p "$work"
    for seeds in "tests/fuzz/corpus/$name" "$BUILD/seeds/$name"; do
        [ -d "$seeds" ] && cp -n "$seeds"/* "$work"/ 2>/dev/null || true
    done

    local options=(-max_total_time="$SECONDS_EACH" -max_len="$(max_len "$name")" -print_final_stats=1
                   -artifact_prefix="$BUILD/findings/$target-")
    [ -f "tests/fuzz/dict/$name.dict" ] && options+=(-dict="tests/fuzz/dict/$name.dict")

    local status=0
    "$BUILD"/tests/fuzz/"$target" "${options[@]}" "$work" > "$BUILD/logs/$target.log" 2>&1 || status=$?
    echo "$status" > "$BUILD/logs/$target.status"
}

for target in "${targets[@]}"; do
    rm -f "$BUILD"/findings/"$target"-* "$BUILD/logs/$target.log" "$BUILD/logs/$target.status"
done

for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do
        wait -n || true
    done
    echo "== $target for ${SECONDS_EACH}s"
    run_target "$target" &
done
wait

# The verdict on one target's run: empty when it passed, else why it failed.
verdict() {
    local target="$1" runs="$2" status_file="$BUILD/logs/$target.status"
    if ls "$BUILD"/findings/"$target"-* > /dev/null 2>&1; then
        echo "found a failing input"
    elif [ ! -f "$status_file" ]; then
        echo "did not run to its end"
    elif [ "$(cat "$status_file")" != 0 ]; then
        echo "exited with status $(cat "$status_file")"
    elif [ -z "$runs" ]; then
        echo "printed no final statistics"
    fi
}

failed=()
for target in "${targets[@]}"; do
    log="$BUILD/logs/$target.log"
    runs="$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+)/\1/p' "$log" 2> /dev/null | tail -1 || true)"
    why="$(verdict "$target" "$runs")"
    if [ -z "$why" ]; then
        echo "== $target: $runs inputs in ${SECONDS_EACH}s: passed"
        continue
    fi
    echo "== $target: ${runs:-no} inputs in ${SECONDS_EACH}s: FAILED, $why"
    grep -Ev "Singleton.h|^JUCE v|^ALSA lib|Assertion failure in juce_MidiMessage.cpp" "$log" 2> /dev/null | tail -60 || true
    ls "$BUILD"/findings/"$target"-* 2> /dev/null || true
    failed+=("$target")
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "== ${#failed[@]} of ${#targets[@]} fuzz targets failed: ${failed[*]}"
    exit 1
fi
echo "== all ${#targets[@]} fuzz targets passed"
