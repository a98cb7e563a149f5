// PNG files, and the picture checks built on them: round trips, refused files, goldens.
#include "platform/gdi/png.h"
#include "tests/support/golden.h"
#include "tests/support/pixels.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace morvane::test {
namespace {

// Writes pictures made from text art to PNG files, reads them back and checks the pixels, then
// gives the reader broken files and the writer paths it can't use. from_art turns characters into
// colours and expect_art compares in the other direction; this legend holds the colours that have
// to be passed to expect_art besides its own. Files go to test_output_dir under a png_ prefix. The
// golden tests compare a surface with a stored picture and read back the two pictures a mismatch
// saves. Failures come back as false or an empty optional.
const Legend kColours = {{'g', 0x00FF00}, {'b', 0x0000FF}, {'o', 0x123456}};

// Fills a surface from art, the inverse of expect_art.
plat::Surface from_art(int32_t w, int32_t h, const char* art) {
    Legend legend = {{'.', 0xFFFFFF}, {'#', 0x000000}, {'r', 0xFF0000}};
    legend.insert(kColours.begin(), kColours.end());
    plat::Surface surface(w, h);
    plat::PixelsView view = surface.view();
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            // Art is read row after row without separators, so pixel (1, 1) of a 6-wide picture is
            // character 7; art needs at least w * h characters.
            view.row(y)[x] = legend.at(art[y * w + x]);
        }
    }
    return surface;
}

std::string out_path(const char* name) {
    return test_output_dir() + "/png_" + name;
}

std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a test reads the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

const char kArt[] = "rgb.#o"
                    "......"
                    "#oo#rr";

TEST(Png, RoundTripKeepsEveryPixel) {
    plat::Surface surface = from_art(6, 3, kArt);
    // The top byte is no part of a pixel's colour.
    surface.view().row(1)[0] |= 0xFF000000u;
    const std::string path = out_path("round_trip.png");
    ASSERT_TRUE(plat::png::write_png(path.c_str(), surface.view()));
    std::optional<plat::png::Image> image = plat::png::read_png(path.c_str());
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->w, 6);
    ASSERT_EQ(image->h, 3);
    EXPECT_TRUE(expect_art(image->view(), kArt, kColours));
}

TEST(Png, ReadsGreyAlphaAnd16BitAsRgb) {
    // Written by libpng's own simplified interface, in forms write_png never makes.
    struct Form {
        const char* name;
        png_uint_32 format;
        std::vector<png_uint_16> samples; // a white pixel, then a black one
    };
    const Form forms[] = {
        {"grey", PNG_FORMAT_GRAY, {255, 0}},
        {"RGBA", PNG_FORMAT_RGBA, {255, 255, 255, 255, 0, 0, 0, 255}},
        {"16-bit", PNG_FORMAT_LINEAR_RGB, {65535, 65535, 65535, 0, 0, 0}},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.name);
        png_image description{};
        description.version = PNG_IMAGE_VERSION;
        description.width = 2;
        description.height = 1;
        description.format = f.format;
        // Copying narrows the samples to bytes for the 8-bit forms, where 255 stays 255. The
        // 16-bit form is written from samples directly, since libpng takes linear formats as
        // 16-bit values.
        std::vector<png_byte> bytes(f.samples.begin(), f.samples.end());
        const void* buffer = (f.format & PNG_FORMAT_FLAG_LINEAR) != 0
                                 ? static_cast<const void*>(f.samples.data())
                                 : static_cast<const void*>(bytes.data());
        const std::string path = out_path("forms.png");
        // The first 0 keeps 16-bit samples from being converted to 8 bits, and the second, a
        // stride of 0, means rows without padding.
        ASSERT_TRUE(png_image_write_to_file(&description, path.c_str(), 0, buffer, 0, nullptr));
        std::optional<plat::png::Image> image = plat::png::read_png(path.c_str());
        ASSERT_TRUE(image.has_value());
        EXPECT_TRUE(expect_art(image->view(), ".#"));
    }
}

