#!/usr/bin/env bash
# Builds the benchmarks (optimised) and runs them all: the plug-in's figures beside an
# empty pass-through plug-in built in the same run, and the sound data code. There is
# one benchmark program for each layer of the code, and last the one that hosts the
# built VST3 beside an empty instrument; each gets the same options.
# Usage: bench/run.sh [Google Benchmark options, e.g. --benchmark_filter=processBlock]
set -euo pipefail
cd "$(dirname "$0")/.."

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DZENTREL_BENCH=ON -DZENTREL_TESTS=OFF > /dev/null
cmake --build build-bench -j "$(nproc)" --target zentrel_bench > /dev/null
# The plug-in layer's idle editor opens a real window: on a virtual display of its own
# when there is none.
for program in core widgets librarian editor plugin host; do
    display=()
    if [ "$program" = plugin ] && [ -z "${DISPLAY:-}" ] && command -v xvfb-run > /dev/null; then
        display=(xvfb-run -a -s "-screen 0 1280x1024x24")
    fi
    "${display[@]}" build-bench/bench/zentrel_${program}_bench --benchmark_counters_tabular=true "$@"
done
