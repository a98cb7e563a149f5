// platform/gdi/gdi.h: what the rest of the layer (and its tests) asks of the GDI besides the
// interface calls: device contexts over surfaces, colours as pixels, object counts, and call
// recording.
#pragma once

#include "platform/surface.h"
#include "platform/win16/gdi.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat::gdi {

// A device context drawing into `surface`: logical (0, 0) lies at `origin` in surface
// coordinates, and nothing is drawn outside `clip` (surface coordinates, cut to the surface).
// It starts with the platform's default attributes. 0 when no handle is left.
HDC create_dc(std::shared_ptr<Surface> surface, Point origin, Rect clip) noexcept;
// Releases the context; the objects selected in it are deselected, not deleted.
bool delete_dc(HDC hdc) noexcept;
bool set_dc_clip(HDC hdc, Rect clip) noexcept;
// What drawing through the context may have changed since the last call (surface coordinates,
// within its clip; empty when nothing was drawn), and starts again from nothing.
Rect take_drawn(HDC hdc) noexcept;

// What a context's TextOut and DrawText calls draw, told to whoever keeps a model of the text on
// the screen (USER's accessibility model), in the context's logical coordinates. Told once per
// call, also when the clip leaves nothing of it to paint: the call says what is there.
struct TextNote {
    std::string_view text; // as shown: DrawText's '&' prefixes taken out, its line breaks kept
    Rect layout;           // where the call laid it out: DrawText's rectangle, TextOut's cell
    Rect ink;              // the cells of its lines
};
using TextObserver = void (*)(uintptr_t context, const TextNote& note);
// From now on the context's text calls are told to `observer` with `context` (null: to nobody).
bool observe_text(HDC hdc, TextObserver observer, uintptr_t context) noexcept;

// A solid fill of a rectangle in the DC's logical coordinates (half-open), clipped as any
// drawing; the layer's own windows use it where the interface would take a brush.
bool fill_solid(HDC hdc, Rect logical, COLORREF color) noexcept;

// COLORREF is 0x00BBGGRR; surfaces hold 0x00RRGGBB.
constexpr uint32_t to_pixel(COLORREF c) {
    return (static_cast<uint32_t>(GetRValue(c)) << 16) |
           (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

size_t live_dcs() noexcept;
// Pens, fonts and palettes made by Create* and not yet deleted; stock objects do not count.
size_t live_objects() noexcept;

// When recording is on, every drawing call (MoveTo, LineTo, TextOut, SetDIBitsToDevice,
// StretchDIBits, SelectPalette, RealizePalette, SetStretchBltMode, ...) appends one entry.
struct Call {
    std::string name;
    // The call's integer and handle arguments in the API's order (the hdc first, a handle as
    // its value); pointers are left out.
    std::vector<long long> args;
    std::string text; // for text calls: the text drawn
};
void start_recording() noexcept;
std::vector<Call> stop_recording() noexcept;

} // namespace plat::gdi
