# morvane_atspi.py: what a screen reader sees of the running program over AT-SPI, and what it
# can do with it, through pyatspi (Debian's /usr/bin/python3 has it).
#
#   morvane_atspi.py tree|plot|range|close PID
#
# tree:  the application of process PID, its frame "Morvane" and what it holds: the two
#        instruction lines as labels, the text field named from the first, the push buttons
#        "Plot" (the default) and "Close", the graph; with their extents inside the frame's.
# plot:  sets the field to 0.5 through its editable text and does Plot's "click".
# range: sets the field to 2 and clicks Plot: the alert "Range Error" appears with its text
#        and an OK button, whose "click" closes it; the focus is back on Plot (the click gave
#        it Plot, and the program leaves it there); the field takes it back when asked.
# close: does Close's "click".
# Each check prints a line; the exit code is the number that failed (at most 100).
import sys
import time

import pyatspi
from gi.repository import GLib

PATIENCE_S = 8  # only for a broken run to end

failures = 0
events = []


def check(ok, what):
    global failures
    print(("ok: " if ok else "FAILED: ") + what)
    if not ok:
        failures += 1
    return ok


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def eventually(condition):
    end = time.monotonic() + PATIENCE_S
    while True:
        pump()
        try:
            result = condition()
        except Exception:
            result = None
        if result or time.monotonic() > end:
            return result
        time.sleep(0.05)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def frames(app, role):
    return [w for w in app if w is not None and w.getRole() == role]


def children(obj, role):
    return [c for c in obj if c.getRole() == role]


def states(obj):
    return obj.getState()


def extents(obj):
    e = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e.x, e.y, e.width, e.height)


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return w > 0 and h > 0 and x >= ox and y >= oy and x + w <= ox + ow and y + h <= oy + oh


def text_of(obj):
    t = obj.queryText()
    return t.getText(0, -1)


def main_frame(pid):
    app = eventually(lambda: application(pid))
    if not check(app is not None, "the program is an application on the accessibility bus"):
        return None, None
    frame = eventually(lambda: [f for f in frames(app, pyatspi.ROLE_FRAME) if f.name == "Morvane"])
    check(bool(frame), 'its frame is "Morvane"')
    return app, frame[0] if frame else None


def field_and_buttons(frame):
    field = children(frame, pyatspi.ROLE_TEXT)
    buttons = {b.name: b for b in children(frame, pyatspi.ROLE_PUSH_BUTTON)}
    return field[0] if field else None, buttons


def tree(pid):
    app, frame = main_frame(pid)
    if not frame:
        return
    labels = children(frame, pyatspi.ROLE_LABEL)
    check(len(labels) == 2, "the frame holds the two instruction lines as labels")
    check(len(labels) == 2 and labels[0].name.startswith("Type the selection coefficient")
          and text_of(labels[0]) == labels[0].name, "the first says what to type, as its text")
    field, buttons = field_and_buttons(frame)
    check(field is not None and len(labels) > 0 and field.name == labels[0].name,
          "a text field, named from the first line")
    check(field is not None and states(field).contains(pyatspi.STATE_FOCUSED)
          and states(field).contains(pyatspi.STATE_EDITABLE), "it has the focus and is editable")
    check(sorted(buttons) == ["Close", "Plot"], 'push buttons "Plot" and "Close"')
    plot, close = buttons.get("Plot"), buttons.get("Close")
    check(plot is not None and states(plot).contains(pyatspi.STATE_IS_DEFAULT)
          and close is not None and not states(close).contains(pyatspi.STATE_IS_DEFAULT),
          "Plot is the default button, Close is not")
    check(plot is not None and plot.queryAction().getName(0) == "click", 'Plot offers "click"')
    graph = children(frame, pyatspi.ROLE_IMAGE)
    check(len(graph) == 1, "and the graph, as an image")
    outer = extents(frame)
    check(outer[2] == 622 and outer[3] == 321, "the frame's extents are the window's, on screen")
    check(all(inside(extents(o), outer) for o in labels + graph + list(buttons.values())
              + ([field] if field else [])), "every object lies inside the frame")


