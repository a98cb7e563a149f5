// platform/backend/deadline.h: a deadline of the monotonic clock as the timeout of a host's wait.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

namespace plat {

// Milliseconds from now_us to deadline_us (UINT64_MAX: -1, no timeout), rounded up: a wake
// just short of the deadline would find nothing due and wait again at once, spinning. A
// deadline that passed while the caller did other work since it last looked gives 0.
inline int timeout_ms_until(uint64_t deadline_us, uint64_t now_us) {
    if (deadline_us == UINT64_MAX) {
        return -1;
    }
    if (now_us >= deadline_us) {
        return 0;
    }
    const uint64_t ms = (deadline_us - now_us + 999) / 1000;
    return static_cast<int>(std::min<uint64_t>(ms, INT_MAX));
}

} // namespace plat
