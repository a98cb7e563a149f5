// tests/platform/backend/fake_page.cpp: FakePage, and the morvane_page_* functions over it.
#include "tests/platform/backend/fake_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace morvane::test {

namespace {

// Stands in for the browser page under the web backend, so that its tests run without a browser.
// The morvane_page_* functions that the backend calls record their arguments in one global
// FakePage, or answer from the events, clock and sizes a test has put there. A test calls
// open_page, queues events, lets the backend run and then looks at what was recorded. Time moves
// on only when a test sets the clock or the backend waits.
FakePage g_page;

// As the page's stringToUTF8 writes a field: cut to its capacity, always zero-terminated.
template <size_t N>
void write_field(char (&field)[N], const std::string& text) {
    // One byte is kept for the closing zero: a field of 8 takes at most 7 bytes of text.
    const size_t length = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

} // namespace

FakePage& fake_page() {
    return g_page;
}

// The object is assigned over, not replaced, so references from fake_page() stay valid and see the
// new state.
void reset_fake_page() {
    g_page = FakePage{};
}

// Reads the pixels through the pointer given to morvane_page_show, which keeps no copy. The
// caller's buffer must therefore still be alive, and a later change to it shows here.
plat::Surface FakePage::screen() const {
    plat::Surface out(shown_size.w, shown_size.h, 0);
    if (shown == nullptr) {
        return out;
    }
    plat::PixelsView view = out.view();
    for (int32_t y = 0; y < shown_size.h; ++y) {
        for (int32_t x = 0; x < shown_size.w; ++x) {
            // A little-endian word of the bytes R, G, B, A; a pixel not opaque shows as none
            // of the legend's colours.
            const uint32_t rgba = shown[static_cast<size_t>(y) * shown_size.w + x];
            // Swaps red and blue: the bytes 12 34 56 FF make the word 0xFF563412, which becomes
            // 0x123456.
            const uint32_t rgb = (rgba & 0xFFu) << 16 | (rgba & 0xFF00u) | (rgba >> 16 & 0xFFu);
            // An opaque pixel has a top byte of 0, so 0xFF up there cannot match one.
            view.row(y)[x] = (rgba >> 24) == 0xFF ? rgb : rgb | 0xFF000000u;
        }
    }
    return out;
}

plat::web::PageEvent pointer_event(plat::web::PageEventKind kind, int32_t x, int32_t y) {
    plat::web::PageEvent event{};
    event.kind = kind;
    event.x = x;
    event.y = y;
    return event;
}

plat::web::PageEvent key_event(plat::web::PageEventKind kind, const std::string& code,
                               const std::string& key, int32_t code_point) {
    plat::web::PageEvent event{};
    event.kind = kind;
    event.code_point = code_point;
    write_field(event.code, code);
    write_field(event.key, key);
    return event;
}

plat::web::PageEvent char_event(int32_t code_point) {
    plat::web::PageEvent event{};
    event.kind = plat::web::PageEventKind::Char;
    event.code_point = code_point;
    return event;
}

plat::web::PageEvent plain_event(plat::web::PageEventKind kind) {
    plat::web::PageEvent event{};
    event.kind = kind;
    return event;
}

// The reset comes first, as it would wipe the viewport, and the viewport is set before the backend
// is made, so that the constructor already finds it.
std::unique_ptr<plat::web::WebBackend> open_page(plat::Size viewport) {
    reset_fake_page();
    g_page.viewport = viewport;
    return std::make_unique<plat::web::WebBackend>();
}

std::vector<plat::InputEvent> take_input(plat::web::WebBackend& backend) {
    std::vector<plat::InputEvent> taken;
    plat::InputEvent event;
    // A deadline already reached: the wait hands out what is there, then returns at once.
    while (backend.wait_input(backend.now_us(), event)) {
        // Events are kept in the order in which the backend hands them out.
        taken.push_back(event);
    }
    return taken;
}

std::string describe(const plat::InputEvent& event) {
    // Indexed by the numeric value of InputKind, so the names must follow the order of that enum.
    static const char* const kKinds[] = {"None",  "MouseMove", "MouseDown", "MouseUp", "KeyDown",
                                         "KeyUp", "Char",      "Expose",    "Close",   "FdReady"};
    char line[96];
    switch (event.kind) {
    case plat::InputKind::MouseMove:
    case plat::InputKind::MouseDown:
    case plat::InputKind::MouseUp:
        std::snprintf(line, sizeof line, "%s surface %u at (%d, %d)",
                      kKinds[static_cast<int>(event.kind)], event.surface, event.pos.x,
                      event.pos.y);
        break;
    case plat::InputKind::KeyDown:
    case plat::InputKind::KeyUp:
        std::snprintf(line, sizeof line, "%s key 0x%02X ch 0x%02X",
                      kKinds[static_cast<int>(event.kind)], static_cast<unsigned>(event.key),
                      event.ch);
        break;
    case plat::InputKind::Char:
        std::snprintf(line, sizeof line, "Char 0x%02X", event.ch);
        break;
    // The remaining kinds are shown by name alone.
    default:
        std::snprintf(line, sizeof line, "%s", kKinds[static_cast<int>(event.kind)]);
        break;
    }
    std::string text = line;
    // Modifiers are added for any kind of event, so a click with Shift held can be told from a
    // plain one.
    if (event.shift) {
        text += " shift";
    }
    if (event.ctrl) {
        text += " ctrl";
    }
    return text;
}

std::vector<std::string> describe(const std::vector<plat::InputEvent>& events) {
    std::vector<std::string> lines;
    for (const plat::InputEvent& event : events) {
        lines.push_back(describe(event));
    }
    return lines;
}

} // namespace morvane::test

