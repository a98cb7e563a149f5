// platform/backend/strokes.cpp: key strokes as input events.
// Implemented:  [x] a stroke as KeyDown (with its control character), Char (its printable one)
//                   and KeyUp, in the desktop's and the page's order  [x] text as strokes
// Left out:  [ ] layouts but the US one (backend/keys.h)  [ ] separate strokes of Shift and Ctrl
//               (the modifiers go with each event, as GetKeyState reads them)
// Depends on: backend/strokes.h, backend/keys.h
#include "platform/backend/strokes.h"

#include "platform/backend/keys.h"

namespace plat::strokes {

std::vector<InputEvent> key(int virtual_key, bool shift, bool ctrl) {
    const InputEvent down{.kind = InputKind::KeyDown,
                          .key = virtual_key,
                          .ch = keys::control_char_for_stroke(virtual_key, shift, ctrl),
                          .shift = shift,
                          .ctrl = ctrl};
    std::vector<InputEvent> out{down};
    if (const uint8_t ch = keys::text_for_stroke(virtual_key, shift, ctrl)) {
        out.push_back({.kind = InputKind::Char, .ch = ch, .shift = shift, .ctrl = ctrl});
    }
    out.push_back({.kind = InputKind::KeyUp, .key = virtual_key, .shift = shift, .ctrl = ctrl});
    return out;
}

std::vector<InputEvent> text(std::string_view text) {
    std::vector<InputEvent> out;
    for (char c : text) {
        const uint8_t ch = static_cast<uint8_t>(c);
        if (std::optional<keys::KeyStroke> stroke = keys::stroke_for_char(ch)) {
            for (const InputEvent& event : key(stroke->key, stroke->shift, false)) {
                out.push_back(event);
            }
        } else if (keys::is_printable(ch)) {
            out.push_back({.kind = InputKind::Char, .ch = ch});
        }
    }
    return out;
}

} // namespace plat::strokes
