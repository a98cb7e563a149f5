// platform/backend/sdl_scale.cpp: choosing the scale factor from the desktop's hints.
// Implemented:  [x] MORVANE_SCALE, GDK_SCALE, QT_SCALE_FACTOR, Xft.dpi, SDL's display DPI
//               [x] Xft.dpi read from the X server's resources through the X library SDL uses
// Left out:  [ ] fractional factors (they would blur)  [ ] a factor per display
// Depends on: backend/sdl_scale.h, backend/scale_factor.h (the rounding), SDL2 (its video driver
// and loader)
#include "platform/backend/sdl_scale.h"

#include "platform/backend/scale_factor.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace plat::sdl {

namespace {

// A decimal number and nothing else, or nullopt-like false.
bool parse_number(const char* text, double& out) {
    if (!text || !*text) {
        return false;
    }
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && std::isfinite(out);
}

using OpenDisplay = void* (*)(const char*);
using ResourceString = char* (*)(void*);
using CloseDisplay = int (*)(void*);

// The server's Xft.dpi resource, 0 when there is none. A short connection of its own: the
// scale is needed before SDL has a window to reach its connection through.
double read_xft_dpi() {
    void* library = SDL_LoadObject("libX11.so.6");
    if (!library) {
        return 0;
    }
    auto open = reinterpret_cast<OpenDisplay>(SDL_LoadFunction(library, "XOpenDisplay"));
    auto resources =
        reinterpret_cast<ResourceString>(SDL_LoadFunction(library, "XResourceManagerString"));
    auto close = reinterpret_cast<CloseDisplay>(SDL_LoadFunction(library, "XCloseDisplay"));
    double dpi = 0;
    void* display = open && resources && close ? open(nullptr) : nullptr;
    if (display) {
        // Lines of "name:\tvalue"; the one we want is "Xft.dpi".
        if (const char* text = resources(display)) {
            for (const char* line = text; line && *line;) {
                const char* next = std::strchr(line, '\n');
                if (std::strncmp(line, "Xft.dpi:", 8) == 0) {
                    dpi = std::strtod(line + 8, nullptr);
                }
                line = next ? next + 1 : nullptr;
            }
        }
        close(display);
    }
    SDL_UnloadObject(library);
    return dpi > 0 && std::isfinite(dpi) ? dpi : 0;
}

} // namespace

int choose_scale(const ScaleHints& hints, std::string& error) {
    if (hints.morvane_scale) {
        const char* s = hints.morvane_scale;
        if (s[0] >= '1' && s[0] <= '0' + kMaxScale && s[1] == '\0') {
            return s[0] - '0';
        }
        error = "MORVANE_SCALE must be 1, 2, 3 or 4";
        return 0;
    }
    double value = 0;
    if (parse_number(hints.gdk_scale, value) && value == std::floor(value)) {
        if (int n = whole_scale_factor(value)) {
            return n;
        }
    }
    if (parse_number(hints.qt_scale_factor, value)) {
        if (int n = whole_scale_factor(value)) {
            return n;
        }
    }
    for (double dpi : {hints.xft_dpi, hints.display_dpi}) {
        if (int n = whole_scale_factor(dpi / 96.0)) {
            return n;
        }
    }
    return 1;
}

ScaleHints desktop_scale_hints() {
    ScaleHints hints;
    hints.morvane_scale = SDL_getenv("MORVANE_SCALE");
    hints.gdk_scale = SDL_getenv("GDK_SCALE");
    hints.qt_scale_factor = SDL_getenv("QT_SCALE_FACTOR");
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!hints.morvane_scale && driver && std::strcmp(driver, "x11") == 0) {
        hints.xft_dpi = read_xft_dpi();
    }
    float diagonal = 0;
    if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0) {
        hints.display_dpi = diagonal;
    }
    return hints;
}

} // namespace plat::sdl
