#!/usr/bin/env bash
# picture-faults.sh WINDOWS_DIR [all|few], under with_wine.sh: morvane.exe beside a BKGND.BMP it
# cannot use shows a message box, as a user started from Explorer would see it (read by
# wine_box.exe, a Windows program of the build's tests): captioned Morvane, with the stop icon,
# naming the file and the reason; its OK ends the program with 0. "few" tries three of the
# cases (the 32-bit build runs the same code).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
windows=$1
which=${2:-all}
picture=$windows/bin/BKGND.BMP
rc=0
tried=0

# Each case: its name, the reason the box gives, and how its BKGND.BMP is made (into $1).
cases=(
    "missing|Not found.|:"
    "empty|Empty (0 bytes).|: >\"\$1\""
    "truncated|Pixel bits cut short.|head -c 2000 \"$picture\" >\"\$1\""
    "a folder|Not a regular file.|mkdir \"\$1\""
    "compressed|A compressed bitmap (only uncompressed ones are drawn).|cp \"$picture\" \"\$1\" && printf '\\001' | dd of=\"\$1\" bs=1 seek=30 conv=notrunc status=none"
    "a PNG renamed|A PNG picture, not a BMP.|cp \"$root/data/morvane-64.png\" \"\$1\""
    "a JPEG renamed|A JPEG picture, not a BMP.|printf '\\377\\330\\377\\340\\000\\020JFIF\\000\\001\\001\\000\\000\\001\\000\\001' >\"\$1\""
    "a text file|A text file, not a BMP.|printf 'version 1\\r\\nBKGND.BMP was here\\r\\n' >\"\$1\""
)
few="missing|a PNG renamed|a text file"

for entry in "${cases[@]}"; do
    IFS='|' read -r name reason make <<<"$entry"
    if [ "$which" = few ] && [[ "|$few|" != *"|$name|"* ]]; then
        continue
    fi
    tried=$((tried + 1))
    folder="$WINEPREFIX/drive_c/users/Public/faults/$name"
    rm -rf "$folder"
    mkdir -p "$folder"
    cp "$windows/bin/morvane.exe" "$folder/"
    bash -c "$make" make "$folder/BKGND.BMP"
    path="C:\\users\\Public\\faults\\$name\\BKGND.BMP"
    seen=$(wine "$windows/tests/wine_box.exe" "C:\\users\\Public\\faults\\$name\\morvane.exe" \
        2>/dev/null | tr -d '\r')
    want_text="Morvane cannot start without its picture: /  / $path / $reason"
    if ! grep -qxF "caption: Morvane" <<<"$seen" || ! grep -qxF "icon: yes" <<<"$seen" ||
        ! grep -qF "text: $want_text /" <<<"$seen" || ! grep -qxF "exit: 0" <<<"$seen"; then
        echo "picture-faults: $name: the box should name $path, say \"$reason\"" \
            "and OK end the program with 0; seen:"
        sed 's/^/    /' <<<"$seen"
        rc=1
    fi
done
[ $rc -ne 0 ] || echo "picture-faults: $tried cases, each a box that says why, OK ends with 0"
exit $rc
