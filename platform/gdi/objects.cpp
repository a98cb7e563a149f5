// platform/gdi/objects.cpp: the GDI object tables, stock objects, CreatePen, SelectObject and
// DeleteObject.
// Implemented:  [x] pens, fonts and palettes in checked tables  [x] stock BLACK_PEN, WHITE_PEN,
//               NULL_PEN, SYSTEM_FONT and DEFAULT_PALETTE in reserved slots, never deleted,
//               not counted
//               [x] SelectObject for pens and fonts  [x] DeleteObject for every kind
//               [x] CreatePen PS_SOLID (width 0 = 1) and PS_NULL
// Left out (failure value):  [ ] brushes, bitmaps, regions  [ ] other stock objects
//               [ ] dashed and dotted pens, pens wider than kMaxPenWidth (reported)
//               [ ] SelectObject of a palette (refused: palettes go through SelectPalette)
// Depends on: gdi/gdi_internal.h (records), handles.h, diag.h
#include "platform/diag.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/raster.h"

#include <iterator>

namespace plat::gdi {

namespace {

// Stock objects are the first rows of their tables, added when the table is first used.
constexpr size_t kStockPens = 3;     // BLACK_PEN, WHITE_PEN, NULL_PEN
constexpr size_t kStockFonts = 1;    // SYSTEM_FONT
constexpr size_t kStockPalettes = 1; // DEFAULT_PALETTE

// The default palette: the twenty static colours every display shows, whatever is realized.
constexpr PALETTEENTRY kDefaultColours[] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
    {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
    {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
    {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
    {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

struct StockHandles {
    Handle black_pen = 0;
    Handle white_pen = 0;
    Handle null_pen = 0;
    Handle system_font = 0;
    Handle default_palette = 0;
};

StockHandles& stock() {
    static StockHandles handles;
    return handles;
}

HandleTable<PenRec> make_pen_table() {
    HandleTable<PenRec> table(HandleKind::Pen);
    stock().black_pen = table.add(PenRec{PS_SOLID, 1, RGB(0, 0, 0), true, 0});
    stock().white_pen = table.add(PenRec{PS_SOLID, 1, RGB(255, 255, 255), true, 0});
    stock().null_pen = table.add(PenRec{PS_NULL, 1, RGB(0, 0, 0), true, 0});
    return table;
}

HandleTable<FontRec> make_font_table() {
    HandleTable<FontRec> table(HandleKind::Font);
    FontRec system;
    system.stock = true; // zeroed LOGFONT: the text engine realizes the system face from this
    stock().system_font = table.add(std::move(system));
    return table;
}

HandleTable<PaletteRec> make_palette_table() {
    HandleTable<PaletteRec> table(HandleKind::Palette);
    PaletteRec standard;
    standard.entries.assign(std::begin(kDefaultColours), std::end(kDefaultColours));
    standard.stock = true;
    stock().default_palette = table.add(std::move(standard));
    return table;
}

template <class Rec>
BOOL delete_from(HandleTable<Rec>& table, Handle handle) {
    const Rec* rec = table.lookup(handle);
    if (!rec || rec->stock || rec->selected > 0) {
        return FALSE;
    }
    table.remove(handle);
    return TRUE;
}

} // namespace

HandleTable<DcRec>& dcs() {
    static HandleTable<DcRec> table(HandleKind::Dc);
    return table;
}

HandleTable<PenRec>& pens() {
    static HandleTable<PenRec> table = make_pen_table();
    return table;
}

HandleTable<FontRec>& fonts() {
    static HandleTable<FontRec> table = make_font_table();
    return table;
}

HandleTable<PaletteRec>& palettes() {
    static HandleTable<PaletteRec> table = make_palette_table();
    return table;
}

size_t live_objects() noexcept {
    return pens().live_count() - kStockPens + fonts().live_count() - kStockFonts +
           palettes().live_count() - kStockPalettes;
}

} // namespace plat::gdi

using namespace plat;
using namespace plat::gdi;

HGDIOBJ GetStockObject(int object) noexcept {
    pens(); // the tables make their stock rows on first use
    fonts();
    palettes();
    switch (object) {
    case BLACK_PEN:
        return to_api<HGDIOBJ>(stock().black_pen);
    case WHITE_PEN:
        return to_api<HGDIOBJ>(stock().white_pen);
    case NULL_PEN:
        return to_api<HGDIOBJ>(stock().null_pen);
    case SYSTEM_FONT:
        return to_api<HGDIOBJ>(stock().system_font);
    case DEFAULT_PALETTE:
        return to_api<HGDIOBJ>(stock().default_palette);
    default:
        // Brushes (0-5) and other fonts (10-17) are real stock objects this layer lacks;
        // anything else is not a stock object at all.
        if (object >= 0 && object <= 17) {
            unsupported("GetStockObject: object %d", object);
        }
        return nullptr;
    }
}

HPEN CreatePen(int style, int width, COLORREF color) noexcept {
    if (recording()) {
        record("CreatePen", {style, width, static_cast<long long>(color)});
    }
    if (style != PS_SOLID && style != PS_NULL) {
        unsupported("CreatePen: style %d", style);
        return nullptr;
    }
    if (width < 0) {
        return nullptr;
    }
    if (width > kMaxPenWidth) {
        unsupported("CreatePen: width %d", width);
        return nullptr;
    }
    // The palette-index and palette-relative flags of the top byte mean nothing on a true-colour
    // surface.
    PenRec pen{style, width == 0 ? 1 : width, color & 0x00FFFFFF, false, 0};
    return to_api<HPEN>(pens().add(pen));
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) noexcept {
    if (recording()) {
        record("SelectObject", {handle_value(hdc), handle_value(object)});
    }
    DcRec* dc = lookup_dc(hdc);
    if (!dc) {
        return nullptr;
    }
    Handle handle = from_api(object);
    switch (handle_kind(handle)) {
    case HandleKind::Pen:
        return to_api<HGDIOBJ>(swap_selection(pens(), dc->pen, handle));
    case HandleKind::Font:
        return to_api<HGDIOBJ>(swap_selection(fonts(), dc->font, handle));
    default:
        return nullptr;
    }
}

BOOL DeleteObject(HGDIOBJ object) noexcept {
    if (recording()) {
        record("DeleteObject", {handle_value(object)});
    }
    Handle handle = from_api(object);
    switch (handle_kind(handle)) {
    case HandleKind::Pen:
        return delete_from(pens(), handle);
    case HandleKind::Font:
        // The realization is shared with the text engine's cache; dropping the record lets go.
        return delete_from(fonts(), handle);
    case HandleKind::Palette:
        return delete_from(palettes(), handle);
    default:
        return FALSE;
    }
}
