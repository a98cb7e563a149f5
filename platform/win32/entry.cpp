// platform/win32/entry.cpp: WinMain of the Windows build; the program's own WinMain, renamed by
// win16_on_win32.h, is called from here.
// Implemented:  [x] hPrevInstance nonzero while another copy runs in the user's session (a named
//                   mutex in the session's namespace, held until WinMain returns)
// Left out:  [ ] the previous copy's own instance handle: the program only asks whether one runs
// Depends on: win16_on_win32.h (Win16WinMain)
#include "platform/win32/win16_on_win32.h"

// This file defines Windows' WinMain itself.
#undef WinMain

namespace {

const char kRunningMutex[] = "Local\\Morvane";

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int cmdShow) {
    HANDLE running = CreateMutexA(NULL, FALSE, kRunningMutex);
    const bool another = running != NULL && GetLastError() == ERROR_ALREADY_EXISTS;
    // Any nonzero handle will do: the program only asks whether there is one.
    const int result = Win16WinMain(instance, another ? instance : NULL, cmdLine, cmdShow);
    if (running != NULL) {
        CloseHandle(running);
    }
    return result;
}
