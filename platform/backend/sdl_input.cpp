// platform/backend/sdl_input.cpp: SDL's events as the layer's input events.
// Implemented:  [x] left button, motion, keys as VK codes  [x] typed text in the 8-bit set
//               [x] mouse positions divided by the backend's scale
//               [x] Expose and Close
// Left out:  [ ] right and middle buttons, wheel  [ ] IME composition
// Depends on: backend/sdl_backend.h, backend/sdl_keys.h, backend/ansi.h, backend/keys.h
#include "platform/backend/ansi.h"
#include "platform/backend/keys.h"
#include "platform/backend/sdl_backend.h"
#include "platform/backend/sdl_keys.h"

namespace plat::sdl {

void SdlBackend::push_mouse(InputKind kind, uint32_t window_id, int x, int y) {
    SurfaceId surface = surface_of(window_id);
    if (surface == 0) {
        return;
    }
    InputEvent ev;
    ev.kind = kind;
    ev.surface = surface;
    ev.pos = {to_layer(x), to_layer(y)};
    SDL_Keymod mod = SDL_GetModState();
    ev.shift = (mod & KMOD_SHIFT) != 0;
    ev.ctrl = (mod & KMOD_CTRL) != 0;
    m_pending.push_back(ev);
}

void SdlBackend::translate_key(const SDL_KeyboardEvent& e) {
    int key = virtual_key(e.keysym.sym);
    if (key == 0) {
        return;
    }
    InputEvent ev;
    ev.kind = e.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
    ev.key = key;
    ev.shift = (e.keysym.mod & KMOD_SHIFT) != 0;
    ev.ctrl = (e.keysym.mod & KMOD_CTRL) != 0;
    // Printable characters arrive as text input (SDL_TEXTINPUT, after the SDL_KEYDOWN); a key
    // stroke carries only control codes.
    if (e.type == SDL_KEYDOWN) {
        ev.ch = keys::control_char_for_stroke(key, ev.shift, ev.ctrl);
    }
    m_pending.push_back(ev);
}

void SdlBackend::translate_text(const char* utf8) {
    const SDL_Keymod mod = SDL_GetModState();
    for (char c : ansi::from_utf8(utf8)) {
        if (!keys::is_printable(static_cast<uint8_t>(c))) {
            continue;
        }
        InputEvent ev;
        ev.kind = InputKind::Char;
        ev.ch = static_cast<uint8_t>(c);
        ev.shift = (mod & KMOD_SHIFT) != 0; // as during the key that typed it
        ev.ctrl = (mod & KMOD_CTRL) != 0;
        m_pending.push_back(ev);
    }
}

void SdlBackend::translate_window_event(const SDL_WindowEvent& e) {
    SurfaceId surface = surface_of(e.windowID);
    if (surface == 0) {
        return;
    }
    InputEvent ev;
    ev.surface = surface;
    switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        ev.kind = InputKind::Expose;
        m_pending.push_back(ev);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        ev.kind = InputKind::Close;
        m_pending.push_back(ev);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        m_focus_lost = true;
        break;
    default:
        break;
    }
}

void SdlBackend::translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
        push_mouse(InputKind::MouseMove, e.motion.windowID, e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
            push_mouse(e.type == SDL_MOUSEBUTTONDOWN ? InputKind::MouseDown : InputKind::MouseUp,
                       e.button.windowID, e.button.x, e.button.y);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        translate_key(e.key);
        break;
    case SDL_TEXTINPUT:
        translate_text(e.text.text);
        break;
    case SDL_WINDOWEVENT:
        translate_window_event(e.window);
        break;
    default:
        break; // SDL_QUIT follows the last window's close request, which we have passed on
    }
}

} // namespace plat::sdl
