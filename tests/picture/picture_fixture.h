// tests/picture/picture_fixture.h: small hand-made bitmap files, and a test that leaves no
// file, memory block or GDI object behind.
#pragma once

#include "picture/background_dib.h"
#include "picture/dib_header.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/surface.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace morvane::test {

using Bytes = std::vector<BYTE>;

inline void PutWord(Bytes& b, size_t at, uint32_t v) {
    b[at] = static_cast<BYTE>(v);
    b[at + 1] = static_cast<BYTE>(v >> 8);
}

inline void PutDword(Bytes& b, size_t at, uint32_t v) {
    PutWord(b, at, v & 0xFFFF);
    PutWord(b, at + 2, v >> 16);
}

// The block of a packed bitmap: header, colour table (entry i: blue i, green 2i, red 3i), then
// the bits, each byte telling its position. slack adds bytes behind the bits.
struct DibLayout {
    LONG width = 4;
    LONG height = 2;
    WORD bitCount = 8;
    DWORD clrUsed = 0;
    DWORD headerSize = 40;
    size_t slack = 0;
};

inline size_t TableEntries(const DibLayout& s) {
    if (s.clrUsed != 0) {
        return s.clrUsed;
    }
    return s.bitCount == 24 ? 0 : size_t{1} << s.bitCount;
}

inline size_t RowBytes(const DibLayout& s) {
    return (static_cast<size_t>(s.width) * s.bitCount + 31) / 32 * 4;
}

inline size_t BitsOffset(const DibLayout& s) {
    return s.headerSize + 4 * TableEntries(s);
}

inline Bytes MakeBlock(const DibLayout& s) {
    size_t bits = RowBytes(s) * static_cast<size_t>(s.height);
    Bytes b(BitsOffset(s) + bits + s.slack, 0);
    PutDword(b, 0, s.headerSize);
    PutDword(b, 4, static_cast<uint32_t>(s.width));
    PutDword(b, 8, static_cast<uint32_t>(s.height));
    PutWord(b, 12, 1);
    PutWord(b, 14, s.bitCount);
    PutDword(b, 20, static_cast<uint32_t>(bits));
    PutDword(b, 32, s.clrUsed);
    for (size_t i = 0; i < TableEntries(s); ++i) {
        BYTE* entry = &b[s.headerSize + 4 * i];
        entry[0] = static_cast<BYTE>(i);
        entry[1] = static_cast<BYTE>(2 * i);
        entry[2] = static_cast<BYTE>(3 * i);
        entry[3] = 0x5A;
    }
    for (size_t i = BitsOffset(s); i < b.size(); ++i) {
        b[i] = static_cast<BYTE>((i * 7 + i / 251) & 0xFF);
    }
    return b;
}

// The 14-byte file header (BM, sizes, the offset of the bits) in front of the block.
inline Bytes MakeFile(const Bytes& block, const char mark[2] = "BM", DWORD offBits = 0) {
    Bytes f(14, 0);
    f[0] = static_cast<BYTE>(mark[0]);
    f[1] = static_cast<BYTE>(mark[1]);
    PutDword(f, 2, static_cast<uint32_t>(14 + block.size()));
    PutDword(f, 10, offBits != 0 ? offBits : 14 + (block.size() >= 4 ? DibDword(&block[0]) : 0));
    f.insert(f.end(), block.begin(), block.end());
    return f;
}

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_files = plat::kernel::open_files();
        m_globals = plat::kernel::live_global_blocks();
        m_locals = plat::kernel::live_local_blocks();
        m_objects = plat::gdi::live_objects();
    }
    void TearDown() override {
        EXPECT_EQ(plat::kernel::open_files(), m_files);
        EXPECT_EQ(plat::kernel::live_local_blocks(), m_locals);
        EXPECT_EQ(plat::gdi::live_objects(), m_objects);
        EXPECT_EQ(plat::kernel::live_global_blocks(), m_globals);
    }

    // A file of this test's own in the test output folder; tag tells files of one test apart.
    static std::string WriteFile(const Bytes& bytes, const std::string& tag = "") {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string path = test_output_dir() + "/picture_" + info->test_suite_name() + "_" +
                           info->name() + tag + ".bmp";
        FILE* f = std::fopen(path.c_str(), "wb");
        EXPECT_NE(f, nullptr) << path;
        if (f != nullptr) {
            EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
            std::fclose(f);
        }
        return path;
    }

    // Global blocks made since SetUp.
    size_t Globals() const { return plat::kernel::live_global_blocks() - m_globals; }

private:
    size_t m_files = 0;
    size_t m_globals = 0;
    size_t m_locals = 0;
    size_t m_objects = 0;
};

// A device context over a small white surface.
struct TestDc {
    std::shared_ptr<plat::Surface> surface;
    HDC hdc = nullptr;

    TestDc(int w, int h)
        : surface(std::make_shared<plat::Surface>(w, h)),
          hdc(plat::gdi::create_dc(surface, {}, plat::Rect{0, 0, w, h})) {}
    ~TestDc() { plat::gdi::delete_dc(hdc); }
    TestDc(const TestDc&) = delete;
    TestDc& operator=(const TestDc&) = delete;
};

} // namespace morvane::test
