// The real program given a picture it cannot show: it ends its start with exit code 0, as
// before, after one line on stderr that names the file and says what is wrong with it (and the
// box that says the same, which the snapshot tool closes). A file of another kind is named so.
#include "tests/app/snapshot_run.h"
#include "tests/picture/picture_fixture.h"

#include <filesystem>
#include <sys/stat.h>

namespace morvane::test {
namespace {

// Where the information header starts in the file, behind the 14-byte file header.
constexpr size_t kInfo = 14;

// What Make leaves at the picture's path. Only File takes an edit; the other rows carry a null one
// that Make does not call.
enum class What { Nothing, Folder, Fifo, File };

struct RefusedCase {
    const char* name;
    What what;
    void (*edit)(Bytes& file); // What::File: changes the file of a good 4 x 2, 8-bit picture
    // The exact text between "BKGND.BMP: " and the end of the line, so a reworded message in the
    // program has to be changed here too.
    const char* reason;
};

// An edit gets a fresh good file, so a row's damage does not carry over to the next. Offsets count
// from kInfo: biSize is at 0, the width at 4, the height at 8, the planes at 12, the bit count at
// 14, the compression at 16 and biClrUsed at 32. The cut colour table keeps 14 + 40 + 1023 = 1077
// bytes, one less than 256 entries of 4 bytes need.
const RefusedCase kCases[] = {
    {"missing", What::Nothing, nullptr, "not found"},
    {"a folder", What::Folder, nullptr, "not a regular file"},
    {"a FIFO", What::Fifo, nullptr, "not a regular file"},
    {"shorter than a file header", What::File, [](Bytes& f) { f.resize(10); },
     "too short for a bitmap"},
    {"a file header only", What::File, [](Bytes& f) { f.resize(kInfo); }, "too short for a bitmap"},
    {"shorter than an information header", What::File, [](Bytes& f) { f.resize(kInfo + 39); },
     "too short for a bitmap"},
    {"biSize 12", What::File, [](Bytes& f) { PutDword(f, kInfo + 0, 12); },
     "not a Windows bitmap (information header shorter than 40 bytes)"},
    {"biSize 125", What::File, [](Bytes& f) { PutDword(f, kInfo + 0, 125); },
     "information header longer than 124 bytes, which no bitmap format defines"},
    {"biSize beyond the file", What::File, [](Bytes& f) { PutDword(f, kInfo + 0, 5000); },
     "information header longer than the file"},
    {"two planes", What::File, [](Bytes& f) { PutWord(f, kInfo + 12, 2); },
     "not a single-plane bitmap"},
    {"run-length compressed", What::File, [](Bytes& f) { PutDword(f, kInfo + 16, 1); },
     "a compressed bitmap (only uncompressed ones are drawn)"},
    {"16 bits per pixel", What::File, [](Bytes& f) { PutWord(f, kInfo + 14, 16); },
     "not a 1-, 4-, 8- or 24-bit bitmap"},
    {"width 0", What::File, [](Bytes& f) { PutDword(f, kInfo + 4, 0); },
     "width not between 1 and 32767"},
    {"top-down", What::File, [](Bytes& f) { PutDword(f, kInfo + 8, static_cast<uint32_t>(-2)); },
     "height not between 1 and 32767 (top-down bitmaps are not drawn)"},
    {"biClrUsed beyond 16 bits", What::File, [](Bytes& f) { PutDword(f, kInfo + 32, 0x10000); },
     "colour count beyond 65535"},
    {"biClrUsed 16382", What::File, [](Bytes& f) { PutDword(f, kInfo + 32, 16382); },
     "too many colours for a palette"},
    {"colour table cut short", What::File, [](Bytes& f) { f.resize(kInfo + 40 + 1024 - 1); },
     "colour table cut short"},
    {"bits one byte short", What::File, [](Bytes& f) { f.pop_back(); }, "pixel bits cut short"},
    {"empty", What::File, [](Bytes& f) { f.clear(); }, "empty (0 bytes)"},
    {"a PNG renamed", What::File,
     [](Bytes& f) {
         // These 29 bytes replace the whole file. That is less than the 54 bytes of both headers,
         // yet the reason expected is the PNG one and not "too short for a bitmap".
         f = Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,  0, 0, 13, 'I', 'H', 'D',
                   'R',  0,   0,   0,   64,   0,    0,    0,    64, 8, 6, 0,  0,   0};
     },
     "a PNG picture, not a BMP"},
    {"a JPEG renamed", What::File,
     [](Bytes& f) {
         // Goes in front of the good bitmap, which follows whole 11 bytes further back.
         f.insert(f.begin(), {0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0});
     },
     "a JPEG picture, not a BMP"},
    {"a text file", What::File,
     [](Bytes& f) {
         // The size less one leaves the terminating null out of the file.
         const char text[] = "The background picture goes here.\r\nSee README.txt.\r\n";
         f.assign(text, text + sizeof text - 1);
     },
     "a text file, not a BMP"},
};

// Needs a free path, since mkfifo fails on an existing one. A failed ASSERT returns from here
// only: the test still runs the program for that case.
void Make(const RefusedCase& c, const std::string& path) {
    switch (c.what) {
    case What::Nothing:
        return;
    case What::Folder:
        std::filesystem::create_directory(path);
        return;
    case What::Fifo:
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        return;
    case What::File: {
        Bytes file = MakeFile(MakeBlock({4, 2, 8}));
        c.edit(file);
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        // In the "empty" case both the count and the result are 0, and a file of no bytes is left.
        EXPECT_EQ(std::fwrite(file.data(), 1, file.size(), f), file.size());
        // Closing writes out what is still buffered, so it comes before the program is started.
        std::fclose(f);
        return;
    }
    }
}

TEST(RefusedPicture, TheStartEndsWithZeroAfterOneLineThatSaysWhy) {
    // The program reads the picture through a folder the snapshot tool makes in $TMPDIR.
    const std::string tmp = TempFile("refused_tmpdir");
    std::filesystem::create_directories(tmp);
    const std::string folder_prefix = "morvane: " + tmp + "/morvane-snapshot-";
    for (const RefusedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string picture = TempFile("refused_picture");
        // All cases share one path, and what an interrupted run left there goes too; a missing
        // path is no error.
        std::filesystem::remove_all(picture);
        Make(c, picture);
        const SnapshotRun run =
            RunSnapshot({"--picture", picture, "--exit-code"}, "TMPDIR='" + tmp + "'");
        // The tool's own exit code; the program's is the "0" that --exit-code prints on stdout.
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(run.out, "0\n");
        // The name is BKGND.BMP although the file given is called otherwise: the program sees it
        // under that name in the tool's folder.
        const std::string line_end = "/BKGND.BMP: " + std::string(c.reason) + "\n";
        EXPECT_EQ(run.err.rfind(folder_prefix, 0), 0u) << run.err;
        EXPECT_TRUE(run.err.ends_with(line_end)) << run.err;
        // The folder's full name is not known here, so the line is checked by its start and its
        // end; a single newline then shows that both belong to the same line.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        std::filesystem::remove_all(picture);
    }
    std::filesystem::remove_all(tmp);
}

} // namespace
} // namespace morvane::test
