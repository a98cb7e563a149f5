// tests/platform/kernel/kernel_fixture.h: a test that leaves no file, block or gap behind.
#pragma once

#include "platform/diag.h"
#include "platform/kernel/kernel.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace morvane::test {

class KernelTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_files = plat::kernel::open_files();
        m_globals = plat::kernel::live_global_blocks();
        m_locals = plat::kernel::live_local_blocks();
        m_unsupported = plat::unsupported_count();
    }
    void TearDown() override {
        EXPECT_EQ(plat::kernel::open_files(), m_files);
        EXPECT_EQ(plat::kernel::live_global_blocks(), m_globals);
        EXPECT_EQ(plat::kernel::live_local_blocks(), m_locals);
        EXPECT_EQ(plat::unsupported_count(), m_unsupported + m_expected_unsupported);
    }

    // A file of the test's own in the test output folder.
    static std::string write_file(const char* name, const std::vector<unsigned char>& bytes) {
        std::string path = test_output_dir() + "/kernel_" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        EXPECT_NE(f, nullptr) << path;
        if (f != nullptr) {
            EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
            std::fclose(f);
        }
        return path;
    }

    // Each byte tells its position, so a piece read from the wrong place shows.
    static std::vector<unsigned char> pattern(size_t size) {
        std::vector<unsigned char> bytes(size);
        for (size_t i = 0; i < size; ++i) {
            bytes[i] = static_cast<unsigned char>((i * 7 + i / 251) & 0xFF);
        }
        return bytes;
    }

    size_t m_expected_unsupported = 0;

private:
    size_t m_files = 0;
    size_t m_globals = 0;
    size_t m_locals = 0;
    size_t m_unsupported = 0;
};

} // namespace morvane::test
