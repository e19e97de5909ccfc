#!/usr/bin/env bash
# Runs a Windows program of ours under Wine on a virtual display (JUCE's hidden
# message window, and with it everything asynchronous, needs one).
#
# The Wine prefix is made once per machine and kept. Its user folders are the
# prefix's own, never links into the real home folder, and they start empty on
# every run, so a run neither sees what an earlier one saved nor touches the
# user's files.
set -euo pipefail

wine="$(command -v wine64 || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver || echo /usr/lib/wine/wineserver)"
cache="${ZENTREL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zentrel}"
export WINEPREFIX="${ZENTREL_WINE_PREFIX:-$cache/wine-prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="

# One run at a time per prefix. Wine's processes do not inherit the lock (9>&-):
# its server may outlive a run by a few seconds.
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9> "$WINEPREFIX.lock"
flock 9

user_folders="$WINEPREFIX/drive_c/users/$(id -un)"
clean_profile="$WINEPREFIX/zentrel-clean-profile"

if [ ! -d "$clean_profile" ]; then
    rm -rf "$WINEPREFIX"
    "$wine" wineboot --init > /dev/null 2>&1 9>&-
    "$wineserver" -w 9>&-

    # wineboot links Documents, Desktop and the like to the real home folder.
    find "$user_folders" -maxdepth 1 -type l | while read -r link; do
        rm "$link"
        mkdir "$link"
    done
    cp -a "$user_folders" "$clean_profile"
fi

rm -rf "$user_folders"
cp -a "$clean_profile" "$user_folders"

status=0
xvfb-run -a -s "-screen 0 1280x1024x24" "$wine" "$@" 9>&- || status=$?
"$wineserver" -k > /dev/null 2>&1 9>&- || true
exit "$status"
