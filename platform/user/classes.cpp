// platform/user/classes.cpp: RegisterClass, LoadCursor, GetSystemMetrics and the USER state.
// Implemented:  [x] class names compared without regard to case, duplicates refused
//               (the predefined classes, with their traits (user.h), come from the
//               layer's start-up, platform/start.h: a look-up here only looks)
//               [x] the stock arrow cursor  [x] screen width and height from the backend
// Left out (failure value, reported once):  [ ] class and window extra bytes
//               [ ] cursors other than the arrow, cursor resources  [ ] other system metrics
// Depends on: backend/backend.h (screen size)
#include "platform/diag.h"
#include "platform/user/user.h"
#include "platform/user/user_internal.h"

#include <cctype>
#include <cstring>

namespace plat::user {

namespace {

// The one cursor there is lives in a reserved slot of its kind.
const Handle kArrowCursor = pack_handle(HandleKind::Cursor, 0, 1);

} // namespace

UserState& state() {
    static UserState s;
    return s;
}

bool equal_ignoring_case(const std::string& a, const char* b) {
    if (!b || a.size() != std::strlen(b)) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

BOOL register_layer_class(const WNDCLASS& wc, ClassTraits traits) {
    if (!RegisterClass(&wc)) {
        return FALSE;
    }
    ClassRec& made = state().classes.back(); // the record it has just made
    made.text_field = traits.text_field;
    made.describe = traits.describe;
    return TRUE;
}

const ClassRec* find_class(const char* name) {
    for (const ClassRec& c : state().classes) {
        if (equal_ignoring_case(c.name, name)) {
            return &c;
        }
    }
    return nullptr;
}

} // namespace plat::user

using namespace plat;
using namespace plat::user;

BOOL RegisterClass(const WNDCLASS* wc) noexcept {
    if (!wc || !wc->lpszClassName || !*wc->lpszClassName || !wc->lpfnWndProc) {
        return FALSE;
    }
    if (find_class(wc->lpszClassName)) {
        return FALSE;
    }
    if (wc->cbClsExtra != 0 || wc->cbWndExtra != 0) {
        unsupported("RegisterClass: extra bytes (%d, %d)", wc->cbClsExtra, wc->cbWndExtra);
        return FALSE;
    }
    ClassRec c;
    c.name = wc->lpszClassName;
    c.style = wc->style;
    c.proc = wc->lpfnWndProc;
    c.background = wc->hbrBackground;
    c.cursor = wc->hCursor;
    c.instance = wc->hInstance;
    state().classes.push_back(std::move(c));
    return TRUE;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) noexcept {
    if (instance == nullptr && name == IDC_ARROW) {
        return to_api<HCURSOR>(kArrowCursor);
    }
    unsupported("LoadCursor: a cursor other than the stock arrow");
    return nullptr;
}

int GetSystemMetrics(int index) noexcept {
    if (!has_backend()) {
        return 0;
    }
    switch (index) {
    case SM_CXSCREEN:
        return backend().screen_size().w;
    case SM_CYSCREEN:
        return backend().screen_size().h;
    default:
        unsupported("GetSystemMetrics: index %d", index);
        return 0;
    }
}
