#!/usr/bin/env bash
# Runs the whole test suite against the builds that setup.sh made: the Linux build,
# then the Windows build under Wine: the same unit tests and the Windows Zentrel.vst3
# loaded the way a host loads it.
set -euo pipefail
cd "$(dirname "$0")"
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
ctest --test-dir build-win --output-on-failure "$@"
