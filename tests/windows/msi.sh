#!/usr/bin/env bash
# msi.sh BUILD_DIR WINDOWS_DIR [full|short], under with_wine.sh: the build's installer, as a
# school's IT deploys it. `msiexec /i /qn` installs the files into Program Files\Morvane, the
# Start-menu shortcut and the entry in Apps and Features (name, version, publisher); "full" then
# plots 0.5 with the installed morvane.exe (tests/windows/morvane_wine.cpp) and installs a newer
# package built from the same source (its version's last part one higher), which replaces the
# first. `msiexec /x /qn` leaves nothing behind: no file, no shortcut, no registry entry.
#
# Wine 8's msi puts a per-machine package's Start-menu shortcuts into the user's profile, not
# into ProgramData (a gap of Wine's), so the shortcut is looked for in both.
set -uo pipefail
build=$1
windows=$2
mode=${3:-full}
# shellcheck source=/dev/null
. "$windows/msi-settings.sh"
drive=$WINEPREFIX/drive_c
installed="$drive/Program Files/Morvane"
menus=("$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
    "$drive/users/${USER:-$(id -un)}/AppData/Roaming/Microsoft/Windows/Start Menu/Programs")
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The 64-bit package writes the registry's 64-bit view, which Debian's 32-bit reg.exe reads so.
view=()
[ "$(cat "$windows/wine-arch")" = win32 ] || view=(/reg:64)
files=(morvane.exe morvane-series.exe BKGND.BMP README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt)
rc=0

fail() {
    echo "msi: $*"
    rc=1
}

# The entries in Apps and Features named as the package, one "name|version|publisher" a line.
entries() {
    wine reg query "$uninstall" /s "${view[@]}" 2>/dev/null | tr -d '\r' |
        awk -v name="$msi_product" '
        /^HKEY_/ { if (n == name) print n "|" v "|" p; n = v = p = "" }
        $1 == "DisplayName" { sub(/^ *DisplayName +REG_SZ +/, ""); n = $0 }
        $1 == "DisplayVersion" { v = $3 }
        $1 == "Publisher" { sub(/^ *Publisher +REG_SZ +/, ""); p = $0 }
        END { if (n == name) print n "|" v "|" p }'
}

shortcut() {
    local menu
    for menu in "${menus[@]}"; do
        [ -f "$menu/$msi_product.lnk" ] && return 0
    done
    return 1
}

installs() {
    local msi=$1 version=$2 file
    wine msiexec /i "$msi" /qn >/dev/null 2>&1 || fail "msiexec /i $(basename "$msi") /qn failed"
    for file in "${files[@]}"; do
        cmp -s "$windows/bin/$file" "$installed/$file" || fail "$file is not installed as built"
    done
    shortcut || fail "no Start-menu shortcut $msi_product.lnk"
    local want="$msi_product|$version|the Morvane developers"
    [ "$(entries)" = "$want" ] || fail "Apps and Features lists \"$(entries)\", not \"$want\""
}

started=$(date +%s%N)
installs "$msi_file" "$msi_version"
if [ "$mode" = full ]; then
    "$build/bin/morvane_wine" "$installed/morvane.exe" "$build/bin/morvane-snapshot" ||
        fail "the installed morvane.exe does not plot as the desktop program"
    # The next version: its own product code, the same upgrade code.
    next=${msi_version%.*}.$((${msi_version##*.} + 1))
    next_msi=$(dirname "$msi_file")/morvane-next.msi
    (cd "$wixl_folder" && wixl "${wixl_arguments[@]}" --define=Version="$next" \
        --define=ProductCode="$(cat /proc/sys/kernel/random/uuid)" -o "$next_msi" \
        "$wixl_source") || fail "wixl cannot build version $next"
    installs "$next_msi" "$next"
    msi_file=$next_msi
fi
wine msiexec /x "$msi_file" /qn >/dev/null 2>&1 || fail "msiexec /x /qn failed"
[ ! -e "$installed" ] || fail "Program Files\\Morvane is left: $(ls "$installed" | tr '\n' ' ')"
! shortcut || fail "the shortcut is left"
[ -z "$(entries)" ] || fail "Apps and Features still lists $(entries)"
wine reg query "HKLM\\Software\\$msi_product" "${view[@]}" >/dev/null 2>&1 &&
    fail "HKLM\\Software\\$msi_product is left"
[ "$mode" != full ] || rm -f "$next_msi"
done_what=$([ "$mode" = full ] && echo "plotted, replaced, ")
[ $rc -ne 0 ] || echo "msi: installed, ${done_what}uninstalled without a trace in" \
    "$((($(date +%s%N) - started) / 1000000)) ms"
exit $rc
