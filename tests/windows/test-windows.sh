#!/usr/bin/env bash
# test-windows.sh BUILD_DIR WINDOWS_DIR [WINDOWS32_DIR]: the Windows builds (64-bit in
# WINDOWS_DIR, 32-bit in WINDOWS32_DIR) against the desktop build in BUILD_DIR (make
# test-windows, part of make test). For each: the programs need no DLL beyond Windows' own and
# carry their manifest and version record; the zip holds the programs, the picture and the
# texts; BKGND.BMP is the desktop's, byte for byte; under Wine, morvane-series.exe prints the
# desktop morvane-series' CSV byte for byte (the x87 at 64 bits), morvane.exe behaves as the
# desktop program (tests/windows/morvane_wine.cpp), starts in any folder (folders.sh), says in a
# box why a picture cannot be used (picture-faults.sh), and the installer installs, upgrades and
# uninstalls it (msi.sh). The 64-bit build's last window picture is left in WINDOWS_DIR/wine.png.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd) || exit 1
shift
passed=0
failed=0
started=$(date +%s)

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
    local windows=$1 exe dlls rc=0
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

# The manifest's settings and the version record's company and copyright, in both programs.
resources() {
    local windows=$1 exe text rc=0
    for exe in "$windows/bin/morvane.exe" "$windows/bin/morvane-series.exe"; do
        for text in '<activeCodePage xmlns="http://schemas.microsoft.com/SMI/2019/WindowsSettings">UTF-8' \
            '<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true' \
            '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">unaware' \
            '<gdiScaling xmlns="http://schemas.microsoft.com/SMI/2017/WindowsSettings">true' \
            '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>'; do
            grep -qaF "$text" "$exe" || { echo "test-windows: $(basename "$exe") lacks $text"; rc=1; }
        done
        for text in CompanyName "the Morvane developers" LegalCopyright \
            "Copyright (c) 2026 the Morvane developers"; do
            strings -e l "$exe" | grep -qxF "$text" ||
                { echo "test-windows: $(basename "$exe")'s version record lacks $text"; rc=1; }
        done
    done
    return $rc
}

# The programs, the picture, and README.txt, the licence and the notices as the repository has
# them, with CRLF line ends for Notepad.
zip_contents() {
    local windows=$1 zip listed unpacked text rc=0
    zip=$(cd "$windows" && ls morvane-windows*.zip)
    listed=$(cd "$windows" && cmake -E tar tf "$zip" | LC_ALL=C sort | tr '\n' ' ')
    local want="BKGND.BMP LICENSE.txt README.txt THIRD-PARTY-NOTICES.txt morvane-series.exe morvane.exe "
    [ "$listed" = "$want" ] || { echo "test-windows: $zip holds: $listed"; return 1; }
    unpacked=$(mktemp -d)
    (cd "$unpacked" && cmake -E tar xf "$windows/$zip")
    for text in LICENSE THIRD-PARTY-NOTICES; do
        if ! sed 's/$/\r/' "$root/$text" | cmp -s - "$unpacked/$text.txt"; then
            echo "test-windows: $zip's $text.txt is not $text with CRLF line ends"
            rc=1
        fi
    done
    if grep -q '@' "$unpacked/README.txt" || ! grep -q $'\r$' "$unpacked/README.txt"; then
        echo "test-windows: $zip's README.txt is not configured with CRLF line ends"
        rc=1
    fi
    rm -rf "$unpacked"
    return $rc
}

# Drawn by make-background built for this machine inside the Windows build: the desktop's bytes.
same_background() {
    cmp "$build/bin/BKGND.BMP" "$1/bin/BKGND.BMP" ||
        { echo "test-windows: BKGND.BMP is not the desktop build's"; return 1; }
}

# same-series runs each program with the coefficient as its one argument.
series_under_wine() {
    local windows=$1 wrapper="$1/morvane-series-wine"
    printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$windows/bin/morvane-series.exe" >"$wrapper"
    chmod +x "$wrapper"
    "$here/with_wine.sh" "$windows" "$root/scripts/same-series" "$build/bin/morvane-series" \
        "$wrapper"
}

for windows in "$@"; do
    windows=$(cd "$windows" && pwd) || exit 1
    bits=$([ "$(cat "$windows/wine-arch")" = win32 ] && echo 32 || echo 64)
    echo "test-windows: the $bits-bit build in $windows"
    step "$bits-bit: only Windows' own DLLs" only_windows_dlls "$windows"
    step "$bits-bit: the manifest and the version record" resources "$windows"
    step "$bits-bit: the zip" zip_contents "$windows"
    step "$bits-bit: the desktop's BKGND.BMP" same_background "$windows"
    step "$bits-bit: morvane-series.exe under Wine" series_under_wine "$windows"
    picture=$([ $bits = 64 ] && echo "$windows/wine.png" || echo "$windows/wine-x86.png")
    step "$bits-bit: morvane.exe under Wine" "$here/with_wine.sh" "$windows" \
        "$build/bin/morvane_wine" "$windows/bin/morvane.exe" "$build/bin/morvane-snapshot" \
        "$picture"
    step "$bits-bit: any folder name, any path to 259 characters" "$here/with_wine.sh" \
        "$windows" "$here/folders.sh" "$build" "$windows"
    step "$bits-bit: a picture it cannot use" "$here/with_wine.sh" "$windows" \
        "$here/picture-faults.sh" "$windows" "$([ $bits = 64 ] && echo all || echo few)"
    step "$bits-bit: the installer" "$here/with_wine.sh" "$windows" "$here/msi.sh" "$build" \
        "$windows" "$([ $bits = 64 ] && echo full || echo short)"
done
echo "test-windows: $passed passed, $failed failed in $(($(date +%s) - started)) s"
[ $failed -eq 0 ]
