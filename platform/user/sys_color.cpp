// platform/user/sys_color.cpp: GetSysColor, the desktop's colour scheme.
// Implemented:  [x] the 21 system colours of the default scheme (COLOR_SCROLLBAR ..
//                   COLOR_BTNHIGHLIGHT), as class backgrounds (COLOR_* + 1), the layer's own
//                   controls and the message box draw with them
// Left out:  [ ] SetSysColors and WM_SYSCOLORCHANGE (the scheme never changes)
// Depends on: win16/user.h
#include "platform/win16.h"

#include <iterator>

namespace {

// Indexed by COLOR_*.
constexpr COLORREF kScheme[] = {
    RGB(192, 192, 192), // COLOR_SCROLLBAR
    RGB(0, 128, 128),   // COLOR_BACKGROUND
    RGB(0, 0, 128),     // COLOR_ACTIVECAPTION
    RGB(255, 255, 255), // COLOR_INACTIVECAPTION
    RGB(255, 255, 255), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(192, 192, 192), // COLOR_ACTIVEBORDER
    RGB(192, 192, 192), // COLOR_INACTIVEBORDER
    RGB(255, 255, 255), // COLOR_APPWORKSPACE
    RGB(0, 0, 128),     // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(0, 0, 0),       // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
};
static_assert(std::size(kScheme) == COLOR_BTNHIGHLIGHT + 1);

} // namespace

DWORD GetSysColor(int index) noexcept {
    if (index < 0 || index >= static_cast<int>(std::size(kScheme))) {
        return 0;
    }
    return kScheme[index];
}
