// platform/gdi/text.cpp: TextOut, GetTextExtent, SetTextJustification.
// Implemented:  [x] the cell's top-left at the reference point, in the text's direction
//               [x] escapement 2700: downward, the cell left of the reference point
//               [x] opaque and transparent backgrounds, the context's colours and clip
//               [x] extent as if unrotated, equal to the painted cell  [x] recording
//               [x] the text and its cell told to the context's text observer
// Left out:     [ ] SetTextAlign (always the top-left)  [ ] character extra spacing
//               [ ] coordinates and extras beyond the 16-bit range (refused)
// Depends on: gdi/text_line.h, gdi/gdi_internal.h (DcRec, record)
#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/text_line.h"

#include <algorithm>
#include <string_view>

namespace {

using namespace plat::gdi;

// The text of a call, or nothing for a count the call refuses.
bool text_of(LPCSTR text, int count, std::string_view& out) {
    if (count < 0 || count > kMaxTextCount || (count > 0 && !text)) {
        return false;
    }
    out = count == 0 ? std::string_view{} : std::string_view(text, static_cast<size_t>(count));
    return true;
}

} // namespace

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) noexcept try {
    DcRec* dc = lookup_dc(hdc);
    std::string_view line;
    if (!dc || !text_of(text, count, line) || !plat::fits_int16(x) || !plat::fits_int16(y)) {
        return FALSE;
    }
    if (recording()) {
        record("TextOut", {handle_value(hdc), x, y, count}, std::string(line));
    }
    const LineFont font = line_font(*dc);
    if (!font.font) {
        return FALSE;
    }
    const plat::Point at{x, y};
    const plat::Rect cell = paint_line(*dc, font, at, line, kNoExtraClip);
    note_text(*dc, {line, cell, cell});
    return TRUE;
} catch (...) {
    return FALSE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) noexcept try {
    DcRec* dc = lookup_dc(hdc);
    std::string_view line;
    if (!dc || !text_of(text, count, line)) {
        return 0;
    }
    const LineFont font = line_font(*dc);
    if (!font.font) {
        return 0;
    }
    const int32_t width = std::min(line_width(*dc, *font.font, line), 0xFFFF);
    return static_cast<DWORD>(MAKELONG(width, font.font->metrics().cell_height));
} catch (...) {
    return 0;
}

// The 16-bit platform's extra is an int: within its range, a line's width cannot overflow.
int SetTextJustification(HDC hdc, int extra, int breaks) noexcept {
    DcRec* dc = lookup_dc(hdc);
    if (!dc || breaks < 0 || !plat::fits_int16(extra)) {
        return 0;
    }
    if (breaks == 0) {
        extra = 0;
    }
    dc->justification_extra = extra;
    dc->justification_breaks = breaks;
    return 1;
}
