// platform/controls/controls.h: the predefined window classes "edit", "button" and "static",
// as the rest of the layer (USER) and the tests see them.
// Implemented:  [x] registering the three classes (idempotent)  [x] the WM_COMMAND layout
//               [x] a count of the controls' private records, for leak checks
// Left out:  [ ] the other predefined classes (listbox, combobox, scrollbar)
// Depends on: win16/user.h
#pragma once

#include "platform/win16/user.h"

#include <cstddef>

namespace plat::controls {

// Registers the classes with USER. A class that is already registered stays as it is, so this
// may be called any number of times. The layer's start-up calls it (platform/start.h); USER
// itself never does.
void register_predefined_classes();

// A control tells its parent of an event as a native Win32 build does:
//     SendMessage(parent, WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)control)
// with id = GetDlgCtrlID(control) in LOWORD(wParam), the notification code (BN_CLICKED,
// EN_CHANGE, ...) in HIWORD(wParam), and the control's whole handle in lParam.

// Edit and button controls alive now (each keeps a record from WM_CREATE to WM_DESTROY).
size_t live_states();

} // namespace plat::controls
