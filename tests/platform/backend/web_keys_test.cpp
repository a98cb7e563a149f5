// The browser backend's keys: the browser's key names as virtual keys, and a page's key events
// as the strokes and characters the layer takes.
#include "platform/backend/web_keys.h"
#include "platform/win16/user.h"

#include "tests/platform/backend/fake_page.h"

#include <gtest/gtest.h>

namespace {

using morvane::test::describe;
using morvane::test::fake_page;
using morvane::test::key_event;
using plat::InputEvent;
using plat::InputKind;
using plat::web::PageEventKind;

struct KeyCase {
    const char* code; // KeyboardEvent.code
    const char* key;  // KeyboardEvent.key
    int want;
};

// Each row of the backend's tables and each family of names, as a browser gives them.
const KeyCase kKeys[] = {
    {"KeyA", "a", 'A'},
    {"KeyZ", "Z", 'Z'},
    {"Digit0", "0", '0'},
    {"Digit9", "(", '9'},
    {"Numpad0", "0", VK_NUMPAD0},
    {"Numpad7", "Home", VK_NUMPAD0 + 7},
    {"NumpadDecimal", ".", VK_DECIMAL},
    {"NumpadSubtract", "-", VK_SUBTRACT},
    {"NumpadAdd", "+", VK_ADD},
    {"NumpadEnter", "Enter", VK_RETURN},
    {"Period", ".", VK_OEM_PERIOD},
    {"Minus", "-", VK_OEM_MINUS},
    {"Equal", "=", VK_OEM_PLUS},
    {"Comma", ",", VK_OEM_COMMA},
    {"Semicolon", ";", VK_OEM_1},
    {"Slash", "/", VK_OEM_2},
    {"Backquote", "`", VK_OEM_3},
    {"BracketLeft", "[", VK_OEM_4},
    {"Backslash", "\\", VK_OEM_5},
    {"BracketRight", "]", VK_OEM_6},
    {"Quote", "'", VK_OEM_7},
    {"ShiftLeft", "Shift", VK_SHIFT},
    {"ShiftRight", "Shift", VK_SHIFT},
    {"ControlLeft", "Control", VK_CONTROL},
    {"ControlRight", "Control", VK_CONTROL},
    {"MetaLeft", "Meta", VK_CONTROL}, // the Mac's Command does Ctrl's work
    {"MetaRight", "Meta", VK_CONTROL},
    {"Space", " ", VK_SPACE},
    {"Backspace", "Backspace", VK_BACK},
    {"Tab", "Tab", VK_TAB},
    {"Enter", "Enter", VK_RETURN},
    {"Escape", "Escape", VK_ESCAPE},
    {"End", "End", VK_END},
    {"Home", "Home", VK_HOME},
    {"ArrowLeft", "ArrowLeft", VK_LEFT},
    {"ArrowUp", "ArrowUp", VK_UP},
    {"ArrowRight", "ArrowRight", VK_RIGHT},
    {"ArrowDown", "ArrowDown", VK_DOWN},
    {"Delete", "Delete", VK_DELETE},
    // The place wins over what the layout types there (an AZERTY keyboard's A key).
    {"KeyQ", "a", 'Q'},
    {"Semicolon", "m", VK_OEM_1},
    // On-screen keyboards give no code: the key, or the US key that types the character.
    {"", "Backspace", VK_BACK},
    {"", "Enter", VK_RETURN},
    {"", "Shift", VK_SHIFT},
    {"", "Control", VK_CONTROL},
    {"", "Meta", VK_CONTROL},
    {"", "ArrowDown", VK_DOWN},
    {"", "a", 'A'},
    {"", "A", 'A'},
    {"", "7", '7'},
    {"", "&", '7'},
    {"", ".", VK_OEM_PERIOD},
    {"", "?", VK_OEM_2},
    {"", " ", VK_SPACE},
    // Keys the layer ignores.
    {"F1", "F1", 0},
    {"AltLeft", "Alt", 0},
    {"Keya", "", 0},
    {"KeyAB", "", 0},
    {"Digit", "", 0},
    {"Numpad10", "", 0},
    {"", "\xC3\xA9", 0}, // é: no key of the US layout types it
    {"", "Dead", 0},
    {"", "", 0},
};

TEST(WebKeys, CodesAndKeysAsVirtualKeys) {
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(std::string("code '") + c.code + "', key '" + c.key + "'");
        EXPECT_EQ(plat::web::virtual_key(c.code, c.key), c.want);
    }
}

