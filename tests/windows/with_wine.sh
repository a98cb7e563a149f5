#!/bin/sh
# with_wine.sh WINDOWS_DIR COMMAND [ARGS...]: runs COMMAND with Wine set up for the Windows build
# in WINDOWS_DIR, on a private Xvfb of 1024 x 768 (tests/platform/demo/with_xvfb.sh): Wine's
# prefix is WINDOWS_DIR/wineprefix, made on first use (its time is printed), and Wine is quiet.
# The prefix is of the build's architecture (WINDOWS_DIR/wine-arch): a 64-bit Windows for the
# 64-bit build, a 32-bit one for the 32-bit build, which needs wine32 (scripts/install-wine32).
# Every Wine process ends before the X server does. Exit code: COMMAND's (77: skipped).
set -u
here=$(cd "$(dirname "$0")" && pwd)
windows=$(cd "$1" && pwd) || exit 1
shift
export WINEPREFIX="$windows/wineprefix"
export WINEARCH
WINEARCH=$(cat "$windows/wine-arch" 2>/dev/null || echo win64)
export WINEDEBUG=-all
# No .NET or HTML engine: nothing the programs use, and Wine would offer to download them. No
# menu builder either, which would write desktop entries into the user's home.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

if ! command -v wine >/dev/null 2>&1; then
    echo "skipped: Wine is not installed"
    exit 77
fi
wine32=/usr/lib/wine/wine # Debian's, from wine32:i386
if [ "$WINEARCH" = win32 ] && [ ! -x "$wine32" ]; then
    echo "skipped: wine32 is not installed (scripts/install-wine32 says why)"
    exit 77
fi
# A 64-bit prefix made before wine32 came has an empty 32-bit half, and Debian's wine, which
# then starts every program through the 32-bit loader, finds no kernel32.dll in it: made anew.
if [ -f "$WINEPREFIX/system.reg" ] && [ "$WINEARCH" = win64 ] && [ -x "$wine32" ] &&
    [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
    echo "with_wine: $WINEPREFIX was made without wine32: made anew"
    rm -rf "$WINEPREFIX"
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    started=$(date +%s%N)
    # Without a display: a new prefix opens no window.
    env -u DISPLAY wineboot --init >/dev/null 2>&1
    wineserver -w
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "with_wine: wineboot made no prefix in $WINEPREFIX"
        exit 1
    fi
    echo "with_wine: Wine prefix made in $WINEPREFIX in $((($(date +%s%N) - started) / 1000000)) ms"
fi

XVFB_SCREEN=1024x768x24 sh "$here/../platform/demo/with_xvfb.sh" sh -c '"$@"; rc=$?; wineserver -k 2>/dev/null; wineserver -w; exit $rc' with_wine "$@"
