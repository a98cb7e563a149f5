// platform/controls/controls.h: the predefined window classes "edit", "button" and "static",
// as the rest of the layer (USER) and the tests see them.
// Implemented:  [x] registering the three classes (idempotent)  [x] the WM_COMMAND layout
//               [x] a count of the controls' private records, for leak checks
// Left out:  [ ] the other predefined classes (listbox, combobox, scrollbar)
// Depends on: win16/user.h
#pragma once

#include "platform/win16/user.h"

#include <cstddef>
#include <cstdint>

namespace plat::controls {

// Registers the classes with USER. A class that is already registered stays as it is, so this
// may be called any number of times.
void register_predefined_classes();

// A control tells its parent of an event with
//     SendMessage(parent, WM_COMMAND, id, lParam)
// where id is GetDlgCtrlID(control) and lParam, 64 bits wide here, carries the control's handle
// value in its low 32 bits and the notification code (BN_CLICKED, EN_CHANGE, ...) in the 32
// bits above them.
static_assert(sizeof(LPARAM) == 8, "the WM_COMMAND layout needs a 64-bit LPARAM");

inline LPARAM command_lparam(HWND control, UINT code) {
    uint64_t handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(control));
    return static_cast<LPARAM>((static_cast<uint64_t>(code) << 32) | handle);
}
inline HWND command_control(LPARAM lParam) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(static_cast<uint32_t>(lParam)));
}
inline UINT command_code(LPARAM lParam) {
    return static_cast<UINT>(static_cast<uint64_t>(lParam) >> 32);
}

// Edit and button controls alive now (each keeps a record from WM_CREATE to WM_DESTROY).
size_t live_states();

} // namespace plat::controls
