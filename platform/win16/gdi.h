// platform/win16/gdi.h: GDI: device contexts, pens, fonts, text, palettes, DIB copies.
#pragma once

#include "platform/win16/types.h"

// Stock objects.
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13
#define DEFAULT_PALETTE 15
HGDIOBJ GetStockObject(int object) noexcept;

// Pens.
#define PS_SOLID 0
#define PS_NULL 5
HPEN CreatePen(int style, int width, COLORREF color) noexcept;

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) noexcept; // the object of that kind before, or 0
BOOL DeleteObject(HGDIOBJ object) noexcept; // FALSE for a selected, stock or unknown object

// Lines. MoveTo returns the old position, x in the low and y in the high word.
DWORD MoveTo(HDC hdc, int x, int y) noexcept;
BOOL LineTo(HDC hdc, int x, int y) noexcept;

// Attributes.
#define CLR_INVALID 0xFFFFFFFF
#define TRANSPARENT 1
#define OPAQUE 2
int SetBkMode(HDC hdc, int mode) noexcept;
COLORREF SetBkColor(HDC hdc, COLORREF color) noexcept;
COLORREF SetTextColor(HDC hdc, COLORREF color) noexcept;
#define MM_TEXT 1
int SetMapMode(HDC hdc, int mode) noexcept;

// Fonts and text.
#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700
#define ANSI_CHARSET 0

// The 16-bit platform's 50-byte logical font record.
struct LOGFONT {
    int16_t lfHeight; // < 0: character height without internal leading; > 0: cell height
    int16_t lfWidth;
    int16_t lfEscapement; // tenths of a degree, counterclockwise
    int16_t lfOrientation;
    int16_t lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};
static_assert(sizeof(LOGFONT) == 50);
typedef LOGFONT* LPLOGFONT;

HFONT CreateFontIndirect(const LOGFONT* font) noexcept;
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) noexcept;
// Width of the text in the low word, height of its cell in the high word, as if unrotated.
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) noexcept;
int SetTextJustification(HDC hdc, int extra, int breaks) noexcept;

int MulDiv(int number, int numerator, int denominator) noexcept; // -1 when dividing by zero

// Palettes.
struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1]; // palNumEntries entries
};
static_assert(sizeof(PALETTEENTRY) == 4 && sizeof(LOGPALETTE) == 8);
typedef LOGPALETTE* LPLOGPALETTE;

HPALETTE CreatePalette(const LOGPALETTE* palette) noexcept;
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL background) noexcept;
UINT RealizePalette(HDC hdc) noexcept;

// Device-independent bitmaps.
#pragma pack(push, 1)
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

#include "platform/win16/dib_rule.h"

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
typedef BITMAPINFO* LPBITMAPINFO;

#define BI_RGB 0
#define DIB_RGB_COLORS 0
#define SRCCOPY 0x00CC0020
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3

int SetStretchBltMode(HDC hdc, int mode) noexcept;
int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, int width, int height, int xSrc, int ySrc,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                      UINT colorUse) noexcept;
int StretchDIBits(HDC hdc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info,
                  UINT colorUse, DWORD rop) noexcept;
