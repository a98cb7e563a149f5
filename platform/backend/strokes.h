// platform/backend/strokes.h: the input events a person's key strokes make, for a backend that
// types on the user's behalf: the headless one's scripts, the page's link (web/link.cpp).
#pragma once

#include "platform/backend/backend.h"

#include <string_view>
#include <vector>

namespace plat::strokes {

// KeyDown, with the character the stroke types (if any), then KeyUp.
std::vector<InputEvent> key(int virtual_key, bool shift = false, bool ctrl = false);

// One stroke per character, with the key that types it on a US layout; a character no key
// types comes as a KeyDown that carries the character alone.
std::vector<InputEvent> text(std::string_view text);

} // namespace plat::strokes
