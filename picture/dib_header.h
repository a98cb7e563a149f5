// picture/dib_header.h: reading the fields of a packed bitmap's information header, and the
// checks that keep every reader of the block (ours and the platform's copies) inside it.
//
// The fields are read byte by byte, little-endian as the file stores them, so any byte array
// may be handed in, aligned or not.
#pragma once

#include "picture/picture_fault.h"
#include "platform/win16.h"

// Offsets of the fields within the block (the information header starts at byte 0).
const DWORD kDibSizeField = 0;
const DWORD kDibWidthField = 4;
const DWORD kDibHeightField = 8;
const DWORD kDibPlanesField = 12;
const DWORD kDibBitCountField = 14;
const DWORD kDibCompressionField = 16;
const DWORD kDibClrUsedField = 32;
// The fields above lie in the first 40 bytes: a shorter block cannot be read.
const DWORD kDibFieldsSize = 40;

WORD DibWord(const BYTE* p);
DWORD DibDword(const BYTE* p);

// The number of colour-table entries of the header: biClrUsed's low 16 bits when biClrUsed is
// nonzero, else as biBitCount gives it (0 for a bit count without a table).
WORD DibColorCount(const BYTE* block);
// The picture's width and height: the low 16 bits of the fields, as signed values.
int DibWidth(const BYTE* block);
int DibHeight(const BYTE* block);
// Where the pixel bits begin: right behind the colour table.
DWORD DibBitsOffset(const BYTE* block);

// The palette record of the colour table's first count entries. Precondition: record has room
// for count entries, the table holds them.
void DibFillPalette(const BYTE* block, WORD count, LOGPALETTE* record);

// TRUE when the block of size bytes holds a header the copy operations can draw (its size
// among those IsDrawableDibHeaderSize names), the whole colour table and all the pixel bits
// the header describes.
BOOL DibHeaderFits(const BYTE* block, DWORD size);
// The same checks, one by one: kPictureGood when all pass, else the first that fails.
PictureFault DibHeaderFault(const BYTE* block, DWORD size);
