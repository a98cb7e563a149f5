// platform/handles.h: checked handles for every kind of object the layer hands out.
//
// A handle packs a slot, a kind and a generation into one pointer-sized value; removing an
// object bumps its slot's generation, so a stale handle is refused instead of reaching a newer
// object. Two rules keep a stale handle from coming back to life: the generation takes every
// bit the value has to spare (43 on a 64-bit host), and freed slots wait in first-in,
// first-out order with at least kFreeBeforeReuse others, so one object made and deleted over
// and over walks through that many slots and bumps each generation only once per round.
// Slot storage is a deque: an object found by lookup() stays put while others are added (a
// window procedure may create windows while its own record is in use).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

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

// A packed handle, as wide as the pointers the interface carries handles in.
using Handle = uintptr_t;

namespace handle_bits {
constexpr uint32_t kSlotBits = 16;
constexpr uint32_t kKindBits = 4;
constexpr uint32_t kKindShift = kSlotBits;
constexpr uint32_t kGenerationShift = kSlotBits + kKindBits;
// The top bit stays clear, so that a handle is also a positive LPARAM or LRESULT.
constexpr uint32_t kGenerationBits = sizeof(Handle) * 8 - 1 - kGenerationShift;
// HFILE is an int: file handles must be positive ints, whatever the pointer width.
constexpr uint32_t kIntGenerationBits = 31 - kGenerationShift;
constexpr Handle kSlotMask = (Handle{1} << kSlotBits) - 1;
constexpr Handle kKindMask = (Handle{1} << kKindBits) - 1;
constexpr uint32_t kMaxSlots = 1u << kSlotBits;
// A freed slot is taken again only while at least this many others are free besides it.
constexpr size_t kFreeBeforeReuse = 64;
// Every kind fits its bits (Cursor is the last).
static_assert(static_cast<uint32_t>(HandleKind::Cursor) <= kKindMask);
} // namespace handle_bits

constexpr Handle pack_handle(HandleKind kind, uint32_t slot, Handle generation) {
    using namespace handle_bits;
    return (generation << kGenerationShift) | (static_cast<Handle>(kind) << kKindShift) |
           (slot & kSlotMask);
}
constexpr HandleKind handle_kind(Handle handle) {
    return static_cast<HandleKind>((handle >> handle_bits::kKindShift) & handle_bits::kKindMask);
}

// Handles travel through the interface as pointer-typed values that are never dereferenced.
template <class H>
H to_api(Handle handle) {
    return reinterpret_cast<H>(handle);
}
// A value with the top bit set was never handed out: 0, which no lookup accepts.
template <class H>
Handle from_api(H handle) {
    Handle value = reinterpret_cast<Handle>(handle);
    return value >> (sizeof(Handle) * 8 - 1) ? 0 : value;
}

template <class T>
class HandleTable {
public:
    // generation_bits narrows the handles for an interface type smaller than a pointer.
    explicit HandleTable(HandleKind kind, uint32_t generation_bits = handle_bits::kGenerationBits)
        : m_kind(kind), m_last_generation((Handle{1} << generation_bits) - 1) {}

    // How far the table has grown: slots made so far, live or free.
    size_t slot_count() const { return m_slots.size(); }

    // 0 when every slot is taken.
    Handle add(T value) {
        uint32_t slot;
        if (m_free.size() > handle_bits::kFreeBeforeReuse ||
            (!m_free.empty() && m_slots.size() >= handle_bits::kMaxSlots)) {
            slot = m_free.front();
            m_free.pop_front();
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

    T* lookup(Handle handle) {
        Slot* s = slot_of(handle);
        return s ? &*s->value : nullptr;
    }

    bool remove(Handle handle) {
        Slot* s = slot_of(handle);
        if (!s) {
            return false;
        }
        s->value.reset();
        // Generation 0 is skipped so that a handle's generation field is never 0.
        s->generation = s->generation % m_last_generation + 1;
        m_free.push_back(static_cast<uint32_t>(handle & handle_bits::kSlotMask));
        --m_live;
        return true;
    }

    size_t live_count() const { return m_live; }

private:
    struct Slot {
        std::optional<T> value;
        Handle generation = 1;
    };

    Slot* slot_of(Handle handle) {
        if (handle == 0 || handle_kind(handle) != m_kind) {
            return nullptr;
        }
        uint32_t slot = static_cast<uint32_t>(handle & handle_bits::kSlotMask);
        Handle generation = handle >> handle_bits::kGenerationShift;
        if (slot >= m_slots.size() || !m_slots[slot].value ||
            m_slots[slot].generation != generation) {
            return nullptr;
        }
        return &m_slots[slot];
    }

    HandleKind m_kind;
    Handle m_last_generation;
    std::deque<Slot> m_slots;
    std::deque<uint32_t> m_free; // oldest first
    size_t m_live = 0;
};

} // namespace plat
