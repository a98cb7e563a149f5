// platform/backend/window_manager.h: a capability of the desktop's backends (SDL; the headless
// backend records it for tests): what a window manager keeps of a window besides its place.
// A page has its own icon and keeps the keyboard to itself.
#pragma once

#include "platform/backend/backend.h"

namespace plat {

class WindowManager {
public:
    // The picture the desktop shows for the window: 0xAARRGGBB pixels, copied.
    virtual void set_icon(SurfaceId id, PixelsView argb) = 0;
    // Gives the surface the host's keyboard focus, with or without a window manager.
    virtual void focus_surface(SurfaceId id) = 0;

protected:
    ~WindowManager() = default; // the backend owns it
};

} // namespace plat
