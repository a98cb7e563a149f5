// platform/backend/keys.h: which key types which character, on a US keyboard layout.
//
// Both backends use it: the headless one to script key strokes from text, the SDL one to give
// a key stroke the control character it types (text input never carries those).
#pragma once

#include <cstdint>
#include <optional>

namespace plat::keys {

struct KeyStroke {
    int key = 0; // a virtual key (VK_*, 'A'..'Z', '0'..'9')
    bool shift = false;
};

// The key (and shift state) that types the character; none for a character with no key.
std::optional<KeyStroke> stroke_for_char(uint8_t ch);

// The character a key stroke types, 0 for none. Ctrl with a letter types its control code.
uint8_t char_for_stroke(int key, bool shift, bool ctrl);

} // namespace plat::keys
