// platform/backend/web_keys.h: the browser's keys as the layer's virtual keys.
#pragma once

#include <string_view>

namespace plat::web {

// The virtual key (VK_*, 'A'..'Z', '0'..'9') of a KeyboardEvent: by its code (the key's place,
// as a Windows key code is), else by its key (on-screen keyboards give no code); 0 for a key
// the layer ignores.
int virtual_key(std::string_view code, std::string_view key);

} // namespace plat::web
