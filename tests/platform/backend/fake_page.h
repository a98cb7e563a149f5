// tests/platform/backend/fake_page.h: the browser backend's page (web_page.h's morvane_page_*
// functions) as the tests' own: it records what the backend asked of it and feeds it events,
// so that the backend's C++ runs natively, without a browser.
#pragma once

#include "platform/backend/web_backend.h"
#include "platform/backend/web_page.h"
#include "platform/surface.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace morvane::test {

struct FakePage {
    // What the page gives.
    plat::Size viewport{8, 4};     // device pixels
    double device_pixel_ratio = 1; // so these are the layer's pixels too, unless a test says
    double now_ms = 0;
    std::deque<plat::web::PageEvent> events;
    std::string paste_text; // UTF-8
    // Called by a wait that would otherwise last for ever; it must queue an event.
    std::function<void()> on_endless_wait;

    // What the backend asked of it.
    int opens = 0;
    const plat::web::PageEventLayout* layout = nullptr; // as given to morvane_page_open
    const uint32_t* shown = nullptr;                    // the screen, RGBA bytes
    plat::Size shown_size;
    int shown_scale = 0;          // each pixel a block of this many device pixels a side
    bool turn_for_larger = false; // the page would say that turning the device helps
    plat::Rect window;            // where the program's window lies, for printing
    int shows = 0;
    std::vector<plat::Rect> changed;
    std::vector<int32_t> wait_timeouts_ms;
    std::vector<double> deadlines_ms; // each deadline the wait reached, on the layer's clock
    std::string title;
    std::vector<std::string> copies;
    std::vector<plat::Rect> text_fields;
    std::vector<std::string> accessibility; // each morvane_page_accessibility JSON
    std::vector<std::string> announcements;
    std::vector<std::pair<std::string, std::string>> graph_details; // summary, CSV
    std::optional<int32_t> exit_code;

    // The shown screen as 0x00RRGGBB pixels, for expect_art.
    plat::Surface screen() const;
};

// The one page the morvane_page_* functions serve; fresh after reset_fake_page().
FakePage& fake_page();
void reset_fake_page();

// Page events as the page's listeners queue them.
plat::web::PageEvent pointer_event(plat::web::PageEventKind kind, int32_t x, int32_t y);
// code and key are cut to the record's fields as the page cuts them.
plat::web::PageEvent key_event(plat::web::PageEventKind kind, const std::string& code,
                               const std::string& key, int32_t code_point = 0);
plat::web::PageEvent char_event(int32_t code_point);
plat::web::PageEvent plain_event(plat::web::PageEventKind kind);

// A fresh page with this viewport, and the backend opened on it.
std::unique_ptr<plat::web::WebBackend> open_page(plat::Size viewport);
// The input the backend has for the layer now, without waiting.
std::vector<plat::InputEvent> take_input(plat::web::WebBackend& backend);
// An input event as a line a failed comparison shows, e.g. "KeyDown key 0x41 ch 0x01 ctrl".
std::string describe(const plat::InputEvent& event);
std::vector<std::string> describe(const std::vector<plat::InputEvent>& events);

} // namespace morvane::test
