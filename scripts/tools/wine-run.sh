#!/usr/bin/env bash
# Runs one Windows program under Wine for ctest (its cross-compiling emulator), in a Wine
# prefix of its own: the registry that holds the settings, the named events of the device
# lock and the temporary folder are the test's alone, as its own HOME is on Linux.
#   KORVEL_WINE_TEMPLATE  a prepared prefix, copied for each run
#   KORVEL_WINE_DLLS      folders of the DLLs the programs load, separated by ':'
set -euo pipefail
template=${KORVEL_WINE_TEMPLATE:?prepared Wine prefix}
# ctest gives every test a HOME of its own; a program run by hand gets a fresh folder.
if [ -n "${HOME:-}" ] && [ -d "$HOME" ]; then
    prefix="$HOME/wine"
else
    prefix=$(mktemp -d)/wine
fi
rm -rf "$prefix"
# Hard links: Wine replaces the registry files whole and writes nothing else of the template.
cp -al "$template" "$prefix"
export WINEPREFIX="$prefix"
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
path=""
IFS=: read -r -a folders <<<"${KORVEL_WINE_DLLS:-}"
for folder in "${folders[@]}"; do
    path+="Z:${folder//\//\\};"
done
export WINEPATH="$path"
# Wine keeps the Unix QT_* variables from Windows programs (they would be the Linux
# desktop's) and passes one named WINEQT_... as QT_...: the test's own, the offscreen
# platform above all, go through that way. Qt on Windows writes a program's messages and
# test results to the debugger unless told to write them out, where ctest reads them.
for name in $(compgen -e); do
    case "$name" in QT_*) export "WINE$name=${!name}" ;; esac
done
export WINEQT_FORCE_STDERR_LOGGING=1
status=0
wine "$@" || status=$?
# The prefix's server would linger for a few seconds; the next test starts its own.
wineserver -k 2>/dev/null || true
# Hundreds of tests would keep a prefix each; the next run makes a new one anyway.
rm -rf "$prefix"
exit "$status"
