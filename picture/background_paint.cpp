// picture/background_paint.cpp: the palette from the colour table, and drawing the picture.
#include "picture/background_dib.h"

#include "picture/dib_header.h"

#include <cstdint>

HPALETTE BackgroundDib::MakePalette() {
    if (!Lock()) {
        return 0;
    }
    int count = ColorCount();
    // Fixed: the handle is the record's address.
    HLOCAL hRecord = LocalAlloc(LMEM_FIXED | LMEM_ZEROINIT, static_cast<UINT>((count + 2) * 4));
    if (hRecord == 0) {
        Unlock();
        return 0;
    }
    LOGPALETTE* record = static_cast<LOGPALETTE*>(hRecord);
    DibFillPalette(m_lpDib, static_cast<WORD>(count), record);
    HPALETTE palette = CreatePalette(record);
    LocalFree(hRecord);
    Unlock();
    return palette;
}

int BackgroundDib::Paint(HDC hdc, const RECT* dest, const RECT* src, HPALETTE hpal) {
    if (!Lock()) {
        return 0;
    }
    int height = DibHeight(m_lpDib);
    RECT whole;
    if (src == NULL) {
        SetRect(&whole, 0, 0, DibWidth(m_lpDib), height);
        src = &whole;
    }
    if (dest == NULL) {
        dest = src;
    }
    HPALETTE old = 0;
    if (hpal != 0) {
        old = SelectPalette(hdc, hpal, FALSE);
        RealizePalette(hdc);
    }
    // Stays set on return: a scaled copy drops the rows and columns it eliminates.
    SetStretchBltMode(hdc, COLORONCOLOR);
    int w = static_cast<int16_t>(dest->right - dest->left);
    int h = static_cast<int16_t>(dest->bottom - dest->top);
    int sw = static_cast<int16_t>(src->right - src->left);
    int sh = static_cast<int16_t>(src->bottom - src->top);
    // Scan lines are stored bottom row first, so the copies count the source's y from there.
    int ySrc = static_cast<int16_t>(height - src->bottom);
    const BYTE* bits = m_lpDib + DibBitsOffset(m_lpDib);
    const BITMAPINFO* info = reinterpret_cast<const BITMAPINFO*>(m_lpDib);
    int lines;
    if (w == sw && h == sh) {
        lines = SetDIBitsToDevice(hdc, dest->left, dest->top, w, h, src->left, ySrc, 0,
                                  static_cast<UINT>(height), bits, info, DIB_RGB_COLORS);
    } else {
        lines = StretchDIBits(hdc, dest->left, dest->top, w, h, src->left, ySrc, sw, sh, bits, info,
                              DIB_RGB_COLORS, SRCCOPY);
    }
    Unlock();
    if (old != 0) {
        SelectPalette(hdc, old, FALSE);
    }
    return lines;
}
