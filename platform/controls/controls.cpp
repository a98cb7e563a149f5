// platform/controls/controls.cpp: registering the predefined classes.
// Implemented:  [x] "edit", "button", "static" with their window procedures, no class brush
//               (each control paints its whole client area)  [x] the edit box's class as
//               one whose windows take typed text  [x] each class's description of its
//               windows for the accessibility model
// Left out:  [ ] class cursors (the I-beam of the edit box): the arrow everywhere
// Depends on: controls/controls_internal.h, user/user.h (register_layer_class)
#include "platform/controls/controls.h"
#include "platform/controls/controls_internal.h"
#include "platform/user/user.h"

namespace plat::controls {

void register_predefined_classes() {
    struct Predefined {
        const char* name;
        WNDPROC proc;
        user::ClassTraits traits;
    };
    const Predefined kClasses[] = {
        {"edit", edit_proc, {.text_field = true, .describe = describe_edit}},
        {"button", button_proc, {.describe = describe_button}},
        {"static", static_proc, {.describe = describe_static}}};
    for (const Predefined& c : kClasses) {
        WNDCLASS wc{};
        wc.lpfnWndProc = c.proc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = c.name;
        user::register_layer_class(wc, c.traits); // FALSE for one registered before: it stays
    }
}

size_t live_states() {
    return live_edit_states() + live_button_states();
}

} // namespace plat::controls
