// platform/win16.h: the Windows 3.1 programming interface as the program sees it.
//
// The one header of the layer that program code includes. Names, values and argument orders
// are the platform's; widths are at least the 16-bit platform's. Handles are opaque checked
// values (kind, slot, generation): a stale, zero or wrong-kind handle makes a call fail with
// its documented failure result.
#pragma once

#if defined(_WIN32) // the Windows build: Windows itself, with the few calls Win32 changed
#include "platform/win32/win16_on_win32.h"
#else
#include "platform/win16/gdi.h"
#include "platform/win16/kernel.h"
#include "platform/win16/types.h"
#include "platform/win16/user.h"
#endif
