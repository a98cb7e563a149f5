// platform/backend/headless.h: a backend with a virtual clock, scripted input and surfaces in
// memory. Tests and the snapshot tool run the real layer (and the real program) on it, and every
// run is exact and repeatable.
//
// The clock moves only inside wait_input(): with no scripted event due before the deadline it
// jumps to the deadline, so 1000 ticks of 6 ms take microseconds. When nothing is scripted and no
// deadline is set, wait_input() asks the idle handler for more script; without one (or when it
// gives nothing) the run has stalled, which is reported on stderr and ends the process with
// exit code 3 rather than hang.
#pragma once

#include "platform/backend/accessibility.h"
#include "platform/backend/backend.h"
#include "platform/backend/fd_watcher.h"
#include "platform/backend/surface_stack.h"
#include "platform/backend/text_fields.h"
#include "platform/backend/window_manager.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// Every capability, so that tests can see what the layer gives each.
class HeadlessBackend : public Backend,
                        public FdWatcher,
                        public TextFields,
                        public WindowManager,
                        public AccessibilitySink {
public:
    explicit HeadlessBackend(Size screen = {1024, 768});

    // Backend.
    SurfaceId create_surface(Rect frame, SurfaceFlags flags, std::string_view title) override;
    void destroy_surface(SurfaceId id) override;
    void move_surface(SurfaceId id, Rect frame) override;
    void show_surface(SurfaceId id, bool visible) override;
    void set_title(SurfaceId id, std::string_view title) override;
    void raise_surface(SurfaceId id) override;
    void set_topmost(SurfaceId id, bool topmost) override;
    void present(SurfaceId id, PixelsView client_area, std::span<const Rect> changed) override;
    uint64_t frame_interval_us() override { return m_frame_interval_us; }
    bool wait_input(uint64_t deadline_us, InputEvent& out) override;
    uint64_t now_us() override { return m_now_us; }
    std::string clipboard_text() override { return m_clipboard; }
    void set_clipboard_text(std::string_view text) override { m_clipboard = text; }
    Size screen_size() override { return m_screen; }
    FdWatcher* fd_watcher() override { return this; }
    TextFields* text_fields() override { return this; }
    WindowManager* window_manager() override { return this; }
    AccessibilitySink* accessibility() override { return this; }
    // FdWatcher, TextFields, WindowManager, AccessibilitySink.
    void watch_fd(int fd) override;
    void unwatch_fd(int fd) override;
    void set_text_fields(SurfaceId id, std::span<const Rect> fields) override;
    void set_icon(SurfaceId id, PixelsView argb) override;
    void focus_surface(SurfaceId id) override;
    void accessibility_changed(const AccessibleTree& now,
                               std::span<const AccessibleEvent> changes) override;

    // Script. Events are delivered in order, each once the clock has reached its time. An event
    // is timed at the end of the script so far (the current time when nothing is pending).
    void push(InputEvent event);
    // Screen coordinates; the event goes to the topmost visible surface under the point when it
    // is delivered, in that surface's client coordinates (a point on no surface is dropped).
    void mouse_down(Point screen);
    void mouse_up(Point screen);
    void mouse_move(Point screen);
    void click(Point screen) {
        mouse_down(screen);
        mouse_up(screen);
    }
    // A key stroke as the desktop and the page bring it (backend/strokes.h).
    void key(int virtual_key, bool shift = false, bool ctrl = false);
    // One key stroke per character, with the key that types it (backend/strokes.h).
    void type_text(std::string_view text);
    void expose(SurfaceId id);
    void close(SurfaceId id);
    // The screen becomes `size` when the event is delivered (ScreenChanged, from the size then).
    void resize_screen(Size size);
    // A display's refresh period, for a test of paced presents (0, the default: none).
    void set_frame_interval(uint64_t us) { m_frame_interval_us = us; }
    // A pause of `us` after the script so far: the clock runs on even if nothing is due then,
    // and reaching the pause ends a wait with nothing delivered.
    void advance_by(uint64_t us);

    // Called when the script is empty and the layer waits; it may push more script and returns
    // true when it did. The snapshot tool runs its steps from here.
    void set_idle_handler(std::function<bool()> handler) { m_idle = std::move(handler); }

    // What a test looks at.
    uint64_t waits() const { return m_waits; } // wait_input calls that found nothing to deliver
    uint64_t presents() const { return m_presents; }
    std::vector<SurfaceId> surfaces_bottom_to_top() const { return m_stack.bottom_to_top(); }
    std::optional<Rect> frame_of(SurfaceId id) const;
    bool is_visible(SurfaceId id) const;
    bool is_topmost(SurfaceId id) const;
    std::string title_of(SurfaceId id) const;
    Size icon_size_of(SurfaceId id) const;                        // {0, 0}: no icon
    std::vector<Rect> text_fields_of(SurfaceId id) const;         // as last given
    SurfaceId keyboard_focus() const { return m_keyboard_focus; } // the last focus_surface
    // Each accessibility_changed call: the model as it was given, and its changes.
    struct AccessibilityReport {
        AccessibleTree tree;
        std::vector<AccessibleEvent> changes;
    };
    const std::vector<AccessibilityReport>& accessibility_reports() const {
        return m_accessibility_reports;
    }
    void clear_accessibility_reports() { m_accessibility_reports.clear(); }
    // The pixels last presented for the surface (null before the first present). Pixels that
    // no present has covered yet hold kNeverPresented, which no drawing makes.
    const Surface* presented(SurfaceId id) const;
    static constexpr uint32_t kNeverPresented = 0xFF000000;
    // The rectangles the last present of the surface took (empty before the first present).
    std::vector<Rect> last_presented_rects(SurfaceId id) const;
    // The whole screen: the desktop colour, then every visible surface's presented pixels.
    Surface screen() const;

private:
    // What the desktop shows of a window besides its pixels.
    struct Decoration {
        std::string title;
        Size icon;
    };
    struct Scripted {
        InputEvent event; // kind None: a pause that ends a wait with nothing delivered
        uint64_t at_us;
        bool screen_point = false; // mouse: pos is a screen point, hit-tested on delivery
    };
    void push_mouse(InputKind kind, Point screen);
    void push_at(InputEvent event, uint64_t at_us, bool screen_point);
    uint64_t script_end_us() const;
    bool poll_fds(InputEvent& out);
    bool take_scripted(uint64_t deadline_us, InputEvent& out, bool& paused);
    [[noreturn]] void stall() const;

    Size m_screen;
    uint64_t m_now_us = 0;
    uint64_t m_waits = 0;
    uint64_t m_presents = 0;
    uint64_t m_frame_interval_us = 0;
    SurfaceStack m_stack{kNeverPresented};
    std::map<SurfaceId, Decoration> m_decorations;
    std::deque<Scripted> m_script;
    std::vector<int> m_fds;
    std::string m_clipboard;
    std::function<bool()> m_idle;
    SurfaceId m_keyboard_focus = 0;
    std::vector<AccessibilityReport> m_accessibility_reports;
};

} // namespace plat
