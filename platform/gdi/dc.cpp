// platform/gdi/dc.cpp: device contexts over surfaces, their attributes, and MulDiv.
// Implemented:  [x] create_dc/delete_dc/set_dc_clip/lookup_dc/live_dcs/take_drawn/observe_text
//               [x] the platform's defaults (stock black pen, stock system font, stock default
//               palette, opaque white background, black text, MM_TEXT, BLACKONWHITE)
//               [x] SetBkMode, SetBkColor, SetTextColor, SetMapMode, SetStretchBltMode  [x] MulDiv
// Left out (reported, failure value):  [ ] mapping modes other than MM_TEXT
// Depends on: gdi/gdi_internal.h, diag.h
#include "platform/diag.h"
#include "platform/gdi/gdi_internal.h"

#include <cstdint>
#include <utility>

namespace plat::gdi {

namespace {

// Undoes one of the counts that create_dc adds to a pen, font or palette. A handle its table no
// longer resolves is skipped, so deleting a DC does not depend on its objects still being there.
template <class Rec>
void release(HandleTable<Rec>& table, Handle handle) {
    if (Rec* rec = table.lookup(handle)) {
        --rec->selected;
    }
}

} // namespace

DcRec* lookup_dc(HDC hdc) {
    return dcs().lookup(from_api(hdc));
}

// The DC shares ownership of the surface, so the pixels live at least as long as its record.
// Without a surface no DC is made and the result is null.
HDC create_dc(std::shared_ptr<Surface> surface, Point origin, Rect clip) noexcept {
    if (!surface) {
        return nullptr;
    }
    DcRec dc;
    dc.origin = origin;
    // Cut to the surface while `surface` still holds it; the move below empties the pointer, so
    // this has to come first.
    dc.clip = clip.intersect(Rect{0, 0, surface->width(), surface->height()});
    dc.surface = std::move(surface);
    dc.pen = from_api(GetStockObject(BLACK_PEN));
    dc.font = from_api(GetStockObject(SYSTEM_FONT));
    dc.palette = from_api(GetStockObject(DEFAULT_PALETTE));
    // The DC counts as one user of each stock object it starts with; delete_dc takes these counts
    // back.
    ++pens().lookup(dc.pen)->selected;
    ++fonts().lookup(dc.font)->selected;
    ++palettes().lookup(dc.palette)->selected;
    return to_api<HDC>(dcs().add(std::move(dc)));
}

bool delete_dc(HDC hdc) noexcept {
    DcRec* dc = lookup_dc(hdc);
    if (!dc) {
        return false;
    }
    // The counts are dropped before the record is removed, since `dc` points into the table and
    // its handles are needed here.
    release(pens(), dc->pen);
    release(fonts(), dc->font);
    release(palettes(), dc->palette);
    return dcs().remove(from_api(hdc));
}

// The new clip replaces the old one instead of narrowing it, so a later call can widen it again.
// It is in surface coordinates, without the origin: on a 640x480 surface {-10, 0, 700, 100}
// becomes {0, 0, 640, 100}.
bool set_dc_clip(HDC hdc, Rect clip) noexcept {
    DcRec* dc = lookup_dc(hdc);
    if (!dc) {
        return false;
    }
    dc->clip = clip.intersect(Rect{0, 0, dc->surface->width(), dc->surface->height()});
    return true;
}

// Reading also resets: a second call with no drawing between gets an empty rectangle, the same
// answer as for an unknown handle.
Rect take_drawn(HDC hdc) noexcept {
    DcRec* dc = lookup_dc(hdc);
    return dc ? std::exchange(dc->drawn, Rect{}) : Rect{};
}

// A DC has one observer, so a new one replaces the last, together with its context value.
bool observe_text(HDC hdc, TextObserver observer, uintptr_t context) noexcept {
    DcRec* dc = lookup_dc(hdc);
    if (!dc) {
        return false;
    }
    dc->text_observer = observer;
    dc->text_context = context;
    return true;
}

size_t live_dcs() noexcept {
    return dcs().live_count();
}

} // namespace plat::gdi

using namespace plat;
using namespace plat::gdi;

int SetBkMode(HDC hdc, int mode) noexcept {
    // Recorded before the handle and mode are checked, so refused calls appear in the recording
    // too.
    if (recording()) {
        record("SetBkMode", {handle_value(hdc), mode});
    }
    DcRec* dc = lookup_dc(hdc);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) {
        return 0;
    }
    int previous = dc->bk_mode;
    dc->bk_mode = mode;
    return previous;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) noexcept {
    if (recording()) {
        record("SetBkColor", {handle_value(hdc), static_cast<long long>(color)});
    }
    DcRec* dc = lookup_dc(hdc);
    if (!dc) {
        return CLR_INVALID;
    }
    COLORREF previous = dc->bk_color;
    // Only the three colour bytes are kept; the next call returns this masked value, not the one
    // passed in.
    dc->bk_color = color & 0x00FFFFFF;
    return previous;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) noexcept {
    if (recording()) {
        record("SetTextColor", {handle_value(hdc), static_cast<long long>(color)});
    }
    DcRec* dc = lookup_dc(hdc);
    if (!dc) {
        return CLR_INVALID;
    }
    COLORREF previous = dc->text_color;
    dc->text_color = color & 0x00FFFFFF;
    return previous;
}

int SetMapMode(HDC hdc, int mode) noexcept {
    if (recording()) {
        record("SetMapMode", {handle_value(hdc), mode});
    }
    DcRec* dc = lookup_dc(hdc);
    if (!dc) {
        return 0;
    }
    // A refused mode leaves the DC's mode as it was.
    if (mode != MM_TEXT) {
        unsupported("SetMapMode: mode %d", mode);
        return 0;
    }
    int previous = dc->map_mode;
    dc->map_mode = mode;
    return previous;
}

int SetStretchBltMode(HDC hdc, int mode) noexcept {
    if (recording()) {
        record("SetStretchBltMode", {handle_value(hdc), mode});
    }
    DcRec* dc = lookup_dc(hdc);
    // The accepted modes are consecutive numbers, so the two ends suffice as a check.
    if (!dc || mode < BLACKONWHITE || mode > COLORONCOLOR) {
        return 0;
    }
    int previous = dc->stretch_mode;
    dc->stretch_mode = mode;
    return previous;
}

// Multiplies in 64 bits, where the product of two ints always fits, then divides magnitudes and
// puts the sign back. So 5 * 1 / 2 gives (5 + 1) / 2 = 3, and -5 * 1 / 2 gives -3. A result of -1
// can be a real quotient as well as a failure.
int MulDiv(int number, int numerator, int denominator) noexcept {
    if (denominator == 0) {
        return -1;
    }
    int64_t product = static_cast<int64_t>(number) * numerator;
    int64_t divisor = denominator;
    bool negative = (product < 0) != (divisor < 0);
    uint64_t magnitude = product < 0 ? 0 - static_cast<uint64_t>(product) : product;
    uint64_t by = divisor < 0 ? 0 - static_cast<uint64_t>(divisor) : divisor;
    // Rounded to nearest, an exact half away from zero.
    uint64_t quotient = (magnitude + by / 2) / by;
    // The negative side reaches one further, to 2^31, because an int holds -2147483648 but not
    // 2147483648.
    if (quotient > (negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1)) {
        return -1; // the platform's overflow result
    }
    // Negated in 64 bits, as a magnitude of 2^31 does not fit an int before its sign is applied.
    return negative ? static_cast<int>(-static_cast<int64_t>(quotient))
                    : static_cast<int>(quotient);
}