using morvane::test::g_page;

void morvane_page_open(const plat::web::PageEventLayout* layout) {
    ++g_page.opens;
    g_page.layout = layout;
}

double morvane_page_now_ms() {
    return g_page.now_ms;
}

void morvane_page_screen(plat::web::PageScreen* out) {
    out->width = g_page.viewport.w;
    out->height = g_page.viewport.h;
    out->device_pixel_ratio = g_page.device_pixel_ratio;
}

void morvane_page_show(const uint32_t* rgba, int32_t width, int32_t height, int32_t scale,
                       int32_t turn_for_larger) {
    ++g_page.shows;
    g_page.shown = rgba;
    g_page.shown_size = {width, height};
    g_page.shown_scale = scale;
    g_page.turn_for_larger = turn_for_larger != 0;
}

void morvane_page_window(int32_t x, int32_t y, int32_t width, int32_t height) {
    // The page gives a corner and a size, the record keeps two corners: 10, 20, 30, 40 becomes
    // {10, 20, 40, 60}.
    g_page.window = {x, y, x + width, y + height};
}

void morvane_page_changed(int32_t x, int32_t y, int32_t width, int32_t height) {
    // Areas pile up until a test clears them or the page is reset, whereas the window above keeps
    // its last value.
    g_page.changed.push_back({x, y, x + width, y + height});
}

int32_t morvane_page_next_event(plat::web::PageEvent* out) {
    if (g_page.events.empty()) {
        // With no event waiting, out is left untouched and the caller must go by the 0.
        return 0;
    }
    *out = g_page.events.front();
    g_page.events.pop_front();
    return 1;
}

int32_t morvane_page_paste_length() {
    // The closing zero is not counted, so the whole text needs a buffer one byte larger.
    return static_cast<int32_t>(g_page.paste_text.size());
}

void morvane_page_paste_text(char* out, int32_t capacity) {
    if (capacity <= 0) {
        return;
    }
    // A text that is too long is cut to leave room for the zero: "hello" with a capacity of 4
    // gives "hel".
    const size_t length = std::min(g_page.paste_text.size(), static_cast<size_t>(capacity) - 1);
    std::memcpy(out, g_page.paste_text.data(), length);
    out[length] = '\0';
}

// The page's clock runs on through the wait; a wait without a timeout ends only with an event.
void morvane_page_wait(int32_t timeout_ms) {
    // Recorded before a timeout of 0 is changed below, so a test sees what the backend asked for.
    g_page.wait_timeouts_ms.push_back(timeout_ms);
    if (timeout_ms == 0) {
        // The deadline was not reached, else there would be no wait: it lies less than a
        // millisecond away, and the backend would ask again and again. The clock is moved on
        // all the same, so that the test ends.
        ADD_FAILURE() << "a wait of 0 ms: the backend did not round its deadline up";
        timeout_ms = 1;
    }
    if (timeout_ms >= 0) {
        // The wait lasts its full time even if events are queued; the backend finds them when it
        // asks next.
        g_page.now_ms += timeout_ms;
        return;
    }
    // The last chance for a test to queue an event, as nothing else runs while the backend waits.
    if (g_page.on_endless_wait) {
        g_page.on_endless_wait();
    }
    if (g_page.events.empty()) {
        std::fputs("fake page: the backend waits for ever and no event will come\n", stderr);
        // Returning without an event could leave the backend waiting again without end, so the
        // test program stops here.
        std::abort();
    }
}

void morvane_page_deadline(double clock_ms) {
    g_page.deadlines_ms.push_back(clock_ms);
}

void morvane_page_copy(const char* utf8) {
    g_page.copies.emplace_back(utf8);
}

void morvane_page_set_title(const char* utf8) {
    g_page.title = utf8;
}

void morvane_page_text_fields(const int32_t* rects, int32_t count) {
    // Each call brings the full list, so the old one goes first; a count of 0 leaves it empty.
    g_page.text_fields.clear();
    for (int32_t i = 0; i < count; ++i) {
        // Four numbers for each field: left, top, width, height.
        const int32_t* r = rects + 4 * i;
        g_page.text_fields.push_back({r[0], r[1], r[0] + r[2], r[1] + r[3]});
    }
}

void morvane_page_accessibility(const char* json_utf8) {
    // Each model sent is kept, so a test can check how many came and in what order.
    g_page.accessibility.emplace_back(json_utf8);
}

void morvane_page_announce(const char* utf8) {
    g_page.announcements.emplace_back(utf8);
}

void morvane_page_graph_details(const char* summary_utf8, const char* csv_utf8) {
    g_page.graph_details.emplace_back(summary_utf8, csv_utf8);
}

void morvane_page_close(int32_t exit_code) {
    // The code is only noted, and control returns to the backend.
    g_page.exit_code = exit_code;
}
