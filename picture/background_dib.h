// picture/background_dib.h: the background picture, a packed device-independent bitmap held in
// one movable global-memory block (information header, colour table, pixel bits).
//
// The block is locked only for the duration of one operation, so that the platform may move it
// between uses; nothing keeps a pointer into it past Unlock.
#pragma once

#include "picture/picture_fault.h"
#include "platform/win16.h"

class BackgroundDib {
public:
    BackgroundDib();
    ~BackgroundDib();
    BackgroundDib(const BackgroundDib&) = delete;
    BackgroundDib& operator=(const BackgroundDib&) = delete;

    // Replaces whatever is held by the file less its 14-byte file header.
    BOOL Load(const char* path);
    // Why the last Load refused its file; kPictureGood after one that succeeded.
    PictureFault Fault() const { return m_fault; }
    // Locks do not nest: one Unlock releases however many Lock calls came before it.
    BOOL Lock();
    BOOL Unlock();
    BOOL Free();
    // Precondition: locked (0 otherwise).
    int ColorCount();

    // A new palette from the colour table, owned by the caller; 0 when none could be made.
    HPALETTE MakePalette();
    // Draws the part src (null: the whole picture) into dest (null: the same rectangle as
    // src); hpal 0 selects no palette. The scan lines the copy reports, 0 when nothing was drawn.
    int Paint(HDC hdc, const RECT* dest, const RECT* src, HPALETTE hpal);

    // The state, for those who watch it: the block's handle (0 while empty) and its first
    // byte (null unless locked).
    HGLOBAL BlockHandle() const { return m_hDib; }
    const BYTE* LockedBytes() const { return m_lpDib; }

private:
    HGLOBAL m_hDib;
    BYTE* m_lpDib;
    PictureFault m_fault = kPictureGood;
};

// The one picture of the program, alive from static initialisation until program exit.
extern BackgroundDib g_background;
