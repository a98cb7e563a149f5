// platform/user/accessible_report.cpp: the accessibility model's changes told to the host, and
// the names and descriptions a host gives windows.
// Implemented:  [x] at each present, when the host takes them (backend().accessibility()): the
//                   model and what changed since the last report, in one call, nothing when
//                   nothing changed  [x] forgotten at reset(), so a new backend hears of
//                   everything  [x] set_accessible_name, set_accessible_description
// Left out:  [ ] pacing: a report comes at every present, not at most once per frame
// Depends on: user/accessible_tree.cpp, backend/accessibility.h
#include "platform/user/accessible.h"
#include "platform/user/user_internal.h"

namespace plat::user {

namespace {

AccessibleTree& reported() {
    static AccessibleTree tree;
    return tree;
}

WindowRec* own_window(HWND hwnd) {
    WindowRec* w = lookup_window(hwnd);
    return w && !w->remote && !w->destroying ? w : nullptr;
}

} // namespace

void report_accessible_changes() {
    AccessibilitySink* sink = has_backend() ? backend().accessibility() : nullptr;
    if (!sink) {
        return; // nobody asks: the model costs nothing
    }
    AccessibleTree now = build_accessible_tree();
    if (now == reported()) {
        return;
    }
    const std::vector<AccessibleEvent> changes = accessible_changes(reported(), now);
    reported() = std::move(now);
    sink->accessibility_changed(reported(), changes);
}

void forget_accessible_reports() {
    reported() = {};
}

BOOL set_accessible_name(HWND hwnd, std::string_view name) {
    WindowRec* w = own_window(hwnd);
    if (!w) {
        return FALSE;
    }
    w->accessible_name = name;
    return TRUE;
}

BOOL set_accessible_description(HWND hwnd, std::string_view description) {
    WindowRec* w = own_window(hwnd);
    if (!w) {
        return FALSE;
    }
    w->accessible_description = description;
    return TRUE;
}

} // namespace plat::user
