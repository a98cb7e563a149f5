// platform/backend/strokes.h: the input events a person's key strokes make, for a backend that
// types on the user's behalf: the headless one's scripts, the page's link (web/link.cpp).
//
// They come as the desktop's and the page's keyboards bring them (sdl_input.cpp,
// web_input.cpp): KeyDown, carrying only a control character (Backspace, Tab, Enter, Escape,
// Ctrl with a letter); then the printable character the stroke types, if any, as a Char of its
// own, the way text input brings it (SDL_KEYDOWN, SDL_TEXTINPUT, SDL_KEYUP; the page's keydown
// and its text); then KeyUp. So a WM_CHAR comes from TranslateMessage for a control character
// only, and from the Char for any other: never twice for one stroke.
#pragma once

#include "platform/backend/backend.h"

#include <string_view>
#include <vector>

namespace plat::strokes {

// KeyDown, the Char the stroke types (none with Ctrl), KeyUp.
std::vector<InputEvent> key(int virtual_key, bool shift = false, bool ctrl = false);

// One stroke per character, with the key that types it on a US layout. A character no key types
// comes as a Char alone, as an input method brings it; a control character no key types is no
// stroke at all (no text input brings one).
std::vector<InputEvent> text(std::string_view text);

} // namespace plat::strokes
