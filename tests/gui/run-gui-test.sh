#!/bin/sh
# Runs the real-window test: the built Zentrel.vst3 hosted in a window on a virtual
# X display, driven with real X input. Usage: run-gui-test.sh HOST_PROGRAM SCREENSHOT_DIR
set -e
host="$1"
shots="$2"
mkdir -p "$shots"
exec xvfb-run -a -s "-screen 0 1600x1200x24" "$host" "$shots"
