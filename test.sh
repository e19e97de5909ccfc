#!/usr/bin/env bash
# Runs the whole test suite against the build that setup.sh made.
set -euo pipefail
cd "$(dirname "$0")"
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
