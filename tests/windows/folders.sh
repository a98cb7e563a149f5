#!/usr/bin/env bash
# folders.sh BUILD_DIR WINDOWS_DIR, under with_wine.sh: morvane.exe finds its picture and draws
# it (tests/windows/wine_start.cpp) in folders named in Polish, Russian and Chinese, as students'
# profile folders are, and at paths of 255 and 259 characters, the longest Windows gives a
# program without long paths; morvane-series.exe writes its CSV in each of the three folders,
# the desktop's bytes. The 64-bit build is tried in the three folders once more with its
# manifest's code page struck out (activeCodePage renamed, same length), as on a Windows older
# than 10 1903: there the wide calls of platform/win32/wide_path.cpp carry the paths.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$1
windows=$2
drive=$WINEPREFIX/drive_c
names=("Łukasz" "Класс 5" "生物")
rc=0

# place FOLDER EXE...: the programs and the picture in C:\FOLDER.
place() {
    local folder=$1
    shift
    rm -rf "${drive:?}/$folder"
    mkdir -p "$drive/$folder"
    cp "$@" "$windows/bin/BKGND.BMP" "$drive/$folder/"
}

exes=()
for name in "${names[@]}"; do
    place "users/Public/$name" "$windows/bin/morvane.exe" "$windows/bin/morvane-series.exe"
    exes+=("C:\\users\\Public\\$name\\morvane.exe")
done
# C:\ (3), the folder, \morvane.exe (12).
for length in 255 259; do
    folder=$(printf "Morvane %0$((length - 15 - 8))d" 0)
    place "$folder" "$windows/bin/morvane.exe"
    exes+=("C:\\$folder\\morvane.exe")
done
if [ "$(cat "$windows/wine-arch")" = win64 ]; then
    for name in "${names[@]}"; do
        place "users/Public/$name (code page)" /dev/null
        rm "$drive/users/Public/$name (code page)/null"
        perl -0777 -pe 's/activeCodePage/activeCodePagX/g' "$windows/bin/morvane.exe" \
            >"$drive/users/Public/$name (code page)/morvane.exe"
        exes+=("C:\\users\\Public\\$name (code page)\\morvane.exe")
    done
fi
"$build/bin/wine_start" "$build/bin/morvane-snapshot" "$root/data" "${exes[@]}" || rc=1

for name in "${names[@]}"; do
    wine cmd /c "cd /d C:\\users\\Public\\$name && morvane-series.exe 0.5 > series.csv" \
        >/dev/null 2>&1
    if ! cmp -s "$drive/users/Public/$name/series.csv" <("$build/bin/morvane-series" 0.5); then
        echo "folders: morvane-series.exe in C:\\users\\Public\\$name wrote no or another CSV"
        rc=1
    fi
done
[ $rc -ne 0 ] || echo "folders: ${#exes[@]} starts, ${#names[@]} series, all as on the desktop"
exit $rc
