// _lopen, _lread, _llseek and _lclose: pieces, seeks, and handles that must be refused.
#include "platform/win16.h"
#include "tests/platform/kernel/kernel_fixture.h"

#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace morvane::test {
namespace {

using FileTest = KernelTest;

TEST_F(FileTest, ReadsTheHeaderThenTheRestInPiecesOf32K) {
    const size_t length = 14 + 2 * 32768 + 100;
    const std::vector<unsigned char> bytes = pattern(length);
    const std::string path = write_file("pieces.bin", bytes);

    HFILE file = _lopen(path.c_str(), OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    ASSERT_GT(file, 0);
    unsigned char header[14];
    ASSERT_EQ(_lread(file, header, sizeof header), 14u);
    EXPECT_EQ(std::memcmp(header, bytes.data(), 14), 0);
    EXPECT_EQ(_llseek(file, 0, 2), static_cast<LONG>(length));
    EXPECT_EQ(_llseek(file, 14, 0), 14);

    std::vector<unsigned char> rest(length - 14);
    const UINT expected[] = {32768, 32768, 100};
    size_t at = 0;
    for (UINT want : expected) {
        SCOPED_TRACE(at);
        EXPECT_EQ(_lread(file, rest.data() + at, 32768), want);
        at += want;
    }
    EXPECT_EQ(_lread(file, rest.data(), 32768), 0u) << "at the end of the file";
    EXPECT_EQ(std::memcmp(rest.data(), bytes.data() + 14, rest.size()), 0);
    EXPECT_EQ(_lclose(file), 0);
}

TEST_F(FileTest, ShortFileReadsShort) {
    const std::string path = write_file("short.bin", pattern(10));
    HFILE file = _lopen(path.c_str(), OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    unsigned char buffer[14] = {};
    EXPECT_EQ(_lread(file, buffer, sizeof buffer), 10u);
    EXPECT_EQ(_lread(file, buffer, 0), 0u);
    EXPECT_EQ(_lclose(file), 0);
}

TEST_F(FileTest, SeeksFromEachOrigin) {
    const std::string path = write_file("seek.bin", pattern(15));
    HFILE file = _lopen(path.c_str(), OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    struct Seek {
        LONG offset;
        int origin;
        LONG result; // -1: refused, the position unchanged
    };
    const Seek seeks[] = {
        {5, 0, 5},   {3, 1, 8},  {0, 2, 15}, {-4, 2, 11}, {-12, 1, -1},
        {-1, 0, -1}, {0, 3, -1}, {0, 1, 11}, {20, 0, 20}, {0, 0, 0},
    };
    for (const Seek& s : seeks) {
        SCOPED_TRACE(::testing::Message() << "offset " << s.offset << " origin " << s.origin);
        EXPECT_EQ(_llseek(file, s.offset, s.origin), s.result);
    }
    unsigned char first = 0;
    EXPECT_EQ(_lread(file, &first, 1), 1u);
    EXPECT_EQ(first, pattern(1)[0]);
    EXPECT_EQ(_lclose(file), 0);
}

TEST_F(FileTest, RefusesBadAndStaleHandles) {
    const std::string path = write_file("stale.bin", pattern(15));
    HFILE closed = _lopen(path.c_str(), OF_READ);
    ASSERT_NE(closed, HFILE_ERROR);
    ASSERT_EQ(_lclose(closed), 0);
    // A file opened after it has a handle of its own; the closed one stays refused.
    HFILE reopened = _lopen(path.c_str(), OF_READ);
    ASSERT_NE(reopened, HFILE_ERROR);
    EXPECT_NE(reopened, closed);

    const HFILE bad[] = {0, HFILE_ERROR, closed, 12345, reopened + 1, INT32_MIN};
    unsigned char buffer[4];
    for (HFILE h : bad) {
        SCOPED_TRACE(h);
        EXPECT_EQ(_lread(h, buffer, sizeof buffer), static_cast<UINT>(-1));
        EXPECT_EQ(_llseek(h, 0, 2), -1);
        EXPECT_EQ(_lclose(h), HFILE_ERROR);
    }
    EXPECT_EQ(_lread(reopened, nullptr, 4), static_cast<UINT>(-1)) << "no buffer";
    EXPECT_EQ(_lread(reopened, buffer, sizeof buffer), 4u) << "the live handle still works";
    EXPECT_EQ(_lclose(reopened), 0);
    EXPECT_EQ(_lclose(reopened), HFILE_ERROR) << "closed twice";
}

// One file opened and closed over and over must never be given a closed file's handle again,
// not even after every generation its slots could count has gone by. 140,000 opens go past the
// point where 11-bit generations of the 65 slots the churn walks through wrapped (65 x 2,047).
TEST_F(FileTest, AClosedHandleStaysRefusedThroughManyOpens) {
    const std::string first = write_file("closed_first.bin", pattern(4));
    const std::string later = write_file("opened_later.bin", {'l', 'a', 't', 'e'});
    HFILE closed = _lopen(first.c_str(), OF_READ);
    ASSERT_NE(closed, HFILE_ERROR);
    ASSERT_EQ(_lclose(closed), 0);
    for (int open = 0; open < 140000; ++open) {
        HFILE file = _lopen(later.c_str(), OF_READ);
        ASSERT_NE(file, HFILE_ERROR) << "open " << open;
        unsigned char buffer[4] = {};
        ASSERT_EQ(_lread(closed, buffer, sizeof buffer), static_cast<UINT>(-1)) << "open " << open;
        ASSERT_EQ(buffer[0], 0) << "open " << open << " read the later file";
        ASSERT_EQ(_lclose(file), 0) << "open " << open;
    }
}

TEST_F(FileTest, OpenFailures) {
    const std::string path = write_file("modes.bin", pattern(15));
    const std::string missing = test_output_dir() + "/kernel_no_such_file.bin";
    EXPECT_EQ(_lopen(missing.c_str(), OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lopen(nullptr, OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lopen(test_output_dir().c_str(), OF_READ + 0), HFILE_ERROR) << "a folder";
    // Opening a FIFO without a writer would wait for ever; a device has no size to seek to.
    const std::string fifo = test_output_dir() + "/kernel_fifo";
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(_lopen(fifo.c_str(), OF_READ), HFILE_ERROR) << "a FIFO";
    ::unlink(fifo.c_str());
    EXPECT_EQ(_lopen("/dev/zero", OF_READ), HFILE_ERROR) << "a device";
    // Writing and sharing modes are gaps, reported as such.
    const int modes[] = {1, 2, 0x10, 0x40};
    for (int mode : modes) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(_lopen(path.c_str(), mode), HFILE_ERROR);
    }
    m_expected_unsupported = std::size(modes);
}

// A program learns from the attributes why _lopen refused a path.
TEST_F(FileTest, AttributesTellWhatLiesAtAPath) {
    const std::string fifo = test_output_dir() + "/kernel_attributes_fifo";
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        DWORD attributes;
    } cases[] = {
        {write_file("attributes.bin", pattern(3)), FILE_ATTRIBUTE_NORMAL},
        {test_output_dir() + "/kernel_no_such_file.bin", INVALID_FILE_ATTRIBUTES},
        {test_output_dir() + "/kernel_no_such_folder/x.bin", INVALID_FILE_ATTRIBUTES},
        {test_output_dir(), FILE_ATTRIBUTE_DIRECTORY},
        {fifo, FILE_ATTRIBUTE_DEVICE},
        {"/dev/null", FILE_ATTRIBUTE_DEVICE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetFileAttributes(c.path.c_str()), c.attributes);
    }
    EXPECT_EQ(GetFileAttributes(nullptr), INVALID_FILE_ATTRIBUTES);
    ::unlink(fifo.c_str());
}

} // namespace
} // namespace morvane::test
