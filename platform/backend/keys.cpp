// platform/backend/keys.cpp: the US layout's characters and their keys.
// Implemented:  [x] letters, digits and their shifted symbols, punctuation keys, Space,
//                   Backspace, Tab, Enter, Escape; Ctrl with a letter  [x] which of a stroke's
//                   characters its key event carries and which its text input brings
// Left out:  [ ] other layouts, dead keys, the numeric keypad
// Depends on: backend/keys.h, win16/user.h (VK_*)
#include "platform/backend/keys.h"

#include "platform/win16/user.h"

#include <cstring>

namespace plat::keys {

namespace {

struct PunctuationKey {
    int key;
    char plain;
    char shifted;
};

constexpr PunctuationKey kPunctuation[] = {
    {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'},
    {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
    {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},
    {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},
};

// The symbols above the digit keys 0 to 9.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

struct ControlKey {
    int key;
    uint8_t ch;
};

constexpr ControlKey kControls[] = {
    {VK_BACK, 0x08}, {VK_TAB, 0x09}, {VK_RETURN, 0x0D}, {VK_ESCAPE, 0x1B}, {VK_SPACE, ' '},
};

} // namespace

std::optional<KeyStroke> stroke_for_char(uint8_t ch) {
    if (ch >= 'a' && ch <= 'z') {
        return KeyStroke{ch - 'a' + 'A', false};
    }
    if (ch >= 'A' && ch <= 'Z') {
        return KeyStroke{ch, true};
    }
    if (ch >= '0' && ch <= '9') {
        return KeyStroke{ch, false};
    }
    if (ch != 0) {
        if (const char* at = std::strchr(kShiftedDigits, ch)) {
            return KeyStroke{'0' + static_cast<int>(at - kShiftedDigits), true};
        }
    }
    for (const PunctuationKey& p : kPunctuation) {
        if (ch == static_cast<uint8_t>(p.plain) || ch == static_cast<uint8_t>(p.shifted)) {
            return KeyStroke{p.key, ch == static_cast<uint8_t>(p.shifted)};
        }
    }
    for (const ControlKey& c : kControls) {
        if (ch == c.ch) {
            return KeyStroke{c.key, false};
        }
    }
    if (ch == '\n') {
        return KeyStroke{VK_RETURN, false};
    }
    return std::nullopt;
}

uint8_t char_for_stroke(int key, bool shift, bool ctrl) {
    if (key >= 'A' && key <= 'Z') {
        if (ctrl) {
            return static_cast<uint8_t>(key & 0x1F);
        }
        return static_cast<uint8_t>(shift ? key : key - 'A' + 'a');
    }
    for (const ControlKey& c : kControls) {
        if (key == c.key) {
            return c.ch;
        }
    }
    if (ctrl) {
        return 0;
    }
    if (key >= '0' && key <= '9') {
        return static_cast<uint8_t>(shift ? kShiftedDigits[key - '0'] : key);
    }
    for (const PunctuationKey& p : kPunctuation) {
        if (key == p.key) {
            return static_cast<uint8_t>(shift ? p.shifted : p.plain);
        }
    }
    return 0;
}

uint8_t control_char_for_stroke(int key, bool shift, bool ctrl) {
    const uint8_t ch = char_for_stroke(key, shift, ctrl);
    return is_printable(ch) ? 0 : ch;
}

uint8_t text_for_stroke(int key, bool shift, bool ctrl) {
    const uint8_t ch = char_for_stroke(key, shift, ctrl);
    return ctrl || !is_printable(ch) ? 0 : ch;
}

} // namespace plat::keys
