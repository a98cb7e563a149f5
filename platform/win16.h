// platform/win16.h: the Windows 3.1 programming interface as the program sees it.
//
// The one header of the layer that program code includes. Names, values and argument orders
// are the platform's; widths are at least the 16-bit platform's. Handles are opaque checked
// values (kind, slot, generation): a stale, zero or wrong-kind handle makes a call fail with
// its documented failure result. The Windows build's program sees platform/win32/win16.h at
// this path instead (cmake/Windows.cmake): Windows itself.
#pragma once

#include "platform/win16/gdi.h"
#include "platform/win16/kernel.h"
#include "platform/win16/types.h"
#include "platform/win16/user.h"
