// platform/win32/entry.cpp: main() of the Windows build. MinGW-w64's start-up code calls main(),
// and its library's main() calls WinMain with hPrevInstance always NULL, as Win32 does; this one
// takes its place and tells the program's WinMain whether another copy runs.
// Implemented:  [x] hPrevInstance nonzero while another copy runs in the user's session (a named
//                   mutex in the session's namespace, held until WinMain returns)
//               [x] lpCmdLine the command line after the program's name, nCmdShow as the
//                   starter asked (SW_SHOWDEFAULT when it did not)
// Left out:  [ ] the previous copy's own instance handle: the program only asks whether one runs
// Depends on: the program's WinMain, as <windows.h> declares it
#include <windows.h>

namespace {

const char kRunningMutex[] = "Local\\Morvane";

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// What follows the program's name and the blanks after it. The name is quoted when it holds
// blanks.
LPSTR arguments_after_program_name(LPSTR line) {
    bool quoted = false;
    while (*line != '\0' && (quoted || !is_blank(*line))) {
        if (*line == '"') {
            quoted = !quoted;
        }
        ++line;
    }
    while (is_blank(*line)) {
        ++line;
    }
    return line;
}

int show_command() {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWDEFAULT;
}

} // namespace

int main() {
    HANDLE running = CreateMutexA(NULL, FALSE, kRunningMutex);
    const bool another = running != NULL && GetLastError() == ERROR_ALREADY_EXISTS;
    const HINSTANCE instance = GetModuleHandleA(NULL);
    // Any nonzero handle will do: the program only asks whether there is one.
    const int result = WinMain(instance, another ? instance : NULL,
                               arguments_after_program_name(GetCommandLineA()), show_command());
    if (running != NULL) {
        CloseHandle(running);
    }
    return result;
}
