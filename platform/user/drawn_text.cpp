// platform/user/drawn_text.cpp: the text each window drew, kept as screen readers' off-screen
// models kept it, so that text no control holds (a program's instructions) can be read.
// Implemented:  [x] every TextOut and DrawText through a DC of the window (BeginPaint, GetDC):
//                   the text as shown, the rectangle it was laid out in, its lines' cells
//               [x] a text drawn at the same place again (its rectangle's top-left corner)
//                   replaces the one there and keeps its id; blanks there take it away
//               [x] a paint takes away what it paints over: a text under the update region
//                   that the paint does not draw again is gone at EndPaint
//               [x] at most kMaxTexts per window, the oldest dropped first
// Left out:  [ ] text covered by other drawing (lines, fills, pictures) outside a paint
//               [ ] text hidden under a child window
// Depends on: user/user_internal.h, gdi/gdi.h (the DC's text observer)
#include "platform/user/user_internal.h"

#include <algorithm>

namespace plat::user {

namespace {

// A program that draws text at ever new places without repainting keeps only the latest.
constexpr size_t kMaxTexts = 256;

// Odd: a window's own id is even (backend/accessibility.h).
AccessibleId next_text_id() {
    static AccessibleId serial = 0;
    return 2 * ++serial + 1;
}

bool blank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Where the text's pixels are; a text the call clipped away entirely stands at its rectangle.
Rect covered(const DrawnText& t) {
    return t.ink.empty() ? t.layout : t.ink;
}

bool same_place(Rect a, Rect b) {
    return a.left == b.left && a.top == b.top;
}

} // namespace

void note_drawn_text(uintptr_t window, const gdi::TextNote& note) {
    WindowRec* w = lookup_window(static_cast<Handle>(window));
    if (!w) {
        return;
    }
    std::vector<DrawnText>& texts = w->drawn_text;
    auto there = std::find_if(texts.begin(), texts.end(), [&](const DrawnText& t) {
        return same_place(t.layout, note.layout);
    });
    if (blank(note.text)) {
        if (there != texts.end()) {
            texts.erase(there);
        }
        return;
    }
    if (there == texts.end()) {
        if (texts.size() == kMaxTexts) {
            texts.erase(texts.begin());
        }
        texts.push_back({next_text_id(), {}, {}, {}, false});
        there = texts.end() - 1;
    }
    there->layout = note.layout;
    there->ink = note.ink;
    there->text.assign(note.text);
    there->stale = false;
}

void begin_repainting_text(WindowRec& w, Rect client) {
    for (DrawnText& t : w.drawn_text) {
        if (!covered(t).intersect(client).empty()) {
            t.stale = true;
        }
    }
}

void end_repainting_text(WindowRec& w) {
    std::erase_if(w.drawn_text, [](const DrawnText& t) { return t.stale; });
}

} // namespace plat::user
