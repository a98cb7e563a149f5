// platform/handles.h: checked handles for every kind of object the layer hands out.
//
// A handle packs a kind, a slot and a generation into 31 bits; removing an object bumps its
// slot's generation, so a stale handle is refused instead of reaching a newer object. Slot
// storage is a deque: an object found by lookup() stays put while others are added (a window
// procedure may create windows while its own record is in use).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace plat {

enum class HandleKind : uint32_t {
    Window = 1,
    Dc,
    Pen,
    Font,
    Palette,
    Brush,
    Global,
    File,
    Instance,
    Cursor,
};

namespace handle_bits {
constexpr uint32_t kSlotBits = 16;
constexpr uint32_t kGenerationBits = 10;
constexpr uint32_t kKindShift = kSlotBits + kGenerationBits;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
constexpr uint32_t kGenerationMask = (1u << kGenerationBits) - 1;
constexpr uint32_t kMaxSlots = 1u << kSlotBits;
} // namespace handle_bits

constexpr uint32_t pack_handle(HandleKind kind, uint32_t slot, uint32_t generation) {
    using namespace handle_bits;
    return (static_cast<uint32_t>(kind) << kKindShift) |
           ((generation & kGenerationMask) << kSlotBits) | (slot & kSlotMask);
}
constexpr HandleKind handle_kind(uint32_t handle) {
    return static_cast<HandleKind>(handle >> handle_bits::kKindShift);
}

// Handles travel through the interface as pointer-typed values that are never dereferenced.
template <class H>
H to_api(uint32_t handle) {
    return reinterpret_cast<H>(static_cast<uintptr_t>(handle));
}
template <class H>
uint32_t from_api(H handle) {
    uintptr_t value = reinterpret_cast<uintptr_t>(handle);
    return value > 0x7FFFFFFFu ? 0 : static_cast<uint32_t>(value);
}

template <class T>
class HandleTable {
public:
    explicit HandleTable(HandleKind kind) : m_kind(kind) {}

    // 0 when every slot is taken.
    uint32_t add(T value) {
        uint32_t slot;
        if (!m_free.empty()) {
            slot = m_free.back();
            m_free.pop_back();
        } else if (m_slots.size() < handle_bits::kMaxSlots) {
            slot = static_cast<uint32_t>(m_slots.size());
            m_slots.emplace_back();
        } else {
            return 0;
        }
        m_slots[slot].value.emplace(std::move(value));
        ++m_live;
        return pack_handle(m_kind, slot, m_slots[slot].generation);
    }

    T* lookup(uint32_t handle) {
        Slot* s = slot_of(handle);
        return s ? &*s->value : nullptr;
    }

    bool remove(uint32_t handle) {
        Slot* s = slot_of(handle);
        if (!s) {
            return false;
        }
        s->value.reset();
        // Generation 0 is skipped so that a handle's generation field is never 0.
        s->generation = (s->generation % handle_bits::kGenerationMask) + 1;
        m_free.push_back(static_cast<uint32_t>(handle & handle_bits::kSlotMask));
        --m_live;
        return true;
    }

    size_t live_count() const { return m_live; }

    // The handles alive now, in slot order.
    std::vector<uint32_t> handles() const {
        std::vector<uint32_t> out;
        for (size_t i = 0; i < m_slots.size(); ++i) {
            if (m_slots[i].value) {
                out.push_back(pack_handle(m_kind, static_cast<uint32_t>(i), m_slots[i].generation));
            }
        }
        return out;
    }

private:
    struct Slot {
        std::optional<T> value;
        uint32_t generation = 1;
    };

    Slot* slot_of(uint32_t handle) {
        if (handle == 0 || handle_kind(handle) != m_kind) {
            return nullptr;
        }
        uint32_t slot = handle & handle_bits::kSlotMask;
        uint32_t generation = (handle >> handle_bits::kSlotBits) & handle_bits::kGenerationMask;
        if (slot >= m_slots.size() || !m_slots[slot].value ||
            m_slots[slot].generation != generation) {
            return nullptr;
        }
        return &m_slots[slot];
    }

    HandleKind m_kind;
    std::deque<Slot> m_slots;
    std::vector<uint32_t> m_free;
    size_t m_live = 0;
};

} // namespace plat
