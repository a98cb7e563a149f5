#!/bin/sh
# same-snapshots.sh SNAPSHOT-A SNAPSHOT-B OUTPUT-DIR: the two morvane-snapshot programs (the
# desktop build's, and an ARM build's under emulation) write the same picture of the finished
# curve, byte for byte and so pixel for pixel, for 0.5 and three coefficients where double
# precision would depart from the extended series. Both pictures stay in OUTPUT-DIR.
set -eu
a=$1
b=$2
out=$3
mkdir -p "$out"
for s in 0.5 .395041 .737379 .787774; do
    "$a" type:$s click:plot wait:6100 shot:"$out/$s.expected.png"
    "$b" type:$s click:plot wait:6100 shot:"$out/$s.actual.png"
    if ! cmp -s "$out/$s.expected.png" "$out/$s.actual.png"; then
        echo "same-snapshots: the pictures for $s differ: $out/$s.actual.png" >&2
        exit 1
    fi
done
echo "same-snapshots: 4 coefficients, the same picture"
