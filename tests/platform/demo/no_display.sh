#!/bin/sh
# A program on the SDL2 backend with no display: one line on stderr, a nonzero exit code. The
# line begins with the program's own name, not another's.
set -u
name=$(basename "$1")
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR \
    -u MORVANE_BACKEND "$1" 2>&1 >/dev/null)
rc=$?
lines=$(printf '%s\n' "$err" | wc -l)
echo "exit code $rc, stderr: $err"
[ "$rc" -ne 0 ] && [ "$lines" -eq 1 ] && case "$err" in "$name: cannot open a window: "*) exit 0 ;; esac
exit 1
