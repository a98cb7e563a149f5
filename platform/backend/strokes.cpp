// platform/backend/strokes.cpp: key strokes as input events.
// Implemented:  [x] a stroke as KeyDown (with its character) and KeyUp  [x] text as strokes
// Left out:  [ ] layouts but the US one (backend/keys.h)
// Depends on: backend/strokes.h, backend/keys.h
#include "platform/backend/strokes.h"

#include "platform/backend/keys.h"

namespace plat::strokes {

std::vector<InputEvent> key(int virtual_key, bool shift, bool ctrl) {
    InputEvent down;
    down.kind = InputKind::KeyDown;
    down.key = virtual_key;
    down.ch = keys::char_for_stroke(virtual_key, shift, ctrl);
    down.shift = shift;
    down.ctrl = ctrl;
    InputEvent up = down;
    up.kind = InputKind::KeyUp;
    up.ch = 0;
    return {down, up};
}

std::vector<InputEvent> text(std::string_view text) {
    std::vector<InputEvent> out;
    for (char c : text) {
        const uint8_t ch = static_cast<uint8_t>(c);
        if (std::optional<keys::KeyStroke> stroke = keys::stroke_for_char(ch)) {
            for (const InputEvent& event : key(stroke->key, stroke->shift, false)) {
                out.push_back(event);
            }
            continue;
        }
        InputEvent event;
        event.kind = InputKind::KeyDown;
        event.ch = ch;
        out.push_back(event);
    }
    return out;
}

} // namespace plat::strokes
