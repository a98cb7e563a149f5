// tools/make-background/bmp_file.cpp: the bytes of the file, little-endian throughout.
#include "bmp_file.h"

namespace background {
namespace {

// Serialises an indexed picture into one byte vector. EncodeBmp works out the sizes first, since
// the header states the total length and the pixel offset before any pixel is written, then
// appends headers, colour table and rows strictly in file order. The fields go out low byte first
// by shifting, so the host's byte order does not matter.
void PutWord(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutDword(std::vector<uint8_t>& out, uint32_t v) {
    PutWord(out, v & 0xFFFF);
    PutWord(out, v >> 16);
}

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kTableSize = 256 * 4;
// 72 dots per inch, in dots per metre.
constexpr uint32_t kPelsPerMeter = 2835;

} // namespace

std::vector<uint8_t> EncodeBmp(const IndexedPicture& picture) {
    // Rounds the width up to a multiple of 4: 5 gives 8, and 8 stays 8.
    const uint32_t rowBytes = (static_cast<uint32_t>(picture.w) + 3) / 4 * 4;
    const uint32_t bitsSize = rowBytes * static_cast<uint32_t>(picture.h);
    // 14 + 40 + 1024 = 1078, where the first row starts.
    const uint32_t offBits = kFileHeaderSize + kInfoHeaderSize + kTableSize;
    std::vector<uint8_t> out;
    out.reserve(offBits + bitsSize);
    out.push_back('B');
    out.push_back('M');
    PutDword(out, offBits + bitsSize);
    PutWord(out, 0);
    PutWord(out, 0);
    PutDword(out, offBits);

    PutDword(out, kInfoHeaderSize);
    PutDword(out, static_cast<uint32_t>(picture.w));
    // A positive height declares the rows bottom-up, which the row loop below must match.
    PutDword(out, static_cast<uint32_t>(picture.h));
    PutWord(out, 1);  // planes
    PutWord(out, 8);  // bits per pixel
    PutDword(out, 0); // BI_RGB: uncompressed
    PutDword(out, bitsSize);
    PutDword(out, kPelsPerMeter);
    PutDword(out, kPelsPerMeter);
    PutDword(out, 0); // colours used: all 256 of the bit count
    PutDword(out, 0); // all of them important

    for (const Rgb& c : picture.palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    for (int y = picture.h - 1; y >= 0; --y) {
        const uint8_t* row = picture.index.data() + static_cast<size_t>(y) * picture.w;
        out.insert(out.end(), row, row + picture.w);
        // Adds the 0 to 3 zero bytes already counted in bitsSize.
        out.resize(out.size() + (rowBytes - static_cast<uint32_t>(picture.w)), 0);
    }
    return out;
}

} // namespace background
