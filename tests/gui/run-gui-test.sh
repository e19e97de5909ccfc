#!/bin/sh
# Runs the real-window test: the built Zentrel.vst3 hosted in a window on a virtual
# X display, driven with real X input. Usage: run-gui-test.sh HOST_PROGRAM SCREENSHOT_DIR
#
# One run, which must pass. The host wakes the plug-in's X connection no more than a
# real host does, and a click with nothing after it still acts: the plug-in hands on
# what its own round trips left waiting in its Xlib queue. Steps that check what
# follows a click or a drag wait until it has arrived, as X input reaches the window
# late on a loaded machine.
host="$1"
shots="$2"
mkdir -p "$shots"
exec xvfb-run -a -s "-screen 0 1600x1200x24" "$host" "$shots"
