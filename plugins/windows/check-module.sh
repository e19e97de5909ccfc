#!/usr/bin/env bash
# Checks a built Windows VST3 module from outside: it exports the three entry points
# a VST3 host calls, it needs no DLL but Windows' own (the compiler's runtime is
# linked in), and it carries its version for Windows' file properties.
# Usage: check-module.sh <module> <version>
set -euo pipefail

module="$1"
version="$2"
objdump="${OBJDUMP:-x86_64-w64-mingw32-objdump}"

headers="$("$objdump" -p "$module")"
failed=0

for entry in GetPluginFactory InitDll ExitDll; do
    if ! grep -Eq "^[[:space:]]+\[[[:space:]]*[0-9]+\] $entry\$" <<< "$headers"; then
        echo "does not export $entry"
        failed=1
    fi
done

windows_dlls=(advapi32 comctl32 comdlg32 d2d1 dwrite dxgi gdi32 imm32 kernel32 msvcrt ole32 oleaut32
              opengl32 rpcrt4 setupapi shell32 shlwapi user32 uxtheme version winhttp wininet winmm
              ws2_32 wsock32)
while read -r dll; do
    name="$(tr '[:upper:]' '[:lower:]' <<< "$dll")"
    if [[ " ${windows_dlls[*]} " != *" ${name%.dll} "* ]]; then
        echo "needs $dll, which is not one of Windows' own"
        failed=1
    fi
done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<< "$headers")

# The version resource holds its strings in UTF-16.
if ! strings -e l "$module" | grep -qx "$version"; then
    echo "carries no version $version"
    failed=1
fi

if [ "$failed" -eq 0 ]; then
    echo "$module: entry points, Windows DLLs only, version $version"
fi
exit "$failed"
