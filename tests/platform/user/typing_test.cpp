// tests/platform/user/typing_test.cpp: the messages a key stroke makes, and that the headless
// backend types as the desktop does: its strokes make the messages SDL's events make.
#include "platform/backend/sdl_backend.h"
#include "tests/platform/user/user_fixture.h"

#include <SDL.h>

#include <cstring>
#include <functional>
#include <string>
#include <tuple>

namespace morvane::test {
namespace {

using Message = std::tuple<UINT, WPARAM>;

class Typing : public UserTest {
protected:
    // The focused window's keyboard messages from what `type` scripts, in order, through the
    // loop the program runs (GetMessage, TranslateMessage, DispatchMessage).
    std::vector<Message> messages_of(const std::function<void()>& type) {
        HWND w = popup({0, 0, 20, 10});
        SetFocus(w);
        plat::user::dispatch_pending();
        log.clear();
        type();
        hb().advance_by(1000);
        plat::user::run_until(hb().now_us() + 1000);
        std::vector<Message> out;
        for (const Logged& l : log) {
            if (l.hwnd == w &&
                (l.message == WM_KEYDOWN || l.message == WM_CHAR || l.message == WM_KEYUP)) {
                out.emplace_back(l.message, l.wParam);
            }
        }
        DestroyWindow(w);
        return out;
    }
};

TEST_F(Typing, EachStrokeMakesItsCharacterOnce) {
    struct Case {
        const char* name;
        std::function<void(plat::HeadlessBackend&)> type;
        std::vector<Message> messages;
    };
    const Case kCases[] = {
        {"a digit",
         [](plat::HeadlessBackend& b) { b.type_text("0"); },
         {{WM_KEYDOWN, '0'}, {WM_CHAR, '0'}, {WM_KEYUP, '0'}}},
        {"a shifted letter",
         [](plat::HeadlessBackend& b) { b.type_text("Z"); },
         {{WM_KEYDOWN, 'Z'}, {WM_CHAR, 'Z'}, {WM_KEYUP, 'Z'}}},
        {"Backspace",
         [](plat::HeadlessBackend& b) { b.key(VK_BACK); },
         {{WM_KEYDOWN, VK_BACK}, {WM_CHAR, 0x08}, {WM_KEYUP, VK_BACK}}},
        {"Ctrl+V",
         [](plat::HeadlessBackend& b) { b.key('V', false, true); },
         {{WM_KEYDOWN, 'V'}, {WM_CHAR, 0x16}, {WM_KEYUP, 'V'}}},
        {"Ctrl+Space",
         [](plat::HeadlessBackend& b) { b.key(VK_SPACE, false, true); },
         {{WM_KEYDOWN, VK_SPACE}, {WM_KEYUP, VK_SPACE}}},
        {"an arrow",
         [](plat::HeadlessBackend& b) { b.key(VK_LEFT); },
         {{WM_KEYDOWN, VK_LEFT}, {WM_KEYUP, VK_LEFT}}},
        {"a character no key types",
         [](plat::HeadlessBackend& b) { b.type_text("\xE9"); },
         {{WM_CHAR, 0xE9}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(messages_of([&] { c.type(hb()); }), c.messages);
    }
}

// SDL's events for one stroke, in the order its X11 and Wayland drivers send them: the key
// pressed, the text it types (none with Ctrl), the key released.
std::vector<SDL_Event> sdl_stroke(SDL_Keycode sym, const char* text = "", Uint16 mod = 0) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.state = SDL_PRESSED;
    down.key.keysym.sym = sym;
    down.key.keysym.mod = mod;
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    std::vector<SDL_Event> out{down};
    if (*text) {
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        std::strncpy(typed.text.text, text, sizeof typed.text.text - 1);
        out.push_back(typed);
    }
    out.push_back(up);
    return out;
}

// The SDL backend's own translation of SDL's events. A modifier key's own stroke is left out:
// the headless backend gives modifiers only as flags of the other events.
std::vector<plat::InputEvent> translated_by_sdl(const std::vector<SDL_Event>& events) {
    EXPECT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    for (SDL_Event e : events) {
        EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    std::vector<plat::InputEvent> out;
    {
        plat::sdl::SdlBackend sdl(1);
        plat::InputEvent ev;
        while (sdl.wait_input(0, ev)) {
            if (ev.key != VK_SHIFT && ev.key != VK_CONTROL) {
                out.push_back(ev);
            }
        }
    } // its end quits SDL
    return out;
}

// What tells one stroke's events from another's, readably (SDL's pushed events leave its own
// modifier state, which its text input reads, as it was).
std::vector<std::string> strokes_of(const std::vector<plat::InputEvent>& events) {
    std::vector<std::string> out;
    for (const plat::InputEvent& e : events) {
        const char* kind = e.kind == plat::InputKind::KeyDown ? "down"
                           : e.kind == plat::InputKind::KeyUp ? "up"
                           : e.kind == plat::InputKind::Char  ? "char"
                                                              : "other";
        out.push_back(std::string(kind) + " key " + std::to_string(e.key) + " ch " +
                      std::to_string(e.ch));
    }
    return out;
}

TEST_F(Typing, HeadlessStrokesAreSdlsAndMakeTheSameMessages) {
    std::vector<SDL_Event> sdl_events;
    for (const auto& stroke :
         {sdl_stroke(SDLK_0, "0"), sdl_stroke(SDLK_PERIOD, "."), sdl_stroke(SDLK_5, "5"),
          sdl_stroke(SDLK_LSHIFT, "", KMOD_LSHIFT), sdl_stroke(SDLK_z, "Z", KMOD_LSHIFT),
          sdl_stroke(SDLK_BACKSPACE), sdl_stroke(SDLK_LEFT), sdl_stroke(SDLK_RETURN),
          sdl_stroke(SDLK_LCTRL, "", KMOD_LCTRL), sdl_stroke(SDLK_a, "", KMOD_LCTRL)}) {
        sdl_events.insert(sdl_events.end(), stroke.begin(), stroke.end());
    }
    const std::vector<plat::InputEvent> from_sdl = translated_by_sdl(sdl_events);
    auto type = [](plat::HeadlessBackend& b) {
        b.type_text("0.5Z\b");
        b.key(VK_LEFT);
        b.key(VK_RETURN);
        b.key('A', false, true);
    };
    plat::HeadlessBackend typist;
    type(typist);
    std::vector<plat::InputEvent> headless;
    for (plat::InputEvent ev; typist.wait_input(typist.now_us(), ev);) {
        headless.push_back(ev);
    }
    EXPECT_EQ(strokes_of(headless), strokes_of(from_sdl));

    const std::vector<Message> sdl_messages = messages_of([&] {
        for (const plat::InputEvent& ev : from_sdl) {
            hb().push(ev);
        }
    });
    const std::vector<Message> headless_messages = messages_of([&] { type(hb()); });
    EXPECT_EQ(headless_messages.size(), 3u * 8 - 1) << "a character from all but the arrow";
    EXPECT_EQ(headless_messages, sdl_messages);
}

} // namespace
} // namespace morvane::test
