// platform/backend/accessible_actions.cpp: an assistive tool's requests as input events.
// Implemented:  [x] a click at an object's centre  [x] a text field's text set, inserted into
//                   and deleted from with key strokes: Ctrl+A, Home, Right, Shift+Right,
//                   Delete and the characters' own keys
// Left out:  [ ] positions as words or lines (the edit box has one line)  [ ] other actions
// Depends on: backend/accessible_actions.h, backend/strokes.h
#include "platform/backend/accessible_actions.h"

#include "platform/backend/strokes.h"
#include "platform/win16/user.h"

#include <algorithm>

namespace plat::accessible {

namespace {

void append(std::vector<InputEvent>& out, const std::vector<InputEvent>& more) {
    out.insert(out.end(), more.begin(), more.end());
}

InputEvent mouse(InputKind kind, const AccessibleObject& object) {
    InputEvent e;
    e.kind = kind;
    e.surface = object.surface;
    e.pos = {object.bounds.left + object.bounds.width() / 2,
             object.bounds.top + object.bounds.height() / 2};
    return e;
}

// The field with the focus and its caret at `at` (the selection gone).
std::vector<InputEvent> caret_to(const AccessibleObject& field, size_t at) {
    std::vector<InputEvent> out;
    if (!field.focused) {
        out = press(field);
    }
    append(out, strokes::key(VK_HOME));
    for (size_t i = 0; i < std::min(at, field.value.size()); ++i) {
        append(out, strokes::key(VK_RIGHT));
    }
    return out;
}

} // namespace

std::vector<InputEvent> press(const AccessibleObject& object) {
    return {mouse(InputKind::MouseDown, object), mouse(InputKind::MouseUp, object)};
}

std::vector<InputEvent> set_text(const AccessibleObject& field, std::string_view text) {
    std::vector<InputEvent> out;
    if (!field.focused) {
        out = press(field);
    }
    append(out, strokes::key('A', false, true));
    append(out, text.empty() ? strokes::key(VK_DELETE) : strokes::text(text));
    return out;
}

std::vector<InputEvent> insert_text(const AccessibleObject& field, size_t at,
                                    std::string_view text) {
    std::vector<InputEvent> out = caret_to(field, at);
    append(out, strokes::text(text));
    return out;
}

std::vector<InputEvent> delete_text(const AccessibleObject& field, size_t begin, size_t end) {
    end = std::min(end, field.value.size());
    if (begin >= end) {
        return {};
    }
    std::vector<InputEvent> out = caret_to(field, begin);
    for (size_t i = begin; i < end; ++i) {
        append(out, strokes::key(VK_RIGHT, true));
    }
    append(out, strokes::key(VK_DELETE));
    return out;
}

} // namespace plat::accessible
