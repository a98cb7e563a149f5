#!/bin/sh
# validate_desktop_entry.sh VALIDATOR FILE: desktop-file-validate passes the desktop entry
# without a word. Hints count too: two main categories, for one, list the program twice in menus.
out=$("$1" "$2" 2>&1)
rc=$?
[ -n "$out" ] && printf '%s\n' "$out"
[ "$rc" -eq 0 ] && [ -z "$out" ]
