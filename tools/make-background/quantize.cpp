// tools/make-background/quantize.cpp: median cut and error diffusion.
#include "quantize.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace background {
namespace {

// Reduces a canvas to a palette and one index per pixel. Quantize counts the distinct colours,
// splits them into at most 256 boxes, averages each box into a palette entry, then visits the
// pixels in order and passes each one's error on to its neighbours. The boxes are index ranges
// that together cover one shared colour vector without overlap; a split reorders colours only
// inside its own range, so the other boxes stay valid.
struct Weighted {
    Rgb color;
    uint32_t count = 0;
};

uint8_t Channel(const Rgb& c, int channel) {
    return channel == 0 ? c.r : channel == 1 ? c.g : c.b;
}

// Rounds to nearest and clamps before the cast, so a value outside 0 to 255 cannot wrap.
uint8_t ToByte(double v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// A box of the colour list: [begin, end).
struct Box {
    size_t begin = 0;
    size_t end = 0;
    // Returns the channel with the largest spread and stores that spread in range. A tie keeps the
    // earlier channel, in the order red, green, blue.
    int WidestChannel(const std::vector<Weighted>& colors, int* range) const {
        int best = 0;
        *range = -1;
        for (int channel = 0; channel < 3; ++channel) {
            int lo = 255;
            int hi = 0;
            for (size_t i = begin; i < end; ++i) {
                lo = std::min<int>(lo, Channel(colors[i].color, channel));
                hi = std::max<int>(hi, Channel(colors[i].color, channel));
            }
            if (hi - lo > *range) {
                *range = hi - lo;
                best = channel;
            }
        }
        return best;
    }
};

std::vector<Weighted> CountColors(const Canvas& canvas) {
    // Keyed by 0xRRGGBB. The ordered map lists the colours in the same order at each run, which
    // the later sorting and tie-breaking build on.
    std::map<uint32_t, uint32_t> counts;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            Color c = canvas.At(x, y);
            ++counts[(uint32_t{ToByte(c.r)} << 16) | (uint32_t{ToByte(c.g)} << 8) | ToByte(c.b)];
        }
    }
    std::vector<Weighted> colors;
    for (const auto& [rgb, count] : counts) {
        colors.push_back({{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                           static_cast<uint8_t>(rgb)},
                          count});
    }
    return colors;
}

// Splits the box whose widest channel spans most, weighted by how many pixels it holds, at the
// pixel-weighted median of that channel.
bool SplitOne(std::vector<Weighted>& colors, std::vector<Box>& boxes) {
    size_t chosen = boxes.size();
    double bestScore = 0;
    int bestChannel = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        // A single colour cannot be divided.
        if (boxes[i].end - boxes[i].begin < 2) {
            continue;
        }
        int range = 0;
        int channel = boxes[i].WidestChannel(colors, &range);
        uint64_t pixels = 0;
        for (size_t k = boxes[i].begin; k < boxes[i].end; ++k) {
            pixels += colors[k].count;
        }
        // The square root keeps large flat areas from taking all the splits: a range of 40 over
        // 10000 pixels scores 4000, a range of 100 over 900 pixels scores 3000. On equal scores
        // the earlier box wins.
        double score = range * std::sqrt(static_cast<double>(pixels));
        if (score > bestScore) {
            bestScore = score;
            chosen = i;
            bestChannel = channel;
        }
    }
    if (chosen == boxes.size()) {
        return false;
    }
    // A copy, because the entry is overwritten below while its old end is still needed for the
    // second half.
    Box box = boxes[chosen];
    // Stable, so colours equal in this channel keep their earlier order and the cut is
    // reproducible.
    std::stable_sort(colors.begin() + box.begin, colors.begin() + box.end,
                     [&](const Weighted& a, const Weighted& b) {
                         return Channel(a.color, bestChannel) < Channel(b.color, bestChannel);
                     });
    uint64_t total = 0;
    for (size_t k = box.begin; k < box.end; ++k) {
        total += colors[k].count;
    }
    uint64_t seen = 0;
    size_t cut = box.begin + 1;
    // Stops before the last colour, so both halves keep at least one. Counts 1, 1, 8 never reach
    // half of 10 in the loop and are cut after the second colour; counts 8, 1, 1 are cut after the
    // first.
    for (size_t k = box.begin; k + 1 < box.end; ++k) {
        seen += colors[k].count;
        cut = k + 1;
        if (seen * 2 >= total) {
            break;
        }
    }
    boxes[chosen] = {box.begin, cut};
    boxes.push_back({cut, box.end});
    return true;
}

