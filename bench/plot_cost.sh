#!/bin/sh
# What one Plot costs in CPU: the program (BUILD/bin/morvane on the SDL2 backend) and the X
# server, on a private 1024 x 768 Xvfb. Exit code 77: skipped (no Xvfb, or plot_cost not built).
#
#   bench/plot_cost.sh [BUILD [RUNS]]
set -u
build=${1:-build}
here=$(dirname "$0")
if [ ! -x "$build/bench/plot_cost" ]; then
    echo "skipped: $build/bench/plot_cost is not built (no X11 development files)"
    exit 77
fi
XVFB_SCREEN=1024x768x24 exec sh "$here/../tests/platform/demo/with_xvfb.sh" \
    "$build/bench/plot_cost" "$build/bin/morvane" "${2:-3}"
