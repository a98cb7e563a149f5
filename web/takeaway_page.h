// web/takeaway_page.h: what the page's entry tells the page of a finished curve (web/takeaway.js).
#pragma once

#include <cstdint>

extern "C" {
// A text the page asks for when it is wanted, while the program waits: the same type as
// platform/backend/web_page.h declares.
typedef const char* (*PageTextSource)(void);

// The numbers and the picture may be taken: `what` says of which curve ("Of the curve for
// s = 0.5."), `file_stem` names the files (the stem of "morvane-s0.5.csv"), and `csv` gives
// the series as morvane-series prints it when the numbers are taken.
void morvane_takeaway_ready(const char* what_utf8, const char* file_stem_utf8, PageTextSource csv);
// Where the program's window lies, in pixels of the screen: the page's controls keep off it.
void morvane_takeaway_window(int32_t x, int32_t y, int32_t width, int32_t height);

// The page's live region (polite), and the graph's text alternative and its data table, as the
// page's accessibility bridge declares them in platform/backend/web_page.h; where the page's
// scripts lack them, web/bridge_stand_ins.js does nothing in their place.
void morvane_page_announce(const char* utf8);
void morvane_page_graph_details(const char* summary_utf8, PageTextSource csv);
}
