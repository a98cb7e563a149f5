// platform/gdi/recording.cpp: the call recorder tests switch on to see what was drawn.
// Implemented:  [x] one entry per recorded call, in call order  [x] start/stop, one recording
// Left out:  [ ] nesting (a second start_recording restarts the list)
// Depends on: gdi/gdi_internal.h
#include "platform/gdi/gdi_internal.h"

#include <utility>

namespace plat::gdi {

namespace {
bool g_recording = false;
std::vector<Call>& calls() {
    static std::vector<Call> list;
    return list;
}
} // namespace

bool recording() noexcept {
    return g_recording;
}

void record(const char* name, std::vector<long long> args, std::string text) {
    if (!g_recording) {
        return;
    }
    calls().push_back(Call{name, std::move(args), std::move(text)});
}

void start_recording() noexcept {
    calls().clear();
    g_recording = true;
}

std::vector<Call> stop_recording() noexcept {
    g_recording = false;
    return std::exchange(calls(), {});
}

} // namespace plat::gdi
