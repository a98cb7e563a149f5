#!/bin/sh
# Runs a command in a D-Bus session of its own with the accessibility bus up and accessibility
# on, as a screen reader's session has it; exit code 77 (skipped) when the session bus, the
# accessibility bus or Debian's pyatspi is missing.
set -u
launcher=/usr/libexec/at-spi-bus-launcher
for tool in dbus-run-session dbus-send; do
    if ! command -v $tool >/dev/null 2>&1; then
        echo "skipped: $tool is not installed (Debian: dbus)"
        exit 77
    fi
done
if [ ! -x $launcher ]; then
    echo "skipped: $launcher is not installed (Debian: at-spi2-core)"
    exit 77
fi
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "skipped: /usr/bin/python3 has no pyatspi (Debian: python3-pyatspi)"
    exit 77
fi
if [ "${WITH_ATSPI_INSIDE:-}" != 1 ]; then
    WITH_ATSPI_INSIDE=1 exec dbus-run-session -- sh "$0" "$@" 2>&1
fi
$launcher --launch-immediately --a11y=1 --screen-reader=1 &
bus=$!
# Up once the launcher holds its name (asked of the bus itself, which starts nothing).
i=0
until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'; do
    i=$((i + 1))
    if [ $i -ge 100 ]; then
        echo "the accessibility bus did not start"
        kill $bus 2>/dev/null
        exit 1
    fi
    sleep 0.1
done
"$@"
rc=$?
kill $bus 2>/dev/null
wait $bus 2>/dev/null
exit $rc
