// platform/kernel/local.cpp: LocalAlloc and LocalFree for fixed blocks.
// Implemented:  [x] LMEM_FIXED, with or without LMEM_ZEROINIT; the handle is the address
//               [x] LocalFree refuses anything that is not a live block (returns it unchanged)
// Left out (failure value, reported once):  [ ] LMEM_MOVEABLE and the other flags
//               [ ] LocalLock, LocalUnlock, LocalReAlloc, LocalSize
// Depends on: calloc (no exception can escape), a set of the live blocks
#include "platform/diag.h"
#include "platform/kernel/kernel.h"
#include "platform/win16/kernel.h"

#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace plat::kernel {
namespace {

// Never destroyed: the program's exit actions may still free blocks after static destruction.
std::unordered_set<void*>& live_blocks() {
    static auto* blocks = new std::unordered_set<void*>();
    return *blocks;
}

} // namespace

size_t live_local_blocks() noexcept {
    return live_blocks().size();
}

} // namespace plat::kernel

HLOCAL LocalAlloc(UINT flags, UINT size) noexcept {
    if ((flags & ~static_cast<UINT>(LMEM_ZEROINIT)) != 0) {
        plat::unsupported("LocalAlloc: flags 0x%x", flags);
        return nullptr;
    }
    if (size > plat::kernel::kMaxLocalBlock) {
        return nullptr;
    }
    // A block of size 0 still needs an address of its own to serve as its handle.
    void* block = std::calloc(size == 0 ? 1 : size, 1);
    if (block == nullptr) {
        return nullptr;
    }
    if ((flags & LMEM_ZEROINIT) == 0) {
        std::memset(block, plat::kernel::kUninitialisedFill, size);
    }
    try {
        plat::kernel::live_blocks().insert(block);
    } catch (...) {
        std::free(block);
        return nullptr;
    }
    return block;
}

HLOCAL LocalFree(HLOCAL block) noexcept {
    auto& live = plat::kernel::live_blocks();
    auto it = live.find(block);
    if (it == live.end()) {
        return block;
    }
    live.erase(it);
    std::free(block);
    return nullptr;
}
