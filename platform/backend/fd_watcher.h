// platform/backend/fd_watcher.h: a capability of the desktop's backends (SDL, headless):
// descriptors whose input wakes the wait, for the single-instance channel. A page has none.
#pragma once

#include "platform/backend/backend.h"

namespace plat {

class FdWatcher {
public:
    // From now on a readable `fd` ends wait_input with FdReady.
    virtual void watch_fd(int fd) = 0;
    // Before the descriptor is closed; an unknown descriptor is ignored.
    virtual void unwatch_fd(int fd) = 0;

protected:
    ~FdWatcher() = default; // the backend owns it
};

} // namespace plat
