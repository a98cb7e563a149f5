// The 8-bit character set against UTF-8.
#include "platform/backend/ansi.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Checks the conversion between UTF-8 and the 8-bit set in both directions, first with chosen
// texts and bytes, then with a round trip over the byte values from 1 up.
TEST(Ansi, FromUtf8) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string ansi;
    };
    // Some literals are split because a following "b" would be read as one more digit of the hex
    // escape. That "b" must also survive the broken sequence before it.
    const Case cases[] = {
        {"ascii", "0.25", "0.25"},
        {"latin-1", "\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},
        {"euro and quotes", "\xE2\x82\xAC\xE2\x80\x9C", "\x80\x93"},
        {"missing characters dropped",
         "a\xE4\xB8\xAD"
         "b\xF0\x9F\x98\x80",
         "ab"},
        {"malformed bytes dropped",
         "a\xC3"
         "b\xFF",
         "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::ansi::from_utf8(c.utf8), c.ansi);
    }
}

TEST(Ansi, BytesMapToCodePoints) {
    const std::pair<uint8_t, uint32_t> kCases[] = {
        {'A', U'A'},  {0x80, U'\u20AC'}, {0x92, U'\u2019'}, {0x9F, U'\u0178'},
        {0x81, 0x81}, {0xE9, U'\u00E9'}, {0xA0, U'\u00A0'},
    };
    for (auto [ansi, unicode] : kCases) {
        SCOPED_TRACE(static_cast<int>(ansi));
        EXPECT_EQ(plat::ansi::to_code_point(ansi), unicode);
    }
}

TEST(Ansi, EveryAssignedByteRoundTrips) {
    for (int b = 1; b < 256; ++b) {
        SCOPED_TRACE(b);
        std::string one(1, static_cast<char>(b));
        bool unassigned = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        // The five unassigned bytes do not come back: 0x81 becomes code point 0x81, which
        // from_utf8 drops.
        EXPECT_EQ(plat::ansi::from_utf8(plat::ansi::to_utf8(one)), unassigned ? "" : one);
    }
}

} // namespace
