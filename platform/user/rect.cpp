// platform/user/rect.cpp: SetRect, the one rectangle helper the interface offers.
// Implemented:  [x] SetRect (FALSE for a null record)
// Left out:  [ ] the other rectangle helpers (OffsetRect, IntersectRect, PtInRect ...)
// Depends on: win16/user.h
#include "platform/win16.h"

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) noexcept {
    if (!rect) {
        return FALSE;
    }
    *rect = {left, top, right, bottom};
    return TRUE;
}
