// platform/backend/web_input.cpp: the page's events as the layer's input events.
// Implemented:  [x] pointer events (mouse, touch, pen) as the left button, sent to the surface
//                   under the pointer, and while pressed to the surface pressed on
//               [x] keys as VK codes, with the control character they type; typed
//                   characters in the 8-bit set  [x] a paste: its text on the clipboard, then
//                   Ctrl+V  [x] a changed viewport: the screen chosen anew (web_screen.cpp)
// Left out:  [ ] right and middle buttons, the wheel  [ ] characters the 8-bit set lacks
//               (dropped)
// Depends on: backend/web_backend.h, backend/web_keys.h, backend/keys.h, backend/strokes.h,
//             backend/ansi.h
#include "platform/backend/ansi.h"
#include "platform/backend/keys.h"
#include "platform/backend/strokes.h"
#include "platform/backend/web_backend.h"
#include "platform/backend/web_keys.h"

#include <string_view>

namespace plat::web {

namespace {

std::string_view field_text(const char (&field)[32]) {
    return {field, std::char_traits<char>::length(field)};
}

} // namespace

// One page event at a time, so that input stays in the page's order.
void WebBackend::take_page_events() {
    PageEvent event{};
    while (m_pending.empty() && morvane_page_next_event(&event)) {
        translate(event);
    }
}

void WebBackend::translate(const PageEvent& event) {
    const Point at{event.x, event.y};
    const bool shift = event.shift != 0;
    const bool ctrl = event.ctrl != 0;
    switch (event.kind) {
    case PageEventKind::PointerDown:
        pointer(InputKind::MouseDown, at, shift, ctrl);
        break;
    case PageEventKind::PointerUp:
        pointer(InputKind::MouseUp, at, shift, ctrl);
        break;
    case PageEventKind::PointerMove:
        pointer(InputKind::MouseMove, at, shift, ctrl);
        break;
    case PageEventKind::KeyDown:
    case PageEventKind::KeyUp:
        key(event);
        break;
    case PageEventKind::Char:
        if (std::optional<uint8_t> ch =
                ansi::from_code_point(static_cast<uint32_t>(event.code_point));
            ch && keys::is_printable(*ch)) {
            InputEvent typed;
            typed.kind = InputKind::Char;
            typed.ch = *ch;
            typed.shift = shift;
            typed.ctrl = ctrl;
            m_pending.push_back(typed);
        }
        break;
    case PageEventKind::Paste:
        paste();
        break;
    case PageEventKind::Resize:
        fit_screen();
        break;
    case PageEventKind::None:
        break;
    }
}

// A key stroke carries only the control character it types; a printable one comes after it
// as Char, as the desktop's text input brings it.
void WebBackend::key(const PageEvent& event) {
    const bool down = event.kind == PageEventKind::KeyDown;
    InputEvent stroke;
    stroke.kind = down ? InputKind::KeyDown : InputKind::KeyUp;
    stroke.key = virtual_key(field_text(event.code), field_text(event.key));
    stroke.shift = event.shift != 0;
    stroke.ctrl = event.ctrl != 0;
    if (stroke.key != 0) {
        if (down) {
            stroke.ch = keys::control_char_for_stroke(stroke.key, stroke.shift, stroke.ctrl);
        }
        m_pending.push_back(stroke);
    }
    if (down && event.code_point != 0) {
        PageEvent typed = event;
        typed.kind = PageEventKind::Char;
        translate(typed);
    }
}

void WebBackend::paste() {
    const int32_t length = morvane_page_paste_length();
    std::string utf8(static_cast<size_t>(length) + 1, '\0');
    morvane_page_paste_text(utf8.data(), length + 1);
    utf8.resize(static_cast<size_t>(length));
    m_clipboard = ansi::from_utf8(utf8);
    for (const InputEvent& event : strokes::key('V', false, true)) {
        m_pending.push_back(event);
    }
}

void WebBackend::pointer(InputKind kind, Point screen, bool shift, bool ctrl) {
    const SurfaceId target = m_grab != 0 ? m_grab : m_stack.at(screen);
    if (kind == InputKind::MouseDown) {
        m_grab = target;
    } else if (kind == InputKind::MouseUp) {
        m_grab = 0;
    }
    if (target == 0) {
        return; // on the desktop: nothing there takes it
    }
    const Rect frame = m_stack.find(target)->frame;
    InputEvent event;
    event.kind = kind;
    event.surface = target;
    event.pos = {screen.x - frame.left, screen.y - frame.top};
    event.shift = shift;
    event.ctrl = ctrl;
    m_pending.push_back(event);
}

void WebBackend::click(Point screen) {
    pointer(InputKind::MouseDown, screen, false, false);
    pointer(InputKind::MouseUp, screen, false, false);
}

} // namespace plat::web
