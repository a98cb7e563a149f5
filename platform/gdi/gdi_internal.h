// platform/gdi/gdi_internal.h: the GDI's records and tables, shared by the files of gdi/.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/handles.h"
#include "platform/surface.h"
#include "platform/win16.h"

#include <memory>
#include <vector>

namespace plat::gdi {

struct FontRealization; // gdi/font_engine.h: a face at a size, ready to measure and draw

struct DcRec {
    std::shared_ptr<Surface> surface;
    Point origin; // surface coordinates of logical (0, 0)
    Rect clip;    // surface coordinates, within the surface
    Rect drawn;   // surface coordinates: what drawing may have changed since take_drawn()
    Handle pen = 0;
    Handle font = 0;
    Handle palette = 0;
    Point position; // logical
    int bk_mode = OPAQUE;
    COLORREF bk_color = RGB(255, 255, 255);
    COLORREF text_color = RGB(0, 0, 0);
    int map_mode = MM_TEXT;
    int stretch_mode = BLACKONWHITE;
    int justification_extra = 0;
    int justification_breaks = 0;
    TextObserver text_observer = nullptr; // observe_text()
    uintptr_t text_context = 0;
};

struct PenRec {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
    bool stock = false;
    int selected = 0; // how many device contexts hold it
};

struct FontRec {
    LOGFONT logfont{};
    std::shared_ptr<const FontRealization> realization;
    bool stock = false;
    int selected = 0;
};

struct PaletteRec {
    std::vector<PALETTEENTRY> entries;
    bool stock = false;
    int selected = 0;
};

HandleTable<DcRec>& dcs();
HandleTable<PenRec>& pens();
HandleTable<FontRec>& fonts();
HandleTable<PaletteRec>& palettes();

DcRec* lookup_dc(HDC hdc);

// Every call that writes pixels reports a rectangle holding them (surface coordinates), so
// that only what changed is presented; the clip is applied here.
inline void note_drawn(DcRec& dc, Rect surface_area) {
    dc.drawn = dc.drawn.unite(surface_area.intersect(dc.clip));
}

// Tells the context's text observer, if it has one, of what a text call drew.
inline void note_text(const DcRec& dc, const TextNote& note) {
    if (dc.text_observer) {
        dc.text_observer(dc.text_context, note);
    }
}

// Whether record() keeps anything: callers test it first so that an idle recorder costs no
// allocation on the drawing path.
bool recording() noexcept;
void record(const char* name, std::vector<long long> args, std::string text = {});
// A handle among record()'s arguments: its packed value, so a recording names the object.
inline long long handle_value(const void* handle) {
    return static_cast<long long>(from_api(handle));
}

// Moves a DC's selection of one kind from `held` to `next`, keeping the selected counts that
// stop DeleteObject from freeing an object in use. Returns the previous selection; 0, with
// nothing changed, when `next` is not a live object of the table.
template <class Rec>
Handle swap_selection(HandleTable<Rec>& table, Handle& held, Handle next) {
    Rec* incoming = table.lookup(next);
    if (!incoming) {
        return 0;
    }
    Handle previous = held;
    if (Rec* outgoing = table.lookup(previous)) {
        --outgoing->selected;
    }
    ++incoming->selected;
    held = next;
    return previous;
}

} // namespace plat::gdi
