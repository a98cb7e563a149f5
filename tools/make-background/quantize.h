// tools/make-background/quantize.h: a true-colour picture to 256 palette colours.
//
// Median cut over the picture's own colours chooses the palette, so the pale gradients get
// most of the entries; Floyd-Steinberg error diffusion then hides the steps between them.
// Deterministic: the same picture always gives the same palette and indexes.
#pragma once

#include "canvas.h"

#include <array>
#include <cstdint>
#include <vector>

namespace background {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

struct IndexedPicture {
    int w = 0;
    int h = 0;
    std::array<Rgb, 256> palette{}; // entries median cut did not need stay black
    std::vector<uint8_t> index;     // w * h, top row first
};

IndexedPicture Quantize(const Canvas& canvas);

} // namespace background
