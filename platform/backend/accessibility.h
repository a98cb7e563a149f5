// platform/backend/accessibility.h: a capability of a host that publishes the layer's
// accessibility model to assistive technology (the page's DOM mirror, a desktop's AT-SPI
// bridge; the headless backend records it for tests).
//
// The model is plain data. USER keeps it from what it knows of each window (class, style,
// text, rectangle, visibility, enabled state, focus), what the layer's controls say of
// themselves, and the text the GDI saw drawn into a window (user/accessible.h says how). It is
// a list of objects, each top-level window followed by what it holds, parents before their
// children, in reading and Tab order:
//     Window       a top-level window of the program; name: its title
//     AlertDialog  a message box; name: its caption, description: its text; its OK button
//     TextField    an edit box; value, caret and selection; name: a host's, or the text drawn
//                  nearest above or to its left
//     PushButton   a button; name: its text; is_default for BS_DEFPUSHBUTTON
//     StaticText   a line of text a window drew (DrawText, TextOut), or a text static control
//     Graphic      a static rectangle or frame (a drawn area: the program's graph panel); name
//                  and description only as a host gives them (user/accessible.h)
// Only what shows is in it: a hidden window and all it holds are not. Texts are in the
// interface's 8-bit character set (backend/ansi.h converts them).
//
// Changes are reported in one call per present, coalesced: what changed since the last call,
// with the whole model as it is now; nothing is reported while nothing changed.
#pragma once

#include "platform/backend/backend.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace plat {

enum class AccessibleRole : uint8_t {
    Window,
    AlertDialog,
    TextField,
    PushButton,
    StaticText,
    Graphic,
};

// An object's id stays the same while it shows and is never given to another object: a
// window's is twice its handle (handles are never handed out twice), a drawn text's is odd.
using AccessibleId = uint64_t;

struct AccessibleObject {
    AccessibleId id = 0;
    AccessibleId parent = 0; // 0: a top-level window
    AccessibleRole role = AccessibleRole::Window;
    std::string name;
    std::string description;
    // A text field's text, caret and selection [selection_begin, selection_end), in
    // characters (one byte each).
    std::string value;
    size_t caret = 0;
    size_t selection_begin = 0;
    size_t selection_end = 0;
    // The surface of the top-level window the object is in, and where it is: in that surface's
    // client coordinates (as input events give points), and on the screen as the layer sees it.
    SurfaceId surface = 0;
    Rect bounds;
    Rect screen_bounds;
    bool focused = false;
    bool focusable = false;
    bool enabled = false; // it and its windows take input (not behind a message box)
    bool is_default = false;
    friend bool operator==(const AccessibleObject&, const AccessibleObject&) = default;
};

struct AccessibleTree {
    std::vector<AccessibleObject> objects;

    // Null when no object has the id (or it is 0).
    const AccessibleObject* find(AccessibleId id) const;
    // The object with the keyboard focus; null when none has it.
    const AccessibleObject* focused() const;
    friend bool operator==(const AccessibleTree&, const AccessibleTree&) = default;
};

enum class AccessibleChange : uint8_t {
    Shown,       // new in the model: created, shown, or its window shown
    Hidden,      // gone from it: destroyed, hidden, no longer drawn (the id is no longer there)
    Focus,       // the focus moved to the object (id 0: to nothing)
    Name,        // its name changed
    Description, // its description changed
    Value,       // a text field's text changed
    Selection,   // a text field's caret or selection moved
    State,       // focusable, enabled or default changed
    Bounds,      // it moved or changed size
};

struct AccessibleEvent {
    AccessibleChange change = AccessibleChange::Shown;
    AccessibleId id = 0;
    friend bool operator==(AccessibleEvent, AccessibleEvent) = default;
};

// What changed from `before` to `after`, in the order AccessibilitySink is told it.
std::vector<AccessibleEvent> accessible_changes(const AccessibleTree& before,
                                                const AccessibleTree& after);

class AccessibilitySink {
public:
    // What changed since the last call (every object Shown at the first), in this order:
    // Hidden, Shown, then each object's other changes in the model's order, then Focus. The
    // host keeps what it needs of `now` and answers its assistive tools from that until the
    // next call; it calls nothing of the layer from here.
    virtual void accessibility_changed(const AccessibleTree& now,
                                       std::span<const AccessibleEvent> changes) = 0;

protected:
    ~AccessibilitySink() = default; // the backend owns it
};

} // namespace plat
