// platform/win16/kernel.h: KERNEL: files, movable global memory, the local heap, module path.
#pragma once

#include "platform/win16/types.h"

#define HFILE_ERROR ((HFILE)-1)
#define OF_READ 0x0000

HFILE _lopen(LPCSTR path, int mode) noexcept;
UINT _lread(HFILE file, void* buffer, UINT count) noexcept; // (UINT)-1 on error
LONG _llseek(HFILE file, LONG offset, int origin) noexcept; // -1 on error
HFILE _lclose(HFILE file) noexcept;                         // 0, or HFILE_ERROR

// What lies at a path, following links: INVALID_FILE_ATTRIBUTES when nothing (or nothing that
// can be reached), else one of the others.
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_DEVICE 0x00000040
#define FILE_ATTRIBUTE_NORMAL 0x00000080
DWORD GetFileAttributes(LPCSTR path) noexcept;

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

HGLOBAL GlobalAlloc(UINT flags, DWORD size) noexcept;
void* GlobalLock(HGLOBAL block) noexcept;
BOOL GlobalUnlock(HGLOBAL block) noexcept;  // 0 once the block is no longer locked
HGLOBAL GlobalFree(HGLOBAL block) noexcept; // 0 on success, else the handle
DWORD GlobalSize(HGLOBAL block) noexcept;

#define LMEM_FIXED 0x0000
#define LMEM_ZEROINIT 0x0040
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

// A fixed local block's handle is also its address.
HLOCAL LocalAlloc(UINT flags, UINT size) noexcept;
HLOCAL LocalFree(HLOCAL block) noexcept; // 0 on success, else the handle

int GetModuleFileName(HINSTANCE instance, LPSTR buffer, int size) noexcept;