// From memory with alpha (a program's icon): alpha kept where the file has it, opaque where it
// has none, and a file cut short refused.
TEST(Png, ReadsFromMemoryKeepingAlpha) {
    png_image description{};
    description.version = PNG_IMAGE_VERSION;
    description.width = 2;
    description.height = 1;
    description.format = PNG_FORMAT_RGBA;
    const png_byte rgba[] = {0x12, 0x34, 0x56, 0x00, 0xFF, 0x00, 0x00, 0x80};
    png_alloc_size_t size = 0;
    // With no buffer, libpng only works out the size, which the vector needs for the real write
    // below.
    ASSERT_TRUE(png_image_write_to_memory(&description, nullptr, &size, 0, rgba, 0, nullptr));
    std::vector<png_byte> file(size);
    ASSERT_TRUE(png_image_write_to_memory(&description, file.data(), &size, 0, rgba, 0, nullptr));
    std::optional<plat::png::Image> image = plat::png::read_png_with_alpha(file.data(), size);
    ASSERT_TRUE(image.has_value());
    // A pixel is packed as 0xAARRGGBB: bytes 12 34 56 00 become 0x00123456. The colour survives an
    // alpha of 0, and FF 00 00 80 keeps its full red, so nothing is multiplied by alpha.
    EXPECT_EQ(image->px, (std::vector<uint32_t>{0x00123456, 0x80FF0000}));

    description = {};
    description.version = PNG_IMAGE_VERSION;
    description.width = 1;
    description.height = 1;
    description.format = PNG_FORMAT_GRAY;
    const png_byte grey[] = {0x40};
    // size goes in as the room in file and comes out as the bytes written, so this picture can
    // reuse the buffer.
    ASSERT_TRUE(png_image_write_to_memory(&description, file.data(), &size, 0, grey, 0, nullptr));
    image = plat::png::read_png_with_alpha(file.data(), size);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->px, (std::vector<uint32_t>{0xFF404040}));

    // 8 bytes is the signature alone, and size - 1 lacks just the last byte of the end chunk's
    // checksum, so a reader that stopped once the pixels were decoded would fail here.
    for (size_t cut : {size_t{0}, size_t{8}, size - 1}) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(plat::png::read_png_with_alpha(file.data(), cut).has_value());
    }
    EXPECT_FALSE(plat::png::read_png_with_alpha(nullptr, 10).has_value());
}

// The checksum PNG chunks carry, so that a test can forge a well-formed header.
uint32_t chunk_crc(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            // 0u - (crc & 1) is all ones when the low bit is set and 0 otherwise, so the
            // polynomial is xored in just for a set bit, without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
        }
    }
    return ~crc;
}

