// platform/backend/web_page.h: what the browser backend calls on its page, the functions of
// web_page.js (linked in with emcc --js-library), and the events the page queues for it.
//
// The page's listeners only queue events; the backend takes them inside its wait, and the
// page draws what changed of the screen it composed as the wait goes to sleep, once for all
// that the program presented since it last slept. Nothing on the page calls into the
// program but a PageTextSource, which never waits: the program takes input and runs its
// timers only on the stack that waits.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat::web {

enum class PageEventKind : int32_t {
    None,
    PointerDown, // the left button, a touch or a pen
    PointerUp,
    PointerMove,
    KeyDown,
    KeyUp,
    Char,   // a character typed on an on-screen keyboard
    Paste,  // the browser's paste event: its text is morvane_page_paste_text's
    Resize, // the page's viewport or its density changed
};

// web_page.js writes these fields at the offsets morvane_page_event_layout gives: the page
// compares them with its own when it opens, and refuses to run on any difference.
struct PageEvent {
    PageEventKind kind;
    int32_t x; // pointer: pixels of the screen (as morvane_page_show last gave it)
    int32_t y;
    int32_t code_point; // KeyDown: what the key types (0: nothing); Char: the character
    int32_t shift;
    int32_t ctrl;  // Ctrl, or the Mac's Command
    char code[32]; // KeyDown, KeyUp: KeyboardEvent.code, cut short, zero-terminated
    char key[32];  // and KeyboardEvent.key
};

// Raised whenever what the fields or the kinds mean changes, where the offsets may not.
constexpr int32_t kPageEventVersion = 1;

// Where PageEvent's fields lie, as the page is told when it opens; web_page.js holds the same
// numbers in this order (EVENT_LAYOUT).
struct PageEventLayout {
    int32_t version; // kPageEventVersion
    int32_t size;    // of PageEvent
    int32_t kind;    // the fields' offsets
    int32_t x;
    int32_t y;
    int32_t code_point;
    int32_t shift;
    int32_t ctrl;
    int32_t code;
    int32_t key;
    int32_t text_capacity; // of code and of key, the terminating zero included
};

// What the page measured of its canvas, which fills the viewport.
struct PageScreen {
    int32_t width; // device pixels
    int32_t height;
    double device_pixel_ratio;
};
static_assert(offsetof(PageScreen, device_pixel_ratio) == 8 && sizeof(PageScreen) == 16);

} // namespace plat::web

extern "C" {
// The program's PageEventLayout (web_layout.cpp).
const plat::web::PageEventLayout* morvane_page_event_layout();

// Starts listening on the page (Module.canvas and Module.textInput) and drawing, once the
// page has found `layout` the same as its own; it refuses to run otherwise.
void morvane_page_open(const plat::web::PageEventLayout* layout);
// The page's monotonic clock (performance.now), in milliseconds.
double morvane_page_now_ms();
// The canvas as last measured (a Resize event says that it changed).
void morvane_page_screen(plat::web::PageScreen* out);
// The composed screen, RGBA bytes, `width` x `height`, each pixel drawn as a `scale` x `scale`
// block of device pixels from the canvas's top left corner: drawn whole when the program next
// waits.
// turn_for_larger: the device turned would give a larger scale, which the page says.
void morvane_page_show(const uint32_t* rgba, int32_t width, int32_t height, int32_t scale,
                       int32_t turn_for_larger);
// Where the program's window lies on that screen (printing shows it alone); 0 x 0: nowhere.
void morvane_page_window(int32_t x, int32_t y, int32_t width, int32_t height);
// Part of it changed: drawn when the program next waits.
void morvane_page_changed(int32_t x, int32_t y, int32_t width, int32_t height);
// Takes the oldest queued event into `out`; 0 when none is queued.
int32_t morvane_page_next_event(plat::web::PageEvent* out);
// The text of the Paste event last taken: its UTF-8 length, and the bytes (zero-terminated,
// cut to `capacity`).
int32_t morvane_page_paste_length();
void morvane_page_paste_text(char* out, int32_t capacity);
// Returns once an event is queued, or after timeout_ms (negative: no timeout). The program's
// stack is put aside meanwhile (Asyncify), so the browser runs on.
void morvane_page_wait(int32_t timeout_ms);
// The wait reached a deadline, at clock_ms of the layer's clock (for the page's stats).
void morvane_page_deadline(double clock_ms);
// Puts UTF-8 text on the browser's clipboard, through a copy event.
void morvane_page_copy(const char* utf8);
void morvane_page_set_title(const char* utf8);
// Where a tap types text: `count` rectangles of x, y, width, height in pixels of the screen.
void morvane_page_text_fields(const int32_t* rects, int32_t count);
// The layer's accessibility model as JSON (web_accessibility.h), at each present that changed
// it: the page mirrors it in the DOM for assistive tools and the keyboard.
void morvane_page_accessibility(const char* json_utf8);
// A text the page asks for only when it is wanted, from a listener while the program waits:
// UTF-8, kept by the program until it next runs. It must not wait itself.
typedef const char* (*PageTextSource)(void);
// For the page's entry, which knows the program (the layer never calls these): a polite
// announcement (the finished curve's summary), and the graph's text alternative, its summary
// and its series as CSV (a header row, then one row per point), asked of `csv` when the
// details element beside the graph's mirror is first opened. An empty summary and no source
// take them away.
void morvane_page_announce(const char* utf8);
void morvane_page_graph_details(const char* summary_utf8, PageTextSource csv);
// The program has ended with this exit code: the page stops listening and says so.
void morvane_page_close(int32_t exit_code);
}
