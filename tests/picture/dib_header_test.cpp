// The header checks of Load, the colour count and the palette record, over hand-made blocks;
// every refusal also as a file that Load refuses, leaving the object empty.
#include "tests/picture/picture_fixture.h"

namespace morvane::test {
namespace {

// Runs the bitmap header functions over blocks built in memory and compares the answers with fixed
// expectations. One table of cases is used twice: MakeCase builds a block from a row, the first
// test hands it straight to DibHeaderFits, and the second writes the same bytes as a file and
// expects Load to agree. A row added to the table is therefore checked both ways. The later tests
// cover colour count, offset of the bits, size and palette record, each with its own small blocks.
struct HeaderCase {
    const char* name;
    DibLayout layout;
    void (*edit)(Bytes&); // null: the block as made
    BOOL fits;
};

// The 64 spare bytes give the edited rows room. At 32 bits per pixel, for example, the picture
// would need 40 + 4 * 4 * 2 = 72 bytes and the block has 1136, so a shortage of bytes cannot be
// the cause of that refusal.
const DibLayout k8Bit{4, 2, 8, 0, 40, 64};
// Two rows of 4 bytes follow the table, so the picture ends at byte 1072. Cutting to 1071 takes
// away the slack and one byte of the bits.
const size_t k8BitSize = 40 + 1024 + 8; // without the slack

// The colour limit lies where the palette record outgrows a 16-bit size: 16381 colours need (16381
// + 2) * 4 = 65532 bytes, 16382 need 65536. With 300 colours the bits would start at 40 + 1200 =
// 1240, behind the 1136 bytes of the block even with its slack.
const HeaderCase kHeaders[] = {
    {"8 bits, 256 colours, exact", {4, 2, 8}, nullptr, TRUE},
    {"8 bits with bytes behind the bits", k8Bit, nullptr, TRUE},
    {"1 bit, rows padded to 4 bytes", {3, 2, 1}, nullptr, TRUE},
    {"4 bits", {9, 3, 4}, nullptr, TRUE},
    {"24 bits, no table", {3, 2, 24}, nullptr, TRUE},
    {"8 bits, 20 colours used", {4, 2, 8, 20}, nullptr, TRUE},
    {"a larger header", {4, 2, 8, 0, 64}, nullptr, TRUE},
    {"a version 5 header, the largest the copies draw", {4, 2, 8, 0, 124}, nullptr, TRUE},
    {"a header larger than the copies draw", {4, 2, 8, 0, 125}, nullptr, FALSE},
    {"the widest 16-bit picture", {0x7FFF, 1, 8}, nullptr, TRUE},
    {"the largest palette record", {4, 2, 8, 16381}, nullptr, TRUE},
    {"shorter than a header", k8Bit, [](Bytes& b) { b.resize(39); }, FALSE},
    {"biSize below 40", k8Bit, [](Bytes& b) { PutDword(b, 0, 12); }, FALSE},
    {"biSize beyond the block", k8Bit,
     [](Bytes& b) { PutDword(b, 0, static_cast<uint32_t>(b.size() + 1)); }, FALSE},
    {"colour table cut short", k8Bit, [](Bytes& b) { b.resize(40 + 1024 - 1); }, FALSE},
    {"bits one byte short", k8Bit, [](Bytes& b) { b.resize(k8BitSize - 1); }, FALSE},
    {"2 bits per pixel", k8Bit, [](Bytes& b) { PutWord(b, 14, 2); }, FALSE},
    {"16 bits per pixel", k8Bit, [](Bytes& b) { PutWord(b, 14, 16); }, FALSE},
    {"32 bits per pixel", k8Bit, [](Bytes& b) { PutWord(b, 14, 32); }, FALSE},
    {"0 bits per pixel", k8Bit, [](Bytes& b) { PutWord(b, 14, 0); }, FALSE},
    {"colour count too large for the palette record", {4, 2, 8, 16382}, nullptr, FALSE},
    {"biClrUsed beyond 16 bits", k8Bit, [](Bytes& b) { PutDword(b, 32, 0x10000); }, FALSE},
    {"colour count places the bits beyond the block", k8Bit, [](Bytes& b) { PutDword(b, 32, 300); },
     FALSE},
    {"two planes", k8Bit, [](Bytes& b) { PutWord(b, 12, 2); }, FALSE},
    {"run-length compressed", k8Bit, [](Bytes& b) { PutDword(b, 16, 1); }, FALSE},
    {"bit fields", k8Bit, [](Bytes& b) { PutDword(b, 16, 3); }, FALSE},
    {"width 0", k8Bit, [](Bytes& b) { PutDword(b, 4, 0); }, FALSE},
    {"negative width", k8Bit, [](Bytes& b) { PutDword(b, 4, static_cast<uint32_t>(-4)); }, FALSE},
    {"height 0", k8Bit, [](Bytes& b) { PutDword(b, 8, 0); }, FALSE},
    {"top-down (negative height)", k8Bit,
     [](Bytes& b) { PutDword(b, 8, static_cast<uint32_t>(-2)); }, FALSE},
    {"width beyond 16 bits", k8Bit, [](Bytes& b) { PutDword(b, 4, 0x8000); }, FALSE},
    {"height whose low 16 bits look fine", k8Bit, [](Bytes& b) { PutDword(b, 8, 0x10002); }, FALSE},
    {"bits far beyond the block", k8Bit,
     [](Bytes& b) {
         // Width and height each stay within the 16-bit limit here, so the size of the bits has to
         // decide. A row takes 98304 bytes and 32767 rows take 3221127168, more than a signed
         // 32-bit product can hold.
         PutWord(b, 14, 24);
         PutDword(b, 4, 0x7FFF);
         PutDword(b, 8, 0x7FFF);
     },
     FALSE},
};

// Each call builds a new block, so an edit made for one row cannot reach the next.
Bytes MakeCase(const HeaderCase& c) {
    Bytes block = MakeBlock(c.layout);
    if (c.edit != nullptr) {
        c.edit(block);
    }
    return block;
}

TEST(DibHeaderFits, AcceptsWhatTheCopiesDrawAndRefusesTheRest) {
    for (const HeaderCase& c : kHeaders) {
        SCOPED_TRACE(c.name);
        Bytes block = MakeCase(c);
        EXPECT_EQ(DibHeaderFits(block.data(), static_cast<DWORD>(block.size())), c.fits);
    }
    // No block at all is refused too, without a read through the null pointer.
    EXPECT_EQ(DibHeaderFits(nullptr, 0), FALSE);
}

using HeaderFileTest = PictureTest;

TEST_F(HeaderFileTest, LoadRefusesEveryHeaderThatDoesNotFitAndIsLeftEmpty) {
    for (const HeaderCase& c : kHeaders) {
        SCOPED_TRACE(c.name);
        BackgroundDib dib;
        // The path is the same on each turn, as no tag is given, and each write replaces the file
        // before it.
        std::string path = WriteFile(MakeFile(MakeCase(c)));
        EXPECT_EQ(dib.Load(path.c_str()), c.fits);
        EXPECT_EQ(dib.BlockHandle() != nullptr, c.fits == TRUE);
        // Load does not leave the block locked, even when it succeeds.
        EXPECT_EQ(dib.LockedBytes(), nullptr);
        // The count starts from none on each turn because dib goes out of scope at the end of the
        // one before and must free its block by then.
        EXPECT_EQ(Globals(), c.fits ? 1u : 0u);
    }
}

TEST(DibColorCount, FromClrUsedOrTheBitCount) {
    struct Case {
        WORD bitCount;
        DWORD clrUsed;
        WORD count;
    };
    // A biClrUsed other than 0 wins over the bit count, but only its low 16 bits come back:
    // 0x10003 gives 3, and 0x10000 gives 0 instead of the 256 that 8 bits would give.
    const Case kCases[] = {{1, 0, 2},       {4, 0, 16}, {8, 0, 256}, {24, 0, 0},     {8, 20, 20},
                           {8, 0x10000, 0}, {24, 5, 5}, {16, 0, 0},  {4, 0x10003, 3}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.bitCount << " bits, biClrUsed " << c.clrUsed);
        Bytes header(40, 0);
        PutWord(header, 14, c.bitCount);
        PutDword(header, 32, c.clrUsed);
        EXPECT_EQ(DibColorCount(header.data()), c.count);
    }
}

TEST(DibBitsOffset, RightBehindTheColourTable) {
    struct Case {
        DibLayout layout;
        DWORD offset;
    };
    // The offset is biSize plus 4 bytes for each colour: a 64-byte header with 16 colours puts the
    // bits at 64 + 64 = 128.
    const Case kCases[] = {{{4, 2, 8}, 40 + 1024},
                           {{4, 2, 4}, 40 + 64},
                           {{4, 2, 4, 0, 64}, 64 + 64},
                           {{4, 2, 24}, 40},
                           {{4, 2, 8, 20}, 40 + 80}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message()
                     << c.layout.bitCount << " bits, biSize " << c.layout.headerSize);
        EXPECT_EQ(DibBitsOffset(MakeBlock(c.layout).data()), c.offset);
    }
}

