// tests/support/int16_edges.h: the edges of the 16-bit platform's int, for the calls that take
// what fits it and refuse the rest (plat::fits_int16, platform/surface.h).
#pragma once

namespace morvane::test {

struct Int16Edge {
    int value;
    bool fits;
};

inline constexpr Int16Edge kInt16Edges[] = {
    {-32768, true},
    {32767, true},
    {-32769, false},
    {32768, false},
};

} // namespace morvane::test
