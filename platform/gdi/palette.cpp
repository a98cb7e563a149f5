// platform/gdi/palette.cpp: logical palettes: CreatePalette, SelectPalette, RealizePalette.
// Implemented:  [x] palettes of up to kMaxPaletteEntries entries, copied at creation
//               [x] one palette per DC, foreground or background alike; every DC starts
//                   with the stock DEFAULT_PALETTE (gdi/objects.cpp), which SelectPalette
//                   hands back as the previous palette
//               [x] realization on true-colour surfaces, where every entry shows exactly
// Left out:  [ ] a system palette (surfaces are true colour, nothing is remapped)
//            [ ] palette-index colours (PALETTEINDEX) in pens and DIBs
// Depends on: gdi/gdi_internal.h (records, swap_selection)
#include "platform/gdi/gdi_internal.h"

namespace plat::gdi {
namespace {

// The largest palette the platform accepts; a larger count is a broken record.
constexpr unsigned kMaxPaletteEntries = 1024;
constexpr WORD kPaletteVersion = 0x300;

} // namespace
} // namespace plat::gdi

using namespace plat;
using namespace plat::gdi;

HPALETTE CreatePalette(const LOGPALETTE* palette) noexcept {
    if (!palette) {
        return nullptr;
    }
    if (recording()) {
        record("CreatePalette", {palette->palVersion, palette->palNumEntries});
    }
    if (palette->palVersion != kPaletteVersion || palette->palNumEntries > kMaxPaletteEntries) {
        return nullptr;
    }
    PaletteRec rec;
    // The record holds palNumEntries entries from palPalEntry on, beyond the declared array.
    const PALETTEENTRY* first = palette->palPalEntry;
    rec.entries.assign(first, first + palette->palNumEntries);
    return to_api<HPALETTE>(palettes().add(std::move(rec)));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL background) noexcept {
    if (recording()) {
        record("SelectPalette", {handle_value(hdc), handle_value(palette), background});
    }
    DcRec* dc = lookup_dc(hdc);
    if (!dc) {
        return nullptr;
    }
    return to_api<HPALETTE>(swap_selection(palettes(), dc->palette, from_api(palette)));
}

UINT RealizePalette(HDC hdc) noexcept {
    if (recording()) {
        record("RealizePalette", {handle_value(hdc)});
    }
    DcRec* dc = lookup_dc(hdc);
    if (!dc) {
        return 0;
    }
    // A true-colour surface shows every entry as it is, so each entry counts as mapped and no
    // pixel already drawn changes; the default palette's static colours are always there.
    const PaletteRec* selected = palettes().lookup(dc->palette);
    return selected && !selected->stock ? static_cast<UINT>(selected->entries.size()) : 0;
}
