// platform/backend/keys.h: which key types which character, on a US keyboard layout.
//
// Every backend uses it: the headless one to script key strokes from text (backend/strokes.h),
// the SDL one and the page's to give a key stroke the control character it types, which no
// host's text input carries.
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

// What of that a host's key event carries: a control character (Backspace, Tab, Enter,
// Escape, Ctrl with a letter), else 0.
uint8_t control_char_for_stroke(int key, bool shift, bool ctrl);

// What of it a host's text input brings after the key event: a printable character, 0 for a
// control one and for any with Ctrl held (text input brings nothing then).
uint8_t text_for_stroke(int key, bool shift, bool ctrl);

// Whether text input can bring the character: none below space, nor DEL.
constexpr bool is_printable(uint8_t ch) {
    return ch >= 0x20 && ch != 0x7F;
}

} // namespace plat::keys
