// platform/backend/sdl_keys.h: SDL's key codes as the layer's virtual keys.
#pragma once

#include <SDL_keycode.h>

namespace plat::sdl {

// The virtual key (VK_*, 'A'..'Z', '0'..'9') of an SDL key; 0 for a key the layer ignores.
int virtual_key(SDL_Keycode sym);

} // namespace plat::sdl
