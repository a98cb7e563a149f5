// platform/backend/keys.h: which key types which character, on a US keyboard layout.
//
// Both backends use it: the headless one to script key strokes from text, the SDL one to give
// a key stroke the control character it types (text input never carries those).
#pragma once

#include <cstdint>
#include <optional>

namespace plat::keys {

// Virtual keys of the punctuation used in numbers, and the others of the US layout.
constexpr int kOemSemicolon = 0xBA;
constexpr int kOemPlus = 0xBB;
constexpr int kOemComma = 0xBC;
constexpr int kOemMinus = 0xBD;
constexpr int kOemPeriod = 0xBE;
constexpr int kOemSlash = 0xBF;
constexpr int kOemBacktick = 0xC0;
constexpr int kOemOpenBracket = 0xDB;
constexpr int kOemBackslash = 0xDC;
constexpr int kOemCloseBracket = 0xDD;
constexpr int kOemQuote = 0xDE;

struct KeyStroke {
    int key = 0;
    bool shift = false;
};

// The key (and shift state) that types the character; none for a character with no key.
std::optional<KeyStroke> stroke_for_char(uint8_t ch);

// The character a key stroke types, 0 for none. Ctrl with a letter types its control code.
uint8_t char_for_stroke(int key, bool shift, bool ctrl);

} // namespace plat::keys
