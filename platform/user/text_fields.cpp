// platform/user/text_fields.cpp: where a top-level window's edit boxes are, for the backend.
// Implemented:  [x] every shown, enabled window of a class registered as taking typed text (the
//                   edit box's: user.h, ClassTraits) below the top-level window, in surface
//                   coordinates, cut to what of it shows  [x] none while the window takes no
//                   input (disabled under a message box, shut out by a system-modal window)
//               [x] told only when it changed
// Left out:  [ ] superclassed edit boxes (a program's class over the edit box's procedure)
// Depends on: user/user_internal.h, backend/text_fields.h (a host that asks for them)
#include "platform/backend/text_fields.h"
#include "platform/user/user_internal.h"

namespace plat::user {

namespace {

void collect(const WindowRec& w, std::vector<Rect>& out) {
    for (Handle handle : w.children) {
        const WindowRec* child = lookup_window(handle);
        if (!child || !child->visible || !child->enabled) {
            continue;
        }
        if (child->text_field) {
            if (Rect shown = drawable_clip(*child); !shown.empty()) {
                out.push_back(shown);
            }
        }
        collect(*child, out);
    }
}

} // namespace

void report_text_fields(WindowRec& top) {
    TextFields* host = backend().text_fields();
    if (!host) {
        return; // nobody asks where typing goes
    }
    std::vector<Rect> fields;
    if (accepts_input(&top)) {
        collect(top, fields);
    }
    if (fields != top.text_fields && top.surface != 0) {
        top.text_fields = std::move(fields);
        host->set_text_fields(top.surface, top.text_fields);
    }
}

} // namespace plat::user
