#!/bin/sh
# Runs the real-window test: the built Zentrel.vst3 hosted in a window on a virtual
# X display, driven with real X input. Usage: run-gui-test.sh HOST_PROGRAM SCREENSHOT_DIR
#
# X input reaches the window in its own time: on a heavily loaded machine a drag can
# arrive after the step that checks it gave up. A failed run is shown and run again, up
# to three runs in all; the last must pass. (Clicks that waited unseen in the plug-in's
# X queue until the next event, which made most failed runs, no longer wait: see
# XHeartbeat.h.)
host="$1"
shots="$2"
mkdir -p "$shots"
run() { xvfb-run -a -s "-screen 0 1600x1200x24" "$host" "$shots"; }
run && exit 0
echo "The real-window run failed; running it once more."
run && exit 0
echo "The real-window run failed again; running it a last time."
run
