// tools/make-background/bmp_file.h: an 8-bit uncompressed device-independent bitmap file.
//
// The Windows 3.x layout: the 14-byte file header, the 40-byte information header with
// biClrUsed 0, a table of all 256 colours, then the rows bottom row first, each padded to a
// whole number of 32-bit words.
#pragma once

#include "quantize.h"

#include <cstdint>
#include <vector>

namespace background {

std::vector<uint8_t> EncodeBmp(const IndexedPicture& picture);

} // namespace background
