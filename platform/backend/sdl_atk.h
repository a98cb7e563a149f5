// platform/backend/sdl_atk.h: the SDL backend's bridge to AT-SPI, the desktop's accessibility
// bus: the layer's accessibility model (backend/accessibility.h) published through ATK and its
// AT-SPI adaptor, and what screen readers ask of it given back as input. Only the bridge's own
// files (sdl_atk_*.cpp) see ATK and GLib; the backend sees this.
#pragma once

#include "platform/backend/accessibility.h"
#include "platform/backend/backend.h"

#include <poll.h>

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace plat::sdl {

// What the bridge needs of the backend.
struct AtkHost {
    // Input for the layer, as the host's own (a click, key strokes); called from after_wait.
    std::function<void(std::vector<InputEvent>)> input;
    // Where a surface's client area lies on the screen, in the host's pixels.
    std::function<Point(SurfaceId)> client_origin;
    int scale = 1; // the host's pixels per layer pixel, each way
};

class AtkBridge : public AccessibilitySink {
public:
    virtual ~AtkBridge() = default;
    // Before the backend's poll(): the descriptors the bridge's D-Bus connection needs, added
    // to `fds`, and the longest wait it allows in milliseconds (-1: any).
    virtual int before_wait(std::vector<pollfd>& fds) = 0;
    // After it, with what poll() found: the bridge answers what came.
    virtual void after_wait(std::span<const pollfd> fds) = 0;
};

// The bridge, started; null when there is no accessibility bus or accessibility is off (then
// nothing was started and nothing of the process changed).
std::unique_ptr<AtkBridge> start_atk_bridge(AtkHost host) noexcept;

} // namespace plat::sdl
