#!/usr/bin/env bash
# test-windows.sh BUILD_DIR WINDOWS_DIR: the Windows build in WINDOWS_DIR, against the desktop
# build in BUILD_DIR (make test-windows, part of make test). The programs need no DLL beyond
# Windows' own; the zip holds the three files, the licence and the notices; BKGND.BMP is the
# desktop's, byte for byte; under Wine, morvane-series.exe prints the desktop morvane-series'
# CSV byte for byte, and morvane.exe
# behaves as the desktop program (tests/windows/morvane_wine.cpp). The last window picture is
# left in WINDOWS_DIR/wine.png.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd) || exit 1
windows=$(cd "$2" && pwd) || exit 1
passed=0
failed=0

step() {
    local what=$1
    shift
    "$@"
    local rc=$?
    if [ $rc -eq 0 ] || [ $rc -eq 77 ]; then
        passed=$((passed + 1))
    else
        echo "test-windows: FAILED: $what"
        failed=$((failed + 1))
    fi
}

# KERNEL32, USER32, GDI32, WINMM and msvcrt come with every Windows; nothing else may be needed.
only_windows_dlls() {
    local exe dlls rc=0
    for exe in "$windows/bin/morvane.exe" "$windows/bin/morvane-series.exe"; do
        dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' |
            tr '[:lower:]' '[:upper:]' | grep -Ev '^(KERNEL32|USER32|GDI32|WINMM|MSVCRT)\.DLL$')
        if [ -n "$dlls" ]; then
            echo "test-windows: $(basename "$exe") needs" $dlls
            rc=1
        fi
    done
    return $rc
}

# The programs, the picture, and the licence and notices as the repository has them, with
# CRLF line ends for Notepad.
zip_holds_the_programs_and_texts() {
    local listed unpacked text rc=0
    listed=$(cd "$windows" && cmake -E tar tf morvane-windows.zip | LC_ALL=C sort | tr '\n' ' ')
    local want="BKGND.BMP LICENSE.txt THIRD-PARTY-NOTICES.txt morvane-series.exe morvane.exe "
    [ "$listed" = "$want" ] || { echo "test-windows: morvane-windows.zip holds: $listed"; return 1; }
    unpacked=$(mktemp -d)
    (cd "$unpacked" && cmake -E tar xf "$windows/morvane-windows.zip")
    for text in LICENSE THIRD-PARTY-NOTICES; do
        if ! sed 's/$/\r/' "$root/$text" | cmp -s - "$unpacked/$text.txt"; then
            echo "test-windows: the zip's $text.txt is not $text with CRLF line ends"
            rc=1
        fi
    done
    rm -rf "$unpacked"
    return $rc
}

# Drawn by make-background built for this machine inside the Windows build: the desktop's bytes.
same_background() {
    cmp "$build/bin/BKGND.BMP" "$windows/bin/BKGND.BMP" ||
        { echo "test-windows: BKGND.BMP is not the desktop build's"; return 1; }
}

# same-series runs each program with the coefficient as its one argument.
series_under_wine() {
    local wrapper="$windows/morvane-series-wine"
    printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$windows/bin/morvane-series.exe" >"$wrapper"
    chmod +x "$wrapper"
    "$here/with_wine.sh" "$windows" "$root/scripts/same-series" "$build/bin/morvane-series" \
        "$wrapper"
}

step "only Windows' own DLLs" only_windows_dlls
step "the zip" zip_holds_the_programs_and_texts
step "the desktop's BKGND.BMP" same_background
step "morvane-series.exe under Wine" series_under_wine
step "morvane.exe under Wine" "$here/with_wine.sh" "$windows" "$build/bin/morvane_wine" \
    "$windows/bin/morvane.exe" "$build/bin/morvane-snapshot" "$windows/wine.png"
echo "test-windows: $passed passed, $failed failed"
[ $failed -eq 0 ]
