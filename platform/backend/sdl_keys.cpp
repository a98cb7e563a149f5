// platform/backend/sdl_keys.cpp: the keys the layer knows, as a table from SDL's codes.
// Implemented:  [x] letters, digits, the keypad's digits and number keys, the punctuation of
//                   numbers, editing and arrow keys, Shift and Ctrl
// Left out:  [ ] function keys, the other punctuation keys (no control asks for them)
// Depends on: SDL2's key codes, win16/user.h (VK_*)
#include "platform/backend/sdl_keys.h"

#include "platform/win16/user.h"

namespace plat::sdl {

namespace {

struct KeyPair {
    SDL_Keycode sym;
    int key;
};

constexpr KeyPair kKeys[] = {
    {SDLK_KP_0, VK_NUMPAD0},    {SDLK_KP_PERIOD, VK_DECIMAL}, {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PLUS, VK_ADD},     {SDLK_PERIOD, VK_OEM_PERIOD}, {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_EQUALS, VK_OEM_PLUS}, {SDLK_PLUS, VK_OEM_PLUS},     {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_BACKSPACE, VK_BACK},  {SDLK_TAB, VK_TAB},           {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE},     {SDLK_SPACE, VK_SPACE},
    {SDLK_END, VK_END},         {SDLK_HOME, VK_HOME},         {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},           {SDLK_RIGHT, VK_RIGHT},       {SDLK_DOWN, VK_DOWN},
    {SDLK_DELETE, VK_DELETE},   {SDLK_LSHIFT, VK_SHIFT},      {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},   {SDLK_RCTRL, VK_CONTROL},
};

} // namespace

int virtual_key(SDL_Keycode sym) {
    // The ranges: SDL's codes for letters and digits are their ASCII lower case.
    if (sym >= SDLK_a && sym <= SDLK_z) {
        return 'A' + (sym - SDLK_a);
    }
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        return '0' + (sym - SDLK_0);
    }
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
        return VK_NUMPAD0 + 1 + (sym - SDLK_KP_1);
    }
    for (const KeyPair& k : kKeys) {
        if (k.sym == sym) {
            return k.key;
        }
    }
    return 0;
}

} // namespace plat::sdl
