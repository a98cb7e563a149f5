// wine_box: starts a Windows program under Wine and reads the message box it shows, as a user
// would see it: built by the Windows build (cmake/Windows.cmake), run by test-windows.sh.
//
//   wine wine_box.exe PROGRAM.EXE [ARGUMENTS]
//
// Waits up to 30 s for a message box (class #32770) of the program, then prints, in UTF-8,
//   caption: CAPTION
//   icon: yes|no          (a static control showing an icon)
//   text: TEXT            (its text, each line end as " / ")
// presses its OK button, and prints "exit: CODE" once the program has ended. Exit code 0 when a
// box was seen and the program ended; 1 otherwise (printing "no box" when none came).
#include <windows.h>

#include <string>

namespace {

const DWORD kPatienceMs = 30000;

void Print(const std::wstring& line) {
    const std::wstring whole = line + L"\n";
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, whole.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, whole.c_str(), -1, utf8.data(), bytes, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(bytes - 1), &written,
              nullptr);
}

// Our command line less our own name: the program's.
const wchar_t* ProgramCommandLine() {
    const wchar_t* line = GetCommandLineW();
    bool quoted = false;
    while (*line != L'\0' && (quoted || (*line != L' ' && *line != L'\t'))) {
        quoted = *line == L'"' ? !quoted : quoted;
        ++line;
    }
    while (*line == L' ' || *line == L'\t') {
        ++line;
    }
    return line;
}

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[64] = L"";
    GetClassNameW(hwnd, name, 64);
    return name;
}

std::wstring TextOf(HWND hwnd) {
    wchar_t text[4096] = L"";
    GetWindowTextW(hwnd, text, 4096);
    return text;
}

struct Search {
    DWORD process;
    HWND box;
};

BOOL CALLBACK FindBox(HWND hwnd, LPARAM context) {
    Search* search = reinterpret_cast<Search*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process == search->process && IsWindowVisible(hwnd) && ClassOf(hwnd) == L"#32770") {
        search->box = hwnd;
        return FALSE;
    }
    return TRUE;
}

struct Contents {
    bool icon = false;
    std::wstring text;
};

BOOL CALLBACK ReadChild(HWND child, LPARAM context) {
    Contents* contents = reinterpret_cast<Contents*>(context);
    if (ClassOf(child) != L"Static" || !IsWindowVisible(child)) {
        return TRUE;
    }
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        contents->icon = true;
    } else if (contents->text.empty()) {
        contents->text = TextOf(child);
    }
    return TRUE;
}

std::wstring OnOneLine(std::wstring text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r') {
            continue;
        }
        out += text[i] == L'\n' ? std::wstring(L" / ") : std::wstring(1, text[i]);
    }
    return out;
}

} // namespace

int main() {
    std::wstring command = ProgramCommandLine();
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (command.empty() || !CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0,
                                           nullptr, nullptr, &startup, &started)) {
        Print(L"cannot start: " + command);
        return 1;
    }
    Search search = {started.dwProcessId, nullptr};
    const DWORD began = GetTickCount();
    while (search.box == nullptr && GetTickCount() - began < kPatienceMs &&
           WaitForSingleObject(started.hProcess, 50) == WAIT_TIMEOUT) {
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
    }
    if (search.box != nullptr) {
        Contents contents;
        EnumChildWindows(search.box, ReadChild, reinterpret_cast<LPARAM>(&contents));
        Print(L"caption: " + TextOf(search.box));
        Print(contents.icon ? L"icon: yes" : L"icon: no");
        Print(L"text: " + OnOneLine(contents.text));
        PostMessageW(search.box, WM_COMMAND, IDOK, 0);
    } else {
        Print(L"no box");
    }
    DWORD code = 1;
    const bool ended = WaitForSingleObject(started.hProcess, kPatienceMs) == WAIT_OBJECT_0;
    if (ended) {
        GetExitCodeProcess(started.hProcess, &code);
        Print(L"exit: " + std::to_wstring(code));
    } else {
        TerminateProcess(started.hProcess, 1);
        Print(L"still running");
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return search.box != nullptr && ended ? 0 : 1;
}
