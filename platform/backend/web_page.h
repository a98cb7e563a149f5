// platform/backend/web_page.h: what the browser backend calls on its page, the functions of
// web_page.js (linked in with emcc --js-library), and the events the page queues for it.
//
// The page's listeners only queue events; the backend takes them inside its wait, and the
// page draws the screen it composed in a requestAnimationFrame loop of its own. Nothing on the
// page calls into the program, so the program runs only on the stack that waits.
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

// web_page.js writes these fields at these offsets: keep the two in step.
struct PageEvent {
    PageEventKind kind;
    int32_t x; // pointer: CSS pixels from the page's top left corner
    int32_t y;
    int32_t code_point; // KeyDown: what the key types (0: nothing); Char: the character
    int32_t shift;
    int32_t ctrl;  // Ctrl, or the Mac's Command
    char code[32]; // KeyDown, KeyUp: KeyboardEvent.code, cut short, zero-terminated
    char key[32];  // and KeyboardEvent.key
};
static_assert(offsetof(PageEvent, code) == 24 && offsetof(PageEvent, key) == 56 &&
              sizeof(PageEvent) == 88);

} // namespace plat::web

extern "C" {
// Starts listening on the page (Module.canvas and Module.textInput) and drawing.
void morvane_page_open();
// The viewport in CSS pixels: size[0] wide, size[1] high.
void morvane_page_screen(int32_t* size);
// The composed screen, RGBA bytes, `width` x `height`: drawn whole at the next frame.
void morvane_page_show(const uint32_t* rgba, int32_t width, int32_t height);
// Part of it changed: drawn at the next frame.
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
// Where a tap types text: `count` rectangles of x, y, width, height in CSS pixels.
void morvane_page_text_fields(const int32_t* rects, int32_t count);
// The program has ended with this exit code: the page stops listening and says so.
void morvane_page_close(int32_t exit_code);
}
