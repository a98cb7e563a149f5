// picture/dib_header.cpp: the header fields of a packed bitmap and the checks Load makes.
#include "picture/dib_header.h"

#include <cstdint>

namespace {

// The palette record of (count + 2) * 4 bytes lives in one local-heap block: a 16-bit size.
const uint64_t kMaxPaletteRecord = 0xFFFF;
// Coordinates are 16-bit signed values: a side above this cannot be addressed.
const LONG kMaxSide = 0x7FFF;

BOOL IsDrawableBitCount(WORD bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24;
}

// Rows are padded to whole 32-bit words; 64-bit, so no header can overflow it.
uint64_t BitsSize(const BYTE* block) {
    uint64_t width = static_cast<uint64_t>(DibDword(block + kDibWidthField));
    uint64_t height = static_cast<uint64_t>(DibDword(block + kDibHeightField));
    uint64_t rowBytes = (width * DibWord(block + kDibBitCountField) + 31) / 32 * 4;
    return rowBytes * height;
}

} // namespace

WORD DibWord(const BYTE* p) {
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

DWORD DibDword(const BYTE* p) {
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
           (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24);
}

WORD DibColorCount(const BYTE* block) {
    DWORD clrUsed = DibDword(block + kDibClrUsedField);
    if (clrUsed != 0) {
        return LOWORD(clrUsed);
    }
    switch (DibWord(block + kDibBitCountField)) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

int DibWidth(const BYTE* block) {
    return static_cast<int16_t>(DibWord(block + kDibWidthField));
}

int DibHeight(const BYTE* block) {
    return static_cast<int16_t>(DibWord(block + kDibHeightField));
}

DWORD DibBitsOffset(const BYTE* block) {
    return DibDword(block + kDibSizeField) + 4 * static_cast<DWORD>(DibColorCount(block));
}

void DibFillPalette(const BYTE* block, WORD count, LOGPALETTE* record) {
    record->palVersion = 0x300;
    record->palNumEntries = count;
    // The record holds count entries from palPalEntry on, beyond the declared array.
    PALETTEENTRY* entries = record->palPalEntry;
    const BYTE* table = block + DibDword(block + kDibSizeField);
    // A table entry is blue, green, red and a reserved byte that is not read.
    for (WORD i = 0; i < count; ++i) {
        const BYTE* color = table + 4 * i;
        entries[i].peRed = color[2];
        entries[i].peGreen = color[1];
        entries[i].peBlue = color[0];
        entries[i].peFlags = 0;
    }
}

BOOL DibHeaderFits(const BYTE* block, DWORD size) {
    return DibHeaderFault(block, size) == kPictureGood ? TRUE : FALSE;
}

PictureFault DibHeaderFault(const BYTE* block, DWORD size) {
    if (block == NULL || size < kDibFieldsSize) {
        return kPictureTooShort;
    }
    // The platform's own rule of header sizes: a picture accepted here is one the copies draw.
    DWORD headerSize = DibDword(block + kDibSizeField);
    if (headerSize < kDibFieldsSize) {
        return kPictureHeaderTooSmall;
    }
    if (headerSize > size) {
        return kPictureHeaderTooLong;
    }
    if (!IsDrawableDibHeaderSize(headerSize)) {
        return kPictureHeaderTooBig;
    }
    // The copy operations draw only uncompressed single-plane pictures of these depths, and
    // the program draws every picture the right way up with positive 16-bit sides.
    LONG width = static_cast<LONG>(DibDword(block + kDibWidthField));
    LONG height = static_cast<LONG>(DibDword(block + kDibHeightField));
    if (DibWord(block + kDibPlanesField) != 1) {
        return kPictureNotOnePlane;
    }
    if (DibDword(block + kDibCompressionField) != BI_RGB) {
        return kPictureCompressed;
    }
    if (!IsDrawableBitCount(DibWord(block + kDibBitCountField))) {
        return kPictureBitCount;
    }
    if (width <= 0 || width > kMaxSide) {
        return kPictureWidth;
    }
    if (height <= 0 || height > kMaxSide) {
        return kPictureHeight;
    }
    // The copies read all 32 bits of biClrUsed, the program its low 16: both must agree.
    DWORD clrUsed = DibDword(block + kDibClrUsedField);
    if (clrUsed > 0xFFFF) {
        return kPictureClrUsedTooWide;
    }
    uint64_t count = DibColorCount(block);
    if ((count + 2) * 4 > kMaxPaletteRecord) {
        return kPictureTooManyColours;
    }
    uint64_t bitsOffset = static_cast<uint64_t>(headerSize) + 4 * count;
    if (bitsOffset > size) {
        return kPictureTableCutShort;
    }
    return bitsOffset + BitsSize(block) <= size ? kPictureGood : kPictureBitsCutShort;
}