TEST(DibWidthAndHeight, TheLow16BitsAsSignedValues) {
    Bytes header(40, 0);
    // The low word 0xFFFE reads as -2 and the high word is dropped. For the same reason a height
    // of 0x10002 would pass as 2 if DibHeaderFits did not refuse it.
    PutDword(header, 4, 0x0001FFFE);
    PutDword(header, 8, 321);
    EXPECT_EQ(DibWidth(header.data()), -2);
    EXPECT_EQ(DibHeight(header.data()), 321);
}

TEST(DibFillPalette, EntriesTurnBlueGreenRedIntoRedGreenBlue) {
    Bytes block = MakeBlock({4, 2, 8});
    BYTE* first = &block[40];
    first[0] = 0x10; // blue
    first[1] = 0x20; // green
    first[2] = 0x30; // red
    first[3] = 0x40; // reserved, not read
    // The record takes 4 bytes for version and count and 4 * 256 for the entries, which leaves the
    // last 4 of its 1032 bytes untouched. The 0xEE filling makes a stray write visible.
    Bytes record((256 + 2) * 4, 0xEE);
    LOGPALETTE* palette = reinterpret_cast<LOGPALETTE*>(record.data());
    DibFillPalette(block.data(), 256, palette);
    // Version 0x300 and count 256 come first, low byte first, then red, green, blue and a flags
    // byte of 0 in place of the reserved 0x40.
    const BYTE expectedStart[] = {0x00, 0x03, 0x00, 0x01, 0x30, 0x20, 0x10, 0x00};
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 8),
              Bytes(std::begin(expectedStart), std::end(expectedStart)));
    // Entry 200 of the made table: blue 200, green 400 & 0xFF, red 600 & 0xFF.
    const BYTE* entry = &record[4 + 4 * 200];
    EXPECT_EQ(entry[0], 600 & 0xFF);
    EXPECT_EQ(entry[1], 400 & 0xFF);
    EXPECT_EQ(entry[2], 200);
    EXPECT_EQ(entry[3], 0);
    EXPECT_EQ(record[4 + 4 * 255 + 3], 0) << "the last entry's flags";
    EXPECT_EQ(record.back(), 0xEE) << "the record's last 4 bytes are not an entry";
}

TEST(DibFillPalette, FourBitAndTwentyFourBitCounts) {
    // With 24 bits the count is 0, so just the 4 bytes of version and count may be written and
    // byte 4 must still hold 0xEE.
    for (WORD bits : {4, 24}) {
        SCOPED_TRACE(bits);
        Bytes block = MakeBlock({4, 2, bits});
        WORD count = DibColorCount(block.data());
        Bytes record((count + 2) * 4 + 4, 0xEE);
        DibFillPalette(block.data(), count, reinterpret_cast<LOGPALETTE*>(record.data()));
        EXPECT_EQ(DibWord(&record[0]), 0x300);
        EXPECT_EQ(DibWord(&record[2]), bits == 4 ? 16 : 0);
        EXPECT_EQ(record[4 + 4 * count], 0xEE) << "nothing written behind the entries";
    }
}

} // namespace
} // namespace morvane::test
