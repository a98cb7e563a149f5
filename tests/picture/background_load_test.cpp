// BackgroundDib: Load and its reading plan, the lock protocol, Free and ColorCount.
#include "tests/picture/picture_fixture.h"

namespace morvane::test {
namespace {

using LoadTest = PictureTest;

// The block's bytes, read between a Lock and an Unlock of the object.
Bytes BlockBytes(BackgroundDib& dib, size_t size) {
    EXPECT_EQ(dib.Lock(), TRUE);
    Bytes bytes;
    // After a failed Lock the pointer is null; the result is then empty and the caller's
    // comparison fails without a read through null.
    if (dib.LockedBytes() != nullptr) {
        // The bytes are copied out because the pointer is given up by the Unlock that follows.
        bytes.assign(dib.LockedBytes(), dib.LockedBytes() + size);
    }
    dib.Unlock();
    return bytes;
}

// This reads the global object without loading anything, so it holds only as long as no earlier
// test in the same process has left a picture in it.
TEST(GlobalPicture, StartsEmpty) {
    EXPECT_EQ(g_background.BlockHandle(), nullptr);
    EXPECT_EQ(g_background.LockedBytes(), nullptr);
}

TEST_F(LoadTest, NoFileLeavesTheObjectEmpty) {
    BackgroundDib dib;
    EXPECT_EQ(dib.Load((test_output_dir() + "/picture_no_such_file.bmp").c_str()), FALSE);
    EXPECT_EQ(dib.BlockHandle(), nullptr);
    EXPECT_EQ(Globals(), 0u);
}

// Ten bytes cannot fill the 14-byte file header, so Load gives up with no block held, unlike a
// file that consists of the header alone.
TEST_F(LoadTest, TenBytesAreRefusedAndTheFileClosed) {
    BackgroundDib dib;
    EXPECT_EQ(dib.Load(WriteFile(Bytes(10, 'B')).c_str()), FALSE);
    EXPECT_EQ(dib.BlockHandle(), nullptr);
    EXPECT_EQ(Globals(), 0u);
}

// The empty block is created discarded; the object holds it until the next Free.
TEST_F(LoadTest, FourteenBytesLeaveABlockThatCannotBeLocked) {
    // MakeFile with an empty block gives the 14 header bytes and nothing behind them. Load reports
    // FALSE and still keeps a handle, so a non-null BlockHandle does not mean that a picture was
    // loaded.
    BackgroundDib dib;
    EXPECT_EQ(dib.Load(WriteFile(MakeFile({})).c_str()), FALSE);
    EXPECT_NE(dib.BlockHandle(), nullptr);
    EXPECT_EQ(dib.LockedBytes(), nullptr);
    EXPECT_EQ(Globals(), 1u);
    EXPECT_EQ(dib.Lock(), FALSE);
    EXPECT_EQ(dib.Free(), TRUE);
    EXPECT_EQ(Globals(), 0u);
}

TEST_F(LoadTest, TheFileHeaderIsNotLookedAt) {
    Bytes block = MakeBlock({4, 2, 8});
    BackgroundDib dib;
    // Both the signature and the offset of the bits are nonsense here, and Load succeeds all the
    // same.
    ASSERT_EQ(dib.Load(WriteFile(MakeFile(block, "XY", 0xFFFFFFFF)).c_str()), TRUE);
    EXPECT_EQ(dib.LockedBytes(), nullptr) << "held unlocked";
    // The block holds what follows the file header and not the header itself: 40 + 1024 + 2 rows
    // of 4 bytes, 1072 in all.
    EXPECT_EQ(GlobalSize(dib.BlockHandle()), block.size());
    EXPECT_EQ(BlockBytes(dib, block.size()), block);
}

// bfOffBits is not examined: the bytes right behind the colour table count as the bits.
TEST_F(LoadTest, AGapBeforeTheBitsIsTakenAsTheBits) {
    Bytes block = MakeBlock({4, 2, 8});
    Bytes gap(16, 0x77);
    // The gap goes in behind the 40-byte header and the 256 colour entries of 4 bytes each, at
    // offset 1064. The file header then names the true start of the bits, 16 bytes further on.
    block.insert(block.begin() + 40 + 1024, gap.begin(), gap.end());
    BackgroundDib dib;
    ASSERT_EQ(dib.Load(WriteFile(MakeFile(block, "BM", 14 + 40 + 1024 + 16)).c_str()), TRUE);
    Bytes held = BlockBytes(dib, block.size());
    EXPECT_EQ(held, block);
    EXPECT_EQ(DibBitsOffset(held.data()), 40u + 1024u);
}

// 14 + 2 * 32768 + 100 bytes: pieces of 32768, 32768 and 100, each at its own place.
TEST_F(LoadTest, ALargeFileIsReadInPiecesStraightIntoTheBlock) {
    // The last number is padding that brings the block to the wanted size: 65636 - (40 + 1024 +
    // 64512) = 60 bytes. The file header comes on top of these 65636 bytes.
    Bytes block = MakeBlock({256, 252, 8, 0, 40, 2 * 32768 + 100 - (40 + 1024 + 256 * 252)});
    ASSERT_EQ(block.size(), 2u * 32768 + 100);
    BackgroundDib dib;
    ASSERT_EQ(dib.Load(WriteFile(MakeFile(block)).c_str()), TRUE);
    EXPECT_EQ(BlockBytes(dib, block.size()), block);
}

TEST_F(LoadTest, LoadFreesTheOldBlockAlsoWhenTheNewLoadFails) {
    std::string small = WriteFile(MakeFile(MakeBlock({4, 2, 8})), "_small");
    std::string large = WriteFile(MakeFile(MakeBlock({40, 30, 24})), "_large");
    BackgroundDib dib;
    ASSERT_EQ(dib.Load(small.c_str()), TRUE);
    ASSERT_EQ(dib.Load(large.c_str()), TRUE);
    // Two loads without a Free between them leave one block, so the second Load released the first
    // one's.
    EXPECT_EQ(Globals(), 1u);
    // 40 pixels of 3 bytes make a row of 120, already a multiple of 4, and 24-bit pictures have no
    // colour table here: 40 + 120 * 30 = 3640 bytes.
    EXPECT_EQ(GlobalSize(dib.BlockHandle()), 40u + 120u * 30u);
    EXPECT_EQ(dib.Load((test_output_dir() + "/picture_no_such_file.bmp").c_str()), FALSE);
    EXPECT_EQ(dib.BlockHandle(), nullptr);
    EXPECT_EQ(Globals(), 0u);
}

TEST_F(LoadTest, TheDestructorFreesTheBlock) {
    {
        BackgroundDib dib;
        ASSERT_EQ(dib.Load(WriteFile(MakeFile(MakeBlock({4, 2, 8}))).c_str()), TRUE);
        // The object goes out of scope while still locked, so the destructor has to cope with a
        // held lock as well as free the block.
        ASSERT_EQ(dib.Lock(), TRUE);
        EXPECT_EQ(Globals(), 1u);
    }
    EXPECT_EQ(Globals(), 0u);
}

using LockTest = PictureTest;

TEST_F(LockTest, LocksDoNotNest) {
    BackgroundDib dib;
    ASSERT_EQ(dib.Load(WriteFile(MakeFile(MakeBlock({4, 2, 8}))).c_str()), TRUE);
    ASSERT_EQ(dib.Lock(), TRUE);
    const BYTE* first = dib.LockedBytes();
    ASSERT_EQ(dib.Lock(), TRUE);
    EXPECT_EQ(dib.LockedBytes(), first) << "no second platform lock";
    // One Unlock ends the lock although Lock was called twice; callers cannot pair nested calls
    // and expect the pointer to survive the inner Unlock.
    EXPECT_EQ(dib.Unlock(), TRUE);
    EXPECT_EQ(dib.LockedBytes(), nullptr);
    // Unlocked for the platform too: one lock of our own is undone by one unlock.
    ASSERT_NE(GlobalLock(dib.BlockHandle()), nullptr);
    // GlobalUnlock returns 0 once the lock count has dropped to zero. Had the object kept a
    // platform lock of its own, the count would still be 1 and the result nonzero.
    EXPECT_EQ(GlobalUnlock(dib.BlockHandle()), 0);
    EXPECT_EQ(dib.Unlock(), TRUE) << "nothing left to release";
    EXPECT_EQ(dib.Free(), TRUE);
}

// The results differ in meaning: Unlock reports TRUE when there is nothing to unlock, while Free
// reports FALSE when there is no block to free.
TEST_F(LockTest, AnEmptyObjectNeitherLocksNorFrees) {
    BackgroundDib dib;
    EXPECT_EQ(dib.Lock(), FALSE);
    EXPECT_EQ(dib.Unlock(), TRUE);
    EXPECT_EQ(dib.Free(), FALSE);
    EXPECT_EQ(dib.ColorCount(), 0);
}

TEST_F(LockTest, FreeOnALockedObjectUnlocksAndFrees) {
    BackgroundDib dib;
    ASSERT_EQ(dib.Load(WriteFile(MakeFile(MakeBlock({4, 2, 8}))).c_str()), TRUE);
    ASSERT_EQ(dib.Lock(), TRUE);
    // No Unlock is needed first. The handle and the pointer are both cleared, which is why the
    // second Free below finds nothing and returns FALSE.
    EXPECT_EQ(dib.Free(), TRUE);
    EXPECT_EQ(dib.BlockHandle(), nullptr);
    EXPECT_EQ(dib.LockedBytes(), nullptr);
    EXPECT_EQ(Globals(), 0u);
    EXPECT_EQ(dib.Free(), FALSE);
}

TEST_F(LockTest, ColorCountOfLoadedPictures) {
    struct Case {
        DibLayout layout;
        int count;
    };
    // A nonzero biClrUsed decides the count, even at 24 bits, where it gives 3. With 0 the count
    // follows from the depth: 2, 16 or 256 colours for 1, 4 or 8 bits, and none for 24.
    const Case kCases[] = {{{4, 2, 1}, 2},  {{4, 2, 4}, 16},     {{4, 2, 8}, 256},
                           {{4, 2, 24}, 0}, {{4, 2, 8, 20}, 20}, {{4, 2, 24, 3}, 3}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message()
                     << c.layout.bitCount << " bits, biClrUsed " << c.layout.clrUsed);
        BackgroundDib dib;
        ASSERT_EQ(dib.Load(WriteFile(MakeFile(MakeBlock(c.layout))).c_str()), TRUE);
        // The count comes from the header in the locked block. Without a lock the answer is 0, the
        // same as for a 24-bit picture without a table, so a caller has to lock before asking.
        EXPECT_EQ(dib.ColorCount(), 0) << "unlocked: nothing read";
        ASSERT_EQ(dib.Lock(), TRUE);
        EXPECT_EQ(dib.ColorCount(), c.count);
        dib.Unlock();
    }
}

} // namespace
} // namespace morvane::test
