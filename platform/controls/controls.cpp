// platform/controls/controls.cpp: registering the predefined classes.
// Implemented:  [x] "edit", "button", "static" with their window procedures, no class brush
//               (each control paints its whole client area)
// Left out:  [ ] class cursors (the I-beam of the edit box): the arrow everywhere
// Depends on: controls/controls_internal.h
#include "platform/controls/controls.h"
#include "platform/controls/controls_internal.h"

namespace plat::controls {

void register_predefined_classes() {
    struct Predefined {
        const char* name;
        WNDPROC proc;
    };
    const Predefined kClasses[] = {
        {"edit", edit_proc}, {"button", button_proc}, {"static", static_proc}};
    for (const Predefined& c : kClasses) {
        WNDCLASS wc{};
        wc.lpfnWndProc = c.proc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = c.name;
        RegisterClass(&wc); // FALSE for a class registered before, which stays
    }
}

size_t live_states() {
    return live_edit_states() + live_button_states();
}

} // namespace plat::controls