TEST(Png, RefusesFilesThatAreNoWholePng) {
    plat::Surface surface = from_art(6, 3, kArt);
    const std::string good_path = out_path("good.png");
    ASSERT_TRUE(plat::png::write_png(good_path.c_str(), surface.view()));
    const std::string good = read_bytes(good_path);
    ASSERT_GT(good.size(), 60u);
    std::string bad_crc = good;
    bad_crc[good.size() / 2] ^= 0x40; // inside the image data, whose checksum then fails
    // The header chunk follows the 8-byte signature: length in bytes 8 to 11, type in 12 to 15, 13
    // data bytes in 16 to 28 and the checksum in 29 to 32, high byte first. The checksum covers
    // type and data, hence substr(12, 17) below.
    auto stored_crc = [](const std::string& bytes) {
        return (uint32_t{static_cast<unsigned char>(bytes[29])} << 24) |
               (uint32_t{static_cast<unsigned char>(bytes[30])} << 16) |
               (uint32_t{static_cast<unsigned char>(bytes[31])} << 8) |
               uint32_t{static_cast<unsigned char>(bytes[32])};
    };
    ASSERT_EQ(chunk_crc(good.substr(12, 17)), stored_crc(good)) << "the forging below works";
    // Width 0x00100006, with the header's checksum made right: only the size is wrong.
    std::string huge = good;
    // The width is bytes 16 to 19, high byte first: 6 is 00 00 00 06, and 0x10 in byte 17 makes it
    // 0x00100006, or 1048582.
    huge[17] = '\x10';
    const uint32_t crc = chunk_crc(huge.substr(12, 17));
    for (int i = 0; i < 4; ++i) {
        // High byte first, as the file stores it: i = 0 takes bits 24 to 31. With the old checksum
        // the file could be refused for that instead of its width.
        huge[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    }

    struct Case {
        const char* name;
        std::string bytes;
    };
    // 33 bytes are the signature (8) and the whole header chunk (4 + 4 + 13 + 4 = 25), so that
    // case has a valid header and no image data.
    const Case cases[] = {
        {"empty", ""},
        {"not a PNG", "BM this is a bitmap, honestly"},
        {"signature only", good.substr(0, 8)},
        {"header only", good.substr(0, 33)},
        {"cut in the image data", good.substr(0, good.size() / 2)},
        {"a flipped byte", bad_crc},
        {"a width beyond the limit", huge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = out_path("refused.png");
        write_bytes(path, c.bytes);
        EXPECT_FALSE(plat::png::read_png(path.c_str()).has_value());
    }
    EXPECT_FALSE(plat::png::read_png(out_path("missing.png").c_str()).has_value());
    EXPECT_FALSE(plat::png::read_png(nullptr).has_value());
}

TEST(Png, WriteFailuresAreResults) {
    plat::Surface surface = from_art(6, 3, kArt);
    plat::Surface empty(0, 0);
    const std::string no_folder = out_path("no_such_folder/x.png");
    EXPECT_FALSE(plat::png::write_png(no_folder.c_str(), surface.view()));
    EXPECT_FALSE(plat::png::write_png(out_path("empty.png").c_str(), empty.view()));
    EXPECT_FALSE(std::filesystem::exists(out_path("empty.png")));
    EXPECT_FALSE(plat::png::write_png(nullptr, surface.view()));
    // Neither waited on nor removed: a FIFO (no reader) and a folder are no files to write.
    const std::string fifo = out_path("write_fifo");
    // A FIFO left by an interrupted run would make mkfifo fail, so it goes first;
    // create_directories accepts a folder that already exists.
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = out_path("write_folder");
    std::filesystem::create_directories(folder);
    for (const std::string& path : {fifo, folder}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(plat::png::write_png(path.c_str(), surface.view()));
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    std::remove(fifo.c_str());
    std::filesystem::remove(folder);
}

TEST(PixelArt, AFailureShowsBothPicturesAndTheFirstDifference) {
    // The joined literals ignore the row breaks: at width 3 the surface's second row is ..r and
    // the wanted one is .#r, so the first difference is (1, 1), white against black.
    plat::Surface surface = from_art(3, 2,
                                     "...."
                                     ".r");
    ::testing::AssertionResult result = expect_art(surface.view(), "...."
                                                                   "#r");
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("first difference at (1,1): got 0xFFFFFF want 0x000000"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("want:\n...\n.#r\ngot:\n...\n..r\n"), std::string::npos) << message;
    EXPECT_FALSE(expect_art(surface.view(), "...")) << "too short";
    EXPECT_FALSE(expect_art(surface.view(), "...xxx")) << "no such colour";
}

TEST(Golden, MatchesTheCheckedInPicture) {
    plat::Surface surface = from_art(6, 3, kArt);
    EXPECT_TRUE(matches_golden(surface.view(), "png_golden_check"));
}

TEST(Golden, AFailureNamesTheFirstPixelAndSavesBothPictures) {
    if (std::getenv("MORVANE_UPDATE_GOLDENS") != nullptr) {
        GTEST_SKIP() << "would rewrite the golden with a wrong picture";
    }
    // Against kArt this turns two pixels of row 1 red and the last pixel of row 2 white: 3
    // differences, the first in row order at (2, 1).
    plat::Surface wrong = from_art(6, 3,
                                   "rgb.#o"
                                   "..rr.."
                                   "#oo#r.");
    ::testing::AssertionResult result = matches_golden(wrong.view(), "png_golden_check");
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message())
                  .find("3 pixels differ; first (2,1): got 0xFF0000 want 0xFFFFFF"),
              std::string::npos)
        << result.message();
    const std::string base = test_output_dir() + "/png_golden_check";
    std::optional<plat::png::Image> actual = plat::png::read_png((base + ".actual.png").c_str());
    std::optional<plat::png::Image> expected =
        plat::png::read_png((base + ".expected.png").c_str());
    ASSERT_TRUE(actual && expected);
    EXPECT_TRUE(expect_art(actual->view(), "rgb.#o..rr..#oo#r.", kColours));
    EXPECT_TRUE(expect_art(expected->view(), kArt, kColours));

    // A different size is a failure of its own, with both sizes in the message.
    plat::Surface smaller = from_art(3, 1, "rgb");
    result = matches_golden(smaller.view(), "png_golden_check");
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("size 3x1, golden 6x3"), std::string::npos);
}

} // namespace
} // namespace morvane::test
