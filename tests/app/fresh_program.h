// tests/app/fresh_program.h: the program's globals as a new process has them, for tests and the
// soak that start the program again and again in one process.
#pragma once

#include "app/main_window.h"
#include "graph/graph_state.h"
#include "model/selection.h"
#include "platform/start.h"
#include "platform/user/user.h"

namespace morvane::test {

inline void ResetProgram() {
    plat::user::reset();
    plat::start_layer();
    g_hwndMain = 0;
    g_bitmapPath[0] = '\0';
    g_palette = 0;
    g_coefficient = 0.0f;
    g_generation = 0;
    g_frequencies = FrequencySeries{};
}

} // namespace morvane::test
