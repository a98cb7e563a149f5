// platform/kernel/global.cpp: GlobalAlloc, GlobalLock, GlobalUnlock, GlobalFree, GlobalSize.
// Implemented:  [x] GMEM_MOVEABLE and GMEM_FIXED, with or without GMEM_ZEROINIT
//               [x] a lock count per block  [x] blocks above 64 KB as one contiguous range
//               [x] size 0 gives a discarded block, which cannot be locked
//               [x] the moving mode of kernel.h, in which unlocked movable blocks move on lock
//               [x] a GMEM_FIXED block has a handle like any other, and never moves
// Left out (failure value, reported once):  [ ] GMEM_DISCARDABLE, GMEM_DDESHARE and the other
//               flags  [ ] GlobalReAlloc, GlobalHandle, GlobalFlags, GlobalDiscard
// Depends on: handles.h (HGLOBAL values), calloc/malloc (no exception can escape)
#include "platform/diag.h"
#include "platform/handles.h"
#include "platform/kernel/kernel.h"
#include "platform/win16/kernel.h"

#include <cstdlib>
#include <cstring>

namespace plat::kernel {
namespace {

struct GlobalBlock {
    unsigned char* data = nullptr; // null for a discarded block
    size_t size = 0;
    unsigned locks = 0;
    bool movable = false;
};

// Never destroyed: the program frees its blocks from exit actions, after static destruction.
HandleTable<GlobalBlock>& blocks() {
    static auto* table = new HandleTable<GlobalBlock>(HandleKind::Global);
    return *table;
}

bool moving_from_environment() {
    const char* value = std::getenv("MORVANE_MOVING_BLOCKS");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

bool& moving_flag() {
    static bool on = moving_from_environment();
    return on;
}

GlobalBlock* lookup_block(HGLOBAL block) {
    return blocks().lookup(from_api(block));
}

// Moves an unlocked block to fresh memory; with no memory to spare it stays where it is,
// which the platform is always free to do.
void move_block(GlobalBlock& b) {
    auto* fresh = static_cast<unsigned char*>(std::malloc(b.size));
    if (fresh == nullptr) {
        return;
    }
    std::memcpy(fresh, b.data, b.size);
    std::free(b.data);
    b.data = fresh;
}

} // namespace

void set_moving_blocks(bool on) noexcept {
    moving_flag() = on;
}

bool moving_blocks() noexcept {
    return moving_flag();
}

size_t live_global_blocks() noexcept {
    return blocks().live_count();
}

} // namespace plat::kernel

using plat::kernel::GlobalBlock;
using plat::kernel::lookup_block;

HGLOBAL GlobalAlloc(UINT flags, DWORD size) noexcept {
    if ((flags & ~static_cast<UINT>(GMEM_MOVEABLE | GMEM_ZEROINIT)) != 0) {
        plat::unsupported("GlobalAlloc: flags 0x%x", flags);
        return nullptr;
    }
    if (size > plat::kernel::kMaxGlobalBlock) {
        return nullptr;
    }
    GlobalBlock b;
    b.size = size;
    b.movable = (flags & GMEM_MOVEABLE) != 0;
    if (size != 0) {
        b.data = static_cast<unsigned char*>(std::calloc(size, 1));
        if (b.data == nullptr) {
            return nullptr;
        }
        if ((flags & GMEM_ZEROINIT) == 0) {
            std::memset(b.data, plat::kernel::kUninitialisedFill, size);
        }
    }
    plat::Handle handle = 0;
    try {
        handle = plat::kernel::blocks().add(b);
    } catch (...) {
        // No memory for the table: the request fails like one too large.
    }
    if (handle == 0) {
        std::free(b.data);
        return nullptr;
    }
    return plat::to_api<HGLOBAL>(handle);
}

void* GlobalLock(HGLOBAL block) noexcept {
    GlobalBlock* b = lookup_block(block);
    if (b == nullptr || b->data == nullptr) {
        return nullptr;
    }
    if (b->locks == 0 && b->movable && plat::kernel::moving_blocks()) {
        plat::kernel::move_block(*b);
    }
    ++b->locks;
    return b->data;
}

BOOL GlobalUnlock(HGLOBAL block) noexcept {
    GlobalBlock* b = lookup_block(block);
    if (b == nullptr || b->locks == 0) {
        return FALSE;
    }
    --b->locks;
    return b->locks != 0 ? TRUE : FALSE;
}

// A locked block is not freed: its handle comes back, as for any other refusal.
HGLOBAL GlobalFree(HGLOBAL block) noexcept {
    GlobalBlock* b = lookup_block(block);
    if (b == nullptr || b->locks != 0) {
        return block;
    }
    std::free(b->data);
    plat::kernel::blocks().remove(plat::from_api(block));
    return nullptr;
}

DWORD GlobalSize(HGLOBAL block) noexcept {
    GlobalBlock* b = lookup_block(block);
    return b == nullptr ? 0 : static_cast<DWORD>(b->size);
}
