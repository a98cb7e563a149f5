// tools/steps/step_screen.h: what steps act on: the screen the program runs on, given input as
// a person gives it. morvane-snapshot's is the headless screen (tools/morvane-snapshot/
// headless_screen.h), the page's link's the browser's (web/page_screen.h).
#pragma once

#include "platform/backend/backend.h"

#include <cstdint>
#include <string>
#include <string_view>

class StepScreen {
public:
    virtual ~StepScreen() = default;

    // Input, as the host would bring it: a click at a screen point, a key stroke, text in the
    // interface's 8-bit set (a stroke a character).
    virtual void Click(plat::Point screen) = 0;
    virtual void Key(int virtual_key, bool shift, bool ctrl) = 0;
    virtual void TypeText(std::string_view text) = 0;

    // What not every screen can do: false, with `why`, where this one cannot.
    // `us` of the screen's clock pass (0: input given, nothing more to wait for).
    virtual bool PassTime(uint64_t us, std::string& why) = 0;
    // The host uncovers the surface, which must then be painted again.
    virtual bool Expose(plat::SurfaceId id, std::string& why) = 0;
    // The main window (its surface `id`) as last presented, or the whole screen, as a PNG file.
    virtual bool SaveMainWindow(plat::SurfaceId id, const std::string& file, std::string& why) = 0;
    virtual bool SaveScreen(const std::string& file, std::string& why) = 0;
};