def plot(pid):
    app, frame = main_frame(pid)
    if not frame:
        return
    field, buttons = field_and_buttons(frame)
    if not check(field is not None and "Plot" in buttons, "the field and Plot are there"):
        return
    field.queryEditableText().setTextContents("0.5")
    check(eventually(lambda: text_of(field) == "0.5"), "the field's text becomes 0.5")
    check(buttons["Plot"].queryAction().doAction(0), 'Plot does "click"')


def on_event(event):
    events.append((event.type, event.source.getRoleName() if event.source else ""))


def alert_round(app, press_plot, focus_after, what_after):
    """Plot pressed with the field at 2: the Range Error alert, then OK's click closes it and
    the focus goes to `focus_after`."""
    del events[:]
    press_plot()
    alert = eventually(lambda: frames(app, pyatspi.ROLE_ALERT))
    if not check(bool(alert), "an alert appears"):
        return
    alert = alert[0]
    check(alert.name == "Range Error", 'named "Range Error"')
    check("between 0.00 and 1.00" in alert.description, "with its text as description")
    check(eventually(lambda: ("window:create", "alert") in events), "a window:create event came")
    ok = children(alert, pyatspi.ROLE_PUSH_BUTTON)
    if not check(len(ok) == 1 and ok[0].name == "OK", "it holds an OK push button"):
        return
    check(eventually(lambda: states(alert).contains(pyatspi.STATE_ACTIVE)
                     and states(alert).contains(pyatspi.STATE_FOCUSED)), "the alert has the focus")
    check(not states(focus_after).contains(pyatspi.STATE_ENABLED),
          "the main window's objects are not enabled meanwhile")
    del events[:]
    ok[0].queryAction().doAction(0)
    check(eventually(lambda: not frames(app, pyatspi.ROLE_ALERT)), "OK's click closes it")
    check(eventually(lambda: states(focus_after).contains(pyatspi.STATE_FOCUSED)), what_after)
    check(eventually(lambda: ("object:state-changed:focused", focus_after.getRoleName())
                     in events), "a focus event came for it")


def range_error(pid):
    app, frame = main_frame(pid)
    if not frame:
        return
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused",
                                           "window:create", "object:text-changed:insert")
    field, buttons = field_and_buttons(frame)
    if not check(field is not None and "Plot" in buttons, "the field and Plot are there"):
        return
    field.queryEditableText().setTextContents("2")
    check(eventually(lambda: text_of(field) == "2"), "the field's text becomes 2")
    check(eventually(lambda: ("object:text-changed:insert", "text") in events),
          "a text-changed event came for it")
    # A click on Plot gives it the focus, as a mouse's does: it has it back after the alert.
    plot = buttons["Plot"]
    alert_round(app, lambda: plot.queryAction().doAction(0), plot,
                "the focus is back on Plot, which the click gave it")
    # The tool puts the focus back in the field, for the next value.
    del events[:]
    check(field.queryComponent().grabFocus(), "the field takes the focus when asked")
    check(eventually(lambda: states(field).contains(pyatspi.STATE_FOCUSED)),
          "the focus is back in the text field")
    check(eventually(lambda: ("object:state-changed:focused", "text") in events),
          "a focus event came for it")


def close(pid):
    app, frame = main_frame(pid)
    if not frame:
        return
    buttons = field_and_buttons(frame)[1]
    check("Close" in buttons and buttons["Close"].queryAction().doAction(0), 'Close does "click"')


def main():
    steps = {"tree": tree, "plot": plot, "range": range_error, "close": close}
    if len(sys.argv) != 3 or sys.argv[1] not in steps:
        print("usage: morvane_atspi.py tree|plot|range|close PID", file=sys.stderr)
        return 2
    steps[sys.argv[1]](int(sys.argv[2]))
    return min(failures, 100)


sys.exit(main())
