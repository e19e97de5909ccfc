#!/usr/bin/env bash
# Runs Windows programs of ours under Wine on a virtual display (JUCE's hidden
# message window, and with it everything asynchronous, needs one).
#
#   run-under-wine.sh PROGRAM [ARGUMENT...]    one program
#   run-under-wine.sh --each PROGRAM...        several, one after another in one Wine
#                                              session; fails when any of them fails
#
# One session is one virtual display and one Wine server for all the programs: the
# server and its services start once, not once a program. Each program's output is
# headed by its name and followed by its result, and the last lines list every
# program that failed.
#
# The Wine prefix is made once per machine and kept. Its user folders are the
# prefix's own, never links into the real home folder, and every program starts with
# them empty, so a program neither sees what an earlier one saved nor touches the
# user's files.
set -euo pipefail

wine="$(command -v wine64 || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver || echo /usr/lib/wine/wineserver)"
cache="${ZENTREL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zentrel}"
export WINEPREFIX="${ZENTREL_WINE_PREFIX:-$cache/wine-prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="

user_folders="$WINEPREFIX/drive_c/users/$(id -un)"
clean_profile="$WINEPREFIX/zentrel-clean-profile"

fresh_user_folders() {
    rm -rf "$user_folders"
    cp -a "$clean_profile" "$user_folders"
}

# Inside the session (on the virtual display): the programs one after another.
if [ "${1:-}" = "--in-session" ]; then
    shift
    # The server stays up between the programs, and goes when the session ends.
    "$wineserver" -p 9>&-
    failed=()
    for program in "$@"; do
        fresh_user_folders
        echo "=== $(basename "$program")"
        status=0
        "$wine" "$program" 9>&- || status=$?
        if [ "$status" -eq 0 ]; then
            echo "=== $(basename "$program"): passed"
        else
            echo "=== $(basename "$program"): FAILED (exit status $status)"
            failed+=("$(basename "$program")")
        fi
    done
    "$wineserver" -k > /dev/null 2>&1 9>&- || true
    if [ "${#failed[@]}" -gt 0 ]; then
        echo "Failed under Wine: ${failed[*]}"
        exit 1
    fi
    echo "Passed under Wine: $#"
    exit 0
fi

# One run at a time per prefix. Wine's processes do not inherit the lock (9>&-):
# its server may outlive a run by a few seconds.
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9> "$WINEPREFIX.lock"
flock 9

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

display=(xvfb-run -a -s "-screen 0 1280x1024x24")

if [ "${1:-}" = "--each" ]; then
    shift
    status=0
    "${display[@]}" "$0" --in-session "$@" 9>&- || status=$?
    "$wineserver" -k > /dev/null 2>&1 9>&- || true
    exit "$status"
fi

fresh_user_folders
status=0
"${display[@]}" "$wine" "$@" 9>&- || status=$?
"$wineserver" -k > /dev/null 2>&1 9>&- || true
exit "$status"
