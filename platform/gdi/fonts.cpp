// platform/gdi/fonts.cpp: CreateFontIndirect.
// Implemented:  [x] the LOGFONT copied into the font table, realized on first use
//               [x] escapement 0 and 2700 (tenths of a degree; whole turns ignored)
//               [x] a face name of all 32 bytes without a terminator
// Left out (reported):  [ ] other escapements (no font)  [ ] lfWidth, underline, strike-out
//                       (the font is made without them)
// Depends on: gdi/gdi_internal.h (font table), gdi/font_engine.h (height limit), diag.h
#include "platform/diag.h"
#include "platform/gdi/font_engine.h"
#include "platform/gdi/gdi_internal.h"

namespace {

using plat::to_api;
using plat::unsupported;

// The attributes the engine leaves out still give a font: "as close as the platform has".
void report_left_out(const LOGFONT& font) {
    if (font.lfWidth != 0) {
        unsupported("CreateFontIndirect: lfWidth %d", font.lfWidth);
    }
    if (font.lfUnderline || font.lfStrikeOut) {
        unsupported("CreateFontIndirect: underline or strike-out");
    }
}

} // namespace

HFONT CreateFontIndirect(const LOGFONT* font) noexcept try {
    if (!font) {
        return nullptr;
    }
    const int height = font->lfHeight;
    if (height < -plat::gdi::kMaxFontHeight || height > plat::gdi::kMaxFontHeight) {
        return nullptr;
    }
    const int escapement = ((font->lfEscapement % 3600) + 3600) % 3600;
    if (escapement != 0 && escapement != 2700) {
        unsupported("CreateFontIndirect: lfEscapement %d", font->lfEscapement);
        return nullptr;
    }
    report_left_out(*font);
    plat::gdi::FontRec rec;
    rec.logfont = *font;
    rec.logfont.lfEscapement = static_cast<int16_t>(escapement);
    return to_api<HFONT>(plat::gdi::fonts().add(std::move(rec)));
} catch (...) {
    return nullptr;
}
