// What a refused picture file is, told from its first bytes; a bitmap is none of the kinds.
#include "picture/picture_lookalike.h"
#include "tests/picture/picture_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane::test {
namespace {

// Gives the opening bytes of several kinds of file to LookalikeOfStart and checks the kind it
// names. A second test sends a short PNG through LookalikeOfFile, which has to open, read and
// close the file itself. The PictureTest fixture then compares the number of open files with the
// one before the test.
struct LookalikeCase {
    const char* name;
    std::string start;
    PictureLookalike kind;
};

// Starts with zero bytes inside carry an explicit length, since a plain literal ends at its first
// zero: the GIF row is only 7 bytes long. A PNG needs its whole 8-byte mark, so 6 bytes of it
// count as nothing known.
const LookalikeCase kCases[] = {
    {"nothing", "", kLooksEmpty},
    {"PNG", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16), kLooksLikePng},
    {"PNG cut after its mark", std::string("\x89PNG\r\n\x1a\n", 8), kLooksLikePng},
    {"PNG cut inside its mark", std::string("\x89PNG\r\n", 6), kLooksLikeNothingKnown},
    {"JPEG", std::string("\xff\xd8\xff\xe0\0\x10JFIF\0", 11), kLooksLikeJpeg},
    {"GIF", "GIF89a\x10\0\x10\0", kLooksLikeGif},
    {"TIFF", std::string("II*\0\x08\0\0\0", 8), kLooksLikeTiff},
    {"WebP", std::string("RIFF\x24\0\0\0WEBPVP8 ", 16), kLooksLikeWebp},
    {"a WAVE file, RIFF too", std::string("RIFF\x24\0\0\0WAVEfmt ", 16), kLooksLikeNothingKnown},
    {"zip", std::string("PK\x03\x04\x14\0\0\0", 8), kLooksLikeZip},
    {"web page", "\xef\xbb\xbf\r\n  <!DOCTYPE html>", kLooksLikeWebPage},
    {"web page without a doctype", "<HTML><head>", kLooksLikeWebPage},
    {"text", "s,frequency\r\n0.5", kLooksLikeText},
    {"UTF-8 text", "Łukasz's notes", kLooksLikeText},
    {"a bitmap's start", std::string("BM\x36\x10\0\0\0\0\0\0\x36\x04\0\0", 14),
     kLooksLikeNothingKnown},
};

TEST(PictureLookalike, TheFirstBytesTellTheKindsPeopleMistakeForABitmap) {
    for (const LookalikeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Cut to the number of bytes the function is meant to see; shorter starts stay whole.
        const std::string start = c.start.substr(0, kLookalikeBytes);
        EXPECT_EQ(LookalikeOfStart(reinterpret_cast<const BYTE*>(start.data()),
                                   static_cast<UINT>(start.size())),
                  c.kind);
    }
}

using PictureLookalikeFile = PictureTest;

TEST_F(PictureLookalikeFile, IsReadFromItsStartAndClosedAndAMissingOneIsNothingKnown) {
    const std::string png = PictureTest::WriteFile(
        Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0});
    EXPECT_EQ(LookalikeOfFile(png.c_str()), kLooksLikePng);
    std::remove(png.c_str());
    // A file that cannot be opened is told apart from an empty one, which would be kLooksEmpty.
    EXPECT_EQ(LookalikeOfFile("/nonexistent/BKGND.BMP"), kLooksLikeNothingKnown);
}

} // namespace
} // namespace morvane::test