InputEvent stroke(InputKind kind, int key, uint8_t ch = 0, bool shift = false, bool ctrl = false) {
    InputEvent event;
    event.kind = kind;
    event.key = key;
    event.ch = ch;
    event.shift = shift;
    event.ctrl = ctrl;
    return event;
}

// A character carries the modifiers held with it, as a stroke does.
InputEvent typed(uint8_t ch, bool shift = false) {
    InputEvent event;
    event.kind = InputKind::Char;
    event.ch = ch;
    event.shift = shift;
    return event;
}

struct StrokeCase {
    const char* name;
    plat::web::PageEvent event;
    bool shift, ctrl;
    std::vector<InputEvent> want;
};

// A key event is its stroke with the control character it types; what it types that prints
// comes after it as a character, as the desktop's text input brings it.
TEST(WebKeys, KeyEventsAsStrokesAndCharacters) {
    const auto down = PageEventKind::KeyDown;
    const auto up = PageEventKind::KeyUp;
    const StrokeCase cases[] = {
        {"a letter",
         key_event(down, "KeyA", "a", 'a'),
         false,
         false,
         {stroke(InputKind::KeyDown, 'A'), typed('a')}},
        {"a capital",
         key_event(down, "KeyA", "A", 'A'),
         true,
         false,
         {stroke(InputKind::KeyDown, 'A', 0, true), typed('A', true)}},
        {"a released key types nothing",
         key_event(up, "KeyA", "a"),
         false,
         false,
         {stroke(InputKind::KeyUp, 'A')}},
        {"Ctrl+A types its control code",
         key_event(down, "KeyA", "a"),
         false,
         true,
         {stroke(InputKind::KeyDown, 'A', 0x01, false, true)}},
        {"Backspace",
         key_event(down, "Backspace", "Backspace"),
         false,
         false,
         {stroke(InputKind::KeyDown, VK_BACK, 0x08)}},
        {"Tab",
         key_event(down, "Tab", "Tab"),
         false,
         false,
         {stroke(InputKind::KeyDown, VK_TAB, 0x09)}},
        {"Enter",
         key_event(down, "Enter", "Enter"),
         false,
         false,
         {stroke(InputKind::KeyDown, VK_RETURN, 0x0D)}},
        {"Escape",
         key_event(down, "Escape", "Escape"),
         false,
         false,
         {stroke(InputKind::KeyDown, VK_ESCAPE, 0x1B)}},
        {"Space prints",
         key_event(down, "Space", " ", ' '),
         false,
         false,
         {stroke(InputKind::KeyDown, VK_SPACE), typed(' ')}},
        {"Delete types nothing",
         key_event(down, "Delete", "Delete"),
         false,
         false,
         {stroke(InputKind::KeyDown, VK_DELETE)}},
        {"the euro sign on a digit key",
         key_event(down, "Digit4", "\xE2\x82\xAC", 0x20AC),
         false,
         false,
         {stroke(InputKind::KeyDown, '4'), typed(0x80)}},
        {"an unknown key still types",
         key_event(down, "IntlBackslash", "\xC3\xA9", 0xE9),
         false,
         false,
         {typed(0xE9)}},
        {"a character the set lacks",
         key_event(down, "KeyQ", "\xE4\xB8\xAD", 0x4E2D),
         false,
         false,
         {stroke(InputKind::KeyDown, 'Q')}},
        {"a key the layer ignores", key_event(down, "F5", "F5"), false, false, {}},
    };
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = morvane::test::open_page({8, 4});
        plat::web::PageEvent event = c.event;
        event.shift = c.shift;
        event.ctrl = c.ctrl;
        fake_page().events.push_back(event);
        EXPECT_EQ(describe(morvane::test::take_input(*page)), describe(c.want));
    }
}

// What an on-screen keyboard types arrives as characters alone.
TEST(WebKeys, TypedCharactersInTheEightBitSet) {
    const struct {
        int32_t code_point;
        std::vector<InputEvent> want;
    } cases[] = {
        {'0', {typed('0')}},
        {0xE9, {typed(0xE9)}},
        {0x20AC, {typed(0x80)}},
        {0x2014, {typed(0x97)}},
        {0x4E2D, {}},
        {0x1F600, {}},
        {0x1F, {}},
        /* control */ {0x7F, {}},
        /* DEL */ {0x0D, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code_point);
        auto page = morvane::test::open_page({8, 4});
        fake_page().events.push_back(morvane::test::char_event(c.code_point));
        EXPECT_EQ(describe(morvane::test::take_input(*page)), describe(c.want));
    }
}

} // namespace
