// platform/backend/web_backend.h: the browser backend: the page's viewport is the screen, and
// its surfaces are composed in z order into one picture that the page draws on its canvas.
// Its files: surfaces and composition (web_screen.cpp, over backend/surface_stack.h), the
// page's events as input (web_input.cpp, web_keys.cpp), the wait (web_wait.cpp), the rest
// (web_backend.cpp), the accessibility model handed to the page (web_accessibility.cpp); the
// page's own side is web_page.js.
//
// The page draws each pixel of the screen as an N x N block of device pixels: N is the
// devicePixelRatio rounded as the desktop rounds its scale (backend/scale_factor.h), cut down
// until every surface fits, and the screen the program sees is the viewport's device pixels
// divided by N. When the viewport or N changes, the program's windows are kept on the new
// screen by the layer (InputKind::ScreenChanged). There is no window manager: a surface is
// where its frame says, and the backend itself finds the surface under the pointer.
//
// The clock the layer reads moves only in the wait, and never past the deadline waited for:
// a deadline the page reached late (busy, throttled, stalled) is seen at its own time, and the
// deadlines after it come at once until the clock is back with the page's (web_wait.cpp). The
// page sleeps to a timeout at most once a frame interval: ticks that come faster are made up
// so on waking.
#pragma once

#include "platform/backend/accessibility.h"
#include "platform/backend/backend.h"
#include "platform/backend/surface_stack.h"
#include "platform/backend/text_fields.h"
#include "platform/backend/web_page.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace plat::web {

// A page has an on-screen keyboard to bring up (TextFields) and a DOM mirror of the layer's
// accessibility model for assistive tools (AccessibilitySink); it has no descriptors, and no
// window manager besides itself.
class WebBackend final : public Backend, public TextFields, public AccessibilitySink {
public:
    WebBackend();

    SurfaceId create_surface(Rect frame, SurfaceFlags flags, std::string_view title) override;
    void destroy_surface(SurfaceId id) override;
    void move_surface(SurfaceId id, Rect frame) override;
    void show_surface(SurfaceId id, bool visible) override;
    void set_title(SurfaceId id, std::string_view title) override;
    void raise_surface(SurfaceId id) override;
    void set_topmost(SurfaceId id, bool topmost) override;
    void present(SurfaceId id, PixelsView client_area, std::span<const Rect> changed) override;
    // As often as the desktop's: each present the page draws costs it a frame.
    uint64_t frame_interval_us() override { return 1'000'000 / 30; }
    bool wait_input(uint64_t deadline_us, InputEvent& out) override;
    uint64_t now_us() override;
    std::string clipboard_text() override { return m_clipboard; }
    void set_clipboard_text(std::string_view text) override;
    Size screen_size() override { return m_screen; }
    TextFields* text_fields() override { return this; }
    void set_text_fields(SurfaceId id, std::span<const Rect> fields) override;
    AccessibilitySink* accessibility() override { return this; }
    void accessibility_changed(const AccessibleTree& now,
                               std::span<const AccessibleEvent> changes) override;

    // Input as if from the page, for the page's own start-up (a link's steps): a click at a
    // screen point, and events as they are.
    void click(Point screen);
    void push(const InputEvent& event) { m_pending.push_back(event); }
    // Called when the layer waits and no input is pending; it may push input and returns true
    // when it did.
    void set_idle_handler(std::function<bool()> handler) { m_idle = std::move(handler); }
    // The program has ended: the page says so.
    void close_page(int exit_code);

private:
    // web_screen.cpp
    void compose(Rect screen_area);
    void fit_screen();
    void tell_window();
    void tell_text_fields();
    // web_wait.cpp
    static uint64_t page_clock_us();
    void advance_clock(uint64_t deadline_us);
    // web_input.cpp
    void take_page_events();
    void translate(const PageEvent& event);
    void pointer(InputKind kind, Point screen, bool shift, bool ctrl);
    void key(const PageEvent& event);
    void paste();

    Size m_screen;                  // what the program sees: the device pixels divided by m_scale
    int m_scale = 1;                // each pixel of the screen an N x N block of device pixels
    Size m_device;                  // the page's canvas, in device pixels
    bool m_turn_for_larger = false; // the device turned would give a larger m_scale
    // The composed screen, as the page's canvas takes its bytes: m_screen and a last column and
    // row of the desktop where the device pixels do not divide evenly.
    Size m_composed;
    std::vector<uint32_t> m_rgba;
    // A surface never presented shows the desktop, as the page's window would before it drew.
    SurfaceStack m_stack{kDesktopColor};
    SurfaceId m_title_surface = 0; // the first surface: the page is named after it
    SurfaceId m_grab = 0;          // pressed on: it has the pointer until the release
    std::deque<InputEvent> m_pending;
    std::function<bool()> m_idle;
    uint64_t m_clock_us = page_clock_us(); // what now_us() says
    // The page's clock before which a sleep for a deadline does not end: a frame interval
    // after the last sleep that ended at its timeout.
    uint64_t m_next_timed_wake_us = 0;
    std::string m_clipboard;
};

} // namespace plat::web
