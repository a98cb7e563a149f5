// platform/user/find.cpp: FindWindow, over our own top-level windows and, for a class we do not
// have, another running instance's through the instance channel.
// Implemented:  [x] class and title compared without regard to case, front window first
//               [x] another instance's window as a stand-in handle: IsWindow holds for it and
//                   BringWindowToTop raises the real one; other calls refuse it
// Left out:  [ ] another instance's window found by title (the channel knows classes only)
//            [ ] a search by title alone beyond this program
// Depends on: instance/instance.h (remote_has_window)
#include "platform/instance/instance.h"
#include "platform/user/user_internal.h"

#include <vector>

using namespace plat;
using namespace plat::user;

namespace {

std::vector<Handle> g_proxies;

HWND find_local(LPCSTR className, LPCSTR windowName) {
    const std::vector<Handle>& z = state().z_order;
    for (auto it = z.rbegin(); it != z.rend(); ++it) {
        WindowRec* w = lookup_window(*it);
        if (!w || w->destroying) {
            continue;
        }
        if ((!className || equal_ignoring_case(w->class_name, className)) &&
            (!windowName || equal_ignoring_case(w->text, windowName))) {
            return to_hwnd(w->self);
        }
    }
    return nullptr;
}

HWND proxy_for(LPCSTR className) {
    for (Handle handle : g_proxies) {
        WindowRec* w = lookup_window(handle);
        if (w && equal_ignoring_case(w->class_name, className)) {
            return to_hwnd(handle);
        }
    }
    WindowRec rec;
    rec.class_name = className;
    rec.remote = true;
    Handle handle = state().windows.add(std::move(rec));
    if (handle == 0) {
        return nullptr;
    }
    lookup_window(handle)->self = handle;
    g_proxies.push_back(handle);
    return to_hwnd(handle);
}

} // namespace

namespace plat::user {

void forget_proxies() {
    for (Handle handle : g_proxies) {
        state().windows.remove(handle);
    }
    g_proxies.clear();
}

} // namespace plat::user

HWND FindWindow(LPCSTR className, LPCSTR windowName) noexcept {
    if (HWND local = find_local(className, windowName)) {
        return local;
    }
    if (!className || !*className || !instance::remote_has_window(className)) {
        return nullptr;
    }
    return proxy_for(className);
}