// Weighted by pixel count, so frequent colours pull the entry towards themselves. The box must not
// be empty, or the division would be 0 / 0.
Rgb MeanColor(const std::vector<Weighted>& colors, const Box& box) {
    double r = 0;
    double g = 0;
    double b = 0;
    double n = 0;
    for (size_t k = box.begin; k < box.end; ++k) {
        r += colors[k].color.r * static_cast<double>(colors[k].count);
        g += colors[k].color.g * static_cast<double>(colors[k].count);
        b += colors[k].color.b * static_cast<double>(colors[k].count);
        n += colors[k].count;
    }
    return {ToByte(r / n), ToByte(g / n), ToByte(b / n)};
}

// Squared distance with green weighted most and blue least, near their share in perceived
// brightness. Only the first `used` entries are compared, so the black filler is never chosen; a
// tie takes the lower index.
int Nearest(const std::array<Rgb, 256>& palette, int used, double r, double g, double b) {
    int best = 0;
    double bestDistance = 1e30;
    for (int i = 0; i < used; ++i) {
        double dr = palette[i].r - r;
        double dg = palette[i].g - g;
        double db = palette[i].b - b;
        double distance = 0.3 * dr * dr + 0.59 * dg * dg + 0.11 * db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

} // namespace

IndexedPicture Quantize(const Canvas& canvas) {
    std::vector<Weighted> colors = CountColors(canvas);
    std::vector<Box> boxes{{0, colors.size()}};
    // Each pass adds one box. A picture with fewer than 256 distinct colours stops early, with one
    // colour in each box.
    while (boxes.size() < 256 && SplitOne(colors, boxes)) {
    }
    IndexedPicture picture;
    picture.w = canvas.Width();
    picture.h = canvas.Height();
    int used = static_cast<int>(boxes.size());
    for (int i = 0; i < used; ++i) {
        picture.palette[i] = MeanColor(colors, boxes[i]);
    }
    // Error diffusion over a copy: 7/16 right, 3/16 below left, 5/16 below, 1/16 below right.
    std::vector<Color> work(static_cast<size_t>(picture.w) * picture.h);
    for (int y = 0; y < picture.h; ++y) {
        for (int x = 0; x < picture.w; ++x) {
            work[static_cast<size_t>(y) * picture.w + x] = canvas.At(x, y);
        }
    }
    picture.index.resize(work.size());
    // Error that would leave the picture is dropped. No check for a negative y is needed, as the
    // calls pass only the current row or the next.
    auto spread = [&](int x, int y, Color e, double weight) {
        if (x < 0 || x >= picture.w || y >= picture.h) {
            return;
        }
        Color& c = work[static_cast<size_t>(y) * picture.w + x];
        c = {c.r + e.r * weight, c.g + e.g * weight, c.b + e.b * weight};
    };
    for (int y = 0; y < picture.h; ++y) {
        for (int x = 0; x < picture.w; ++x) {
            // Already includes the error from the pixels handled before it, so the scan has to run
            // left to right and top to bottom.
            Color c = work[static_cast<size_t>(y) * picture.w + x];
            int i = Nearest(picture.palette, used, c.r, c.g, c.b);
            picture.index[static_cast<size_t>(y) * picture.w + x] = static_cast<uint8_t>(i);
            // Taken against the adjusted colour, so leftover error keeps travelling. With red 100
            // and palette red 96 the error is 4: 1.75 goes right, 0.75 below left, 1.25 below and
            // 0.25 below right.
            Color e{c.r - picture.palette[i].r, c.g - picture.palette[i].g,
                    c.b - picture.palette[i].b};
            spread(x + 1, y, e, 7.0 / 16);
            spread(x - 1, y + 1, e, 3.0 / 16);
            spread(x, y + 1, e, 5.0 / 16);
            spread(x + 1, y + 1, e, 1.0 / 16);
        }
    }
    return picture;
}

} // namespace background
