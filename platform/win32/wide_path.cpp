// platform/win32/wide_path.cpp: the program's calls that carry a path or a text that may hold
// one, over Win32's wide functions, with the program's strings in UTF-8.
//
// The manifest asks for UTF-8 as the ANSI code page (Windows 10 1903 and later; Wine 8 honours
// it too); an older Windows ignores that and its ANSI calls would turn a folder named
// "Klasse 5 Łukasz" or "生物" into question marks. These go through UTF-16 instead, whatever the
// code page, so that the program file's path, the open and the box that names the file agree
// on every Windows.
// Implemented:  [x] GetModuleFileName: the path in UTF-8, cut short as the ANSI call cuts it
//               [x] _lopen: OF_READ, OF_WRITE, OF_READWRITE and the OF_SHARE_* modes
//               [x] GetFileAttributes, MessageBox
//               [x] a string that is not UTF-8 goes to the ANSI call unchanged
// Left out:  [ ] OF_CREATE and the other OpenFile actions: the program only reads
// Depends on: <windows.h>
#include "platform/win32/win16.h"

#include <cstring>

// This file is what the program's names mean; here they are Win32's own.
#undef _lopen

namespace {

// The longest path Windows gives, in UTF-16 units and in UTF-8 bytes, each with its zero.
const int kWideSize = 32768;
const int kUtf8Size = 3 * kWideSize;

wchar_t g_wide[kWideSize];
wchar_t g_wideCaption[kWideSize];
char g_utf8[kUtf8Size];

// FALSE when text is no UTF-8 or too long.
BOOL ToWide(LPCSTR text, wchar_t* wide) {
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, wide, kWideSize) > 0;
}

DWORD ShareOf(int mode) {
    switch (mode & 0x70) {
    case OF_SHARE_EXCLUSIVE:
        return 0;
    case OF_SHARE_DENY_WRITE:
        return FILE_SHARE_READ;
    case OF_SHARE_DENY_READ:
        return FILE_SHARE_WRITE;
    default: // compatibility mode and OF_SHARE_DENY_NONE
        return FILE_SHARE_READ | FILE_SHARE_WRITE;
    }
}

DWORD AccessOf(int mode) {
    switch (mode & 3) {
    case OF_WRITE:
        return GENERIC_WRITE;
    case OF_READWRITE:
        return GENERIC_READ | GENERIC_WRITE;
    default:
        return GENERIC_READ;
    }
}

} // namespace

DWORD Win16GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size) noexcept {
    if (buffer == NULL || size == 0) {
        return 0;
    }
    const DWORD units = GetModuleFileNameW(module, g_wide, kWideSize);
    if (units == 0 || units >= static_cast<DWORD>(kWideSize)) {
        return GetModuleFileNameA(module, buffer, size);
    }
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, g_wide, -1, g_utf8, kUtf8Size, NULL, NULL);
    if (bytes <= 0) {
        return GetModuleFileNameA(module, buffer, size);
    }
    // As the ANSI call: a path too long for the buffer is cut to fill it, and its length is
    // then the buffer's size.
    const DWORD length = static_cast<DWORD>(bytes - 1);
    const DWORD copied = length < size ? length : size - 1;
    std::memcpy(buffer, g_utf8, copied);
    buffer[copied] = '\0';
    return length < size ? length : size;
}

HFILE Win16_lopen(LPCSTR path, int mode) noexcept {
    if (path == NULL || !ToWide(path, g_wide)) {
        return _lopen(path, mode);
    }
    HANDLE file = CreateFileW(g_wide, AccessOf(mode), ShareOf(mode), NULL, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) {
        return HFILE_ERROR;
    }
    // As Win32's own _lopen: _lread and _lclose take the handle back from the HFILE.
    return static_cast<HFILE>(reinterpret_cast<INT_PTR>(file));
}

DWORD Win16GetFileAttributes(LPCSTR path) noexcept {
    if (path == NULL || !ToWide(path, g_wide)) {
        return GetFileAttributesA(path);
    }
    return GetFileAttributesW(g_wide);
}

int Win16MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) noexcept {
    if (text == NULL || caption == NULL || !ToWide(text, g_wide) ||
        !ToWide(caption, g_wideCaption)) {
        return MessageBoxA(owner, text, caption, type);
    }
    return MessageBoxW(owner, g_wide, g_wideCaption, type);
}
