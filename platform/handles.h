// platform/handles.h: checked handles for every kind of object the layer hands out.
//
// A handle packs a kind, a slot and a generation into one value: the kind in the low four bits,
// the slot above it, the generation above that. Removing an object bumps its slot's generation,
// so a stale handle is refused instead of reaching a newer object. No value is ever handed out
// twice while the process lives: a slot whose generation is spent is retired, never taken again,
// and once every slot of a table is retired or taken, add() fails. How the bits are shared
// between slots and generations is a table's HandleLayout:
// - kPointerHandles: 16 slot bits (65,536 live objects of a kind); the generation takes the
//   rest, 43 bits on a 64-bit host (the table never runs out) and 11 on a 32-bit one (the page,
//   an armhf build), where a kind hands out 65,536 x 2,047 = 134,152,192 handles in the life of
//   the process.
// - kIntHandles, for HFILE, which is an int: 8 slot bits (256 open files) and 19 generation
//   bits, so 256 x 524,287 = 134,217,472 opens in the life of the process.
// Freed slots wait in first-in, first-out order behind at least kFreeBeforeReuse others, so one
// object made and deleted over and over walks through that many slots instead of wearing out one.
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
constexpr uint32_t kKindBits = 4;
constexpr uint32_t kSlotShift = kKindBits;
constexpr Handle kKindMask = (Handle{1} << kKindBits) - 1;
// The top bit stays clear, so that a handle is also a positive LPARAM or LRESULT.
constexpr uint32_t kPointerValueBits = sizeof(Handle) * 8 - 1;
// HFILE is an int: file handles must be positive ints, whatever the pointer width.
constexpr uint32_t kIntValueBits = 31;
// A freed slot is taken again only while at least this many others are free besides it.
constexpr size_t kFreeBeforeReuse = 64;
// Every kind fits its bits (Cursor is the last).
static_assert(static_cast<uint32_t>(HandleKind::Cursor) <= kKindMask);
} // namespace handle_bits

struct HandleLayout {
    uint32_t slot_bits;
    uint32_t generation_bits;

    constexpr uint32_t generation_shift() const { return handle_bits::kKindBits + slot_bits; }
    constexpr uint32_t value_bits() const { return generation_shift() + generation_bits; }
    constexpr Handle slot_mask() const { return (Handle{1} << slot_bits) - 1; }
    constexpr size_t max_slots() const { return size_t{1} << slot_bits; }
    // Generations run from 1 to this; a slot whose generation reached it retires when freed.
    constexpr Handle last_generation() const { return (Handle{1} << generation_bits) - 1; }
    // Every handle a table of this layout can hand out in the life of the process.
    constexpr uint64_t lifetime_handles() const {
        return uint64_t{max_slots()} * uint64_t{last_generation()};
    }
};

// A layout for handles of value_bits bits (at most kPointerValueBits): slot_bits for the slots,
// the rest for generations.
constexpr HandleLayout handle_layout(uint32_t value_bits, uint32_t slot_bits) {
    return {slot_bits, value_bits - handle_bits::kKindBits - slot_bits};
}

constexpr HandleLayout kPointerHandles = handle_layout(handle_bits::kPointerValueBits, 16);
constexpr HandleLayout kIntHandles = handle_layout(handle_bits::kIntValueBits, 8);
static_assert(kPointerHandles.value_bits() == handle_bits::kPointerValueBits);
static_assert(kIntHandles.value_bits() == handle_bits::kIntValueBits);
// Over a hundred million objects of a kind, even where pointers are 32 bits.
static_assert(kPointerHandles.lifetime_handles() > 100'000'000);
static_assert(kIntHandles.lifetime_handles() > 100'000'000);

constexpr Handle pack_handle(HandleKind kind, uint32_t slot, Handle generation,
                             HandleLayout layout = kPointerHandles) {
    return (generation << layout.generation_shift()) |
           ((slot & layout.slot_mask()) << handle_bits::kSlotShift) | static_cast<Handle>(kind);
}
constexpr HandleKind handle_kind(Handle handle) {
    return static_cast<HandleKind>(handle & handle_bits::kKindMask);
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
    // A narrower layout suits an interface type smaller than a pointer.
    explicit HandleTable(HandleKind kind, HandleLayout layout = kPointerHandles)
        : m_kind(kind), m_layout(layout) {}

    // How far the table has grown: slots made so far, live, free or retired.
    size_t slot_count() const { return m_slots.size(); }

    // 0 when every slot is taken or retired.
    Handle add(T value) {
        uint32_t slot;
        if (m_free.size() > handle_bits::kFreeBeforeReuse ||
            (!m_free.empty() && m_slots.size() >= m_layout.max_slots())) {
            slot = m_free.front();
            m_free.pop_front();
        } else if (m_slots.size() < m_layout.max_slots()) {
            slot = static_cast<uint32_t>(m_slots.size());
            m_slots.emplace_back();
        } else {
            return 0;
        }
        m_slots[slot].value.emplace(std::move(value));
        ++m_live;
        return pack_handle(m_kind, slot, m_slots[slot].generation, m_layout);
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
        --m_live;
        // A wrapped generation would hand out a value again: the slot is spent.
        if (s->generation == m_layout.last_generation()) {
            return true;
        }
        ++s->generation;
        m_free.push_back(slot_index(handle));
        return true;
    }

    size_t live_count() const { return m_live; }

private:
    struct Slot {
        std::optional<T> value;
        // From 1, so that a generation field is never 0.
        Handle generation = 1;
    };

    uint32_t slot_index(Handle handle) const {
        return static_cast<uint32_t>((handle >> handle_bits::kSlotShift) & m_layout.slot_mask());
    }

    Slot* slot_of(Handle handle) {
        if (handle_kind(handle) != m_kind || handle >> m_layout.value_bits() != 0) {
            return nullptr;
        }
        uint32_t slot = slot_index(handle);
        Handle generation = handle >> m_layout.generation_shift();
        if (slot >= m_slots.size() || !m_slots[slot].value ||
            m_slots[slot].generation != generation) {
            return nullptr;
        }
        return &m_slots[slot];
    }

    HandleKind m_kind;
    HandleLayout m_layout;
    std::deque<Slot> m_slots;
    std::deque<uint32_t> m_free; // oldest first
    size_t m_live = 0;
};

} // namespace plat
