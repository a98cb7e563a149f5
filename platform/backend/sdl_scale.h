// platform/backend/sdl_scale.h: the whole-number factor by which the SDL backend enlarges every
// surface on a dense screen. The program sees a screen that many times smaller, so its layout
// and its pixels stay as they are; each of its pixels becomes an N x N block.
#pragma once

#include "platform/backend/scale_factor.h"

#include <string>

namespace plat::sdl {

using plat::kMaxScale;

// What the desktop says about its density. Null or 0: not said.
struct ScaleHints {
    const char* morvane_scale = nullptr;   // MORVANE_SCALE: 1 to 4, overrides the rest
    const char* gdk_scale = nullptr;       // GDK_SCALE: a whole number
    const char* qt_scale_factor = nullptr; // QT_SCALE_FACTOR: a decimal, e.g. 1.5
    double xft_dpi = 0;                    // the Xft.dpi resource
    double display_dpi = 0;                // the display's own, as SDL reports it
};

// The factor from 1 to kMaxScale; 0 with the reason in `error` when MORVANE_SCALE is set but is
// not such a factor. Otherwise the first hint given decides, 96 DPI to a factor of 1, and a
// fraction goes to the nearest whole factor, halves down (never a window too big for the
// screen for a half step).
int choose_scale(const ScaleHints& hints, std::string& error);

// The hints of this process's environment and, for the X11 driver, of the X server's
// resources and SDL's display DPI. Call after SDL's video is up.
ScaleHints desktop_scale_hints();

} // namespace plat::sdl
