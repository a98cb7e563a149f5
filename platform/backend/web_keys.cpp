// platform/backend/web_keys.cpp: the keys the layer knows, as tables from the browser's names.
// Implemented:  [x] letters, digits, the keypad's digits and number keys, the punctuation keys,
//                   editing and arrow keys, Shift, Ctrl (and the Mac's Command, which does
//                   Ctrl's work there)  [x] keys known only by what they type (US layout)
// Left out:  [ ] function keys, Alt (no control asks for them)
// Depends on: backend/web_keys.h, backend/keys.h, win16/user.h (VK_*)
#include "platform/backend/web_keys.h"

#include "platform/backend/keys.h"
#include "platform/win16/user.h"

#include <optional>

namespace plat::web {

namespace {

struct NamedKey {
    std::string_view name;
    int key;
};

// KeyboardEvent.code: the key's place on the keyboard, whatever the layout.
constexpr NamedKey kCodes[] = {
    {"NumpadDecimal", VK_DECIMAL}, {"NumpadSubtract", VK_SUBTRACT}, {"NumpadAdd", VK_ADD},
    {"NumpadEnter", VK_RETURN},    {"Period", VK_OEM_PERIOD},       {"Minus", VK_OEM_MINUS},
    {"Equal", VK_OEM_PLUS},        {"Comma", VK_OEM_COMMA},         {"Semicolon", VK_OEM_1},
    {"Slash", VK_OEM_2},           {"Backquote", VK_OEM_3},         {"BracketLeft", VK_OEM_4},
    {"Backslash", VK_OEM_5},       {"BracketRight", VK_OEM_6},      {"Quote", VK_OEM_7},
    {"ShiftLeft", VK_SHIFT},       {"ShiftRight", VK_SHIFT},        {"ControlLeft", VK_CONTROL},
    {"ControlRight", VK_CONTROL},  {"MetaLeft", VK_CONTROL},        {"MetaRight", VK_CONTROL},
};

// KeyboardEvent.key of the keys that type nothing, the same as their code where there is one.
constexpr NamedKey kNames[] = {
    {"Backspace", VK_BACK},   {"Tab", VK_TAB},        {"Enter", VK_RETURN},   {"Escape", VK_ESCAPE},
    {"End", VK_END},          {"Home", VK_HOME},      {"ArrowLeft", VK_LEFT}, {"ArrowUp", VK_UP},
    {"ArrowRight", VK_RIGHT}, {"ArrowDown", VK_DOWN}, {"Delete", VK_DELETE},  {"Shift", VK_SHIFT},
    {"Control", VK_CONTROL},  {"Meta", VK_CONTROL},
};

int lookup(std::string_view name, const NamedKey* first, const NamedKey* last) {
    for (const NamedKey* k = first; k != last; ++k) {
        if (k->name == name) {
            return k->key;
        }
    }
    return 0;
}

// "KeyA".."KeyZ", "Digit0".."Digit9", "Numpad0".."Numpad9", and the rest from the table.
int key_of_code(std::string_view code) {
    auto ends_in = [&](std::string_view prefix, char low, char high) {
        return code.size() == prefix.size() + 1 && code.starts_with(prefix) && code.back() >= low &&
               code.back() <= high;
    };
    if (ends_in("Key", 'A', 'Z')) {
        return code.back();
    }
    if (ends_in("Digit", '0', '9')) {
        return code.back();
    }
    if (ends_in("Numpad", '0', '9')) {
        return VK_NUMPAD0 + (code.back() - '0');
    }
    if (code == "Space") {
        return VK_SPACE;
    }
    if (int key = lookup(code, std::begin(kCodes), std::end(kCodes))) {
        return key;
    }
    return lookup(code, std::begin(kNames), std::end(kNames));
}

} // namespace

int virtual_key(std::string_view code, std::string_view key) {
    if (int by_code = key_of_code(code)) {
        return by_code;
    }
    if (int by_name = lookup(key, std::begin(kNames), std::end(kNames))) {
        return by_name;
    }
    // A plain character: the key that types it on a US layout.
    if (key.size() == 1) {
        if (std::optional<keys::KeyStroke> stroke =
                keys::stroke_for_char(static_cast<uint8_t>(key[0]))) {
            return stroke->key;
        }
    }
    return 0;
}

} // namespace plat::web
