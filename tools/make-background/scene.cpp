// tools/make-background/scene.cpp: the background gradient, the card and the motifs.
#include "scene.h"

#include <cmath>

namespace background {
namespace {

// Paints a fixed picture in layers, from the gradient up to the small motifs. Each motif gathers
// shapes into masks the size of the canvas and blends them over what is already there, so the
// order of calls decides what shows on top. The gradient assigns every pixel outright and
// therefore has to come first. Positions are constants in canvas pixels and nothing is random, so
// the result repeats.
constexpr double kPi = 3.14159265358979323846;

void PaintGradient(Canvas& canvas) {
    const Color topLeft = Hex(0xEFF4F9);
    const Color topRight = Hex(0xE1EAF4);
    const Color bottomLeft = Hex(0xDCEBE4);
    const Color bottomRight = Hex(0xCCDFDC);
    for (int y = 0; y < canvas.Height(); ++y) {
        // Dividing by the size less one makes the last row reach exactly 1, so both dimensions
        // must exceed 1.
        double v = static_cast<double>(y) / (canvas.Height() - 1);
        for (int x = 0; x < canvas.Width(); ++x) {
            double u = static_cast<double>(x) / (canvas.Width() - 1);
            Color top = Mix(topLeft, topRight, u);
            Color bottom = Mix(bottomLeft, bottomRight, u);
            // Eases the vertical blend so that it levels off at the top and bottom: v = 0.25 gives
            // 0.0625 * 2.5, about 0.16. Across the picture the mix stays linear.
            canvas.At(x, y) = Mix(top, bottom, v * v * (3 - 2 * v));
        }
    }
}

// A raised pale card: a soft shadow, the face, and a hairline edge.
void PaintCard(Canvas& canvas, double left, double top, double right, double bottom,
               double shadowAlpha, bool face) {
    const double radius = 9;
    Mask shadow(canvas.Width(), canvas.Height());
    // The box has to hold the whole blur. The shadow is shifted 1 right and 2 down and fades over
    // 7 pixels, so it reaches 8 past the right edge and 9 past the bottom, within the margins of
    // 12 and 14.
    shadow.AddSoft(
        static_cast<int>(left) - 8, static_cast<int>(top) - 8, static_cast<int>(right) + 12,
        static_cast<int>(bottom) + 14, 7, [&](double x, double y) {
            // Without a face of its own the card's place is left as the ground.
            if (!face && x > left && x < right && y > top && y < bottom) {
                // Far beyond the 7-pixel fade, so the coverage is 0.
                return 1e9;
            }
            return RoundedBoxDistance(x, y, left + 1, top + 2, right + 1, bottom + 2, radius);
        });
    shadow.Blend(canvas, Hex(0x4A6478), shadowAlpha);
    if (!face) {
        return;
    }
    Mask fill(canvas.Width(), canvas.Height());
    Mask edge(canvas.Width(), canvas.Height());
    int x0 = static_cast<int>(left) - 1;
    int y0 = static_cast<int>(top) - 1;
    int x1 = static_cast<int>(right) + 2;
    int y1 = static_cast<int>(bottom) + 2;
    fill.Add(x0, y0, x1, y1, [&](double x, double y) {
        return RoundedBoxDistance(x, y, left, top, right, bottom, radius);
    });
    edge.Add(x0, y0, x1, y1, [&](double x, double y) {
        // The absolute distance turns the filled shape into an outline: on the edge it is -0.5,
        // full coverage, and one pixel to either side it is 0.5, none.
        return std::abs(RoundedBoxDistance(x, y, left, top, right, bottom, radius)) - 0.5;
    });
    // The face goes first; blended after the edge, at 0.92 it would nearly hide the line.
    fill.Blend(canvas, Hex(0xFBFCFD), 0.92);
    edge.Blend(canvas, Hex(0xA9BFCE), 0.7);
}

struct Strand {
    double phase;
    Color color;
};

// Swings between x = 282 and x = 316, repeating every 104 pixels down the picture. The phase is in
// radians.
double StrandX(double y, double phase) {
    const double centre = 299;
    const double amplitude = 17;
    const double period = 104;
    return centre + amplitude * std::sin(2 * kPi * y / period + phase);
}

// Whether the strand faces the viewer at y: its depth is the cosine of the same angle.
bool StrandInFront(double y, double phase) {
    // The 104 must equal the period in StrandX, or the strands would change depth away from their
    // outermost points.
    return std::cos(2 * kPi * y / 104 + phase) > 0;
}

// Draws only the pieces on one side, so a strand takes two calls, back and front. Front pieces are
// thicker and more opaque.
void PaintStrands(Canvas& canvas, const Strand& strand, bool front, double top, double bottom) {
    Mask mask(canvas.Width(), canvas.Height());
    const double step = 2;
    const double radius = front ? 2.4 : 1.5;
    for (double y = top; y < bottom; y += step) {
        // Judging a piece by its midpoint gives it to exactly one of the two passes.
        double mid = y + step / 2;
        if (StrandInFront(mid, strand.phase) != front) {
            continue;
        }
        double ax = StrandX(y, strand.phase);
        double bx = StrandX(y + step, strand.phase);
        // Bounds of the piece, widened by the radius and a margin for the smoothed edge and the
        // truncation to int.
        int x0 = static_cast<int>(std::min(ax, bx) - radius - 2);
        int x1 = static_cast<int>(std::max(ax, bx) + radius + 3);
        mask.Add(x0, static_cast<int>(y - radius - 2), x1, static_cast<int>(y + step + radius + 3),
                 [&](double x, double py) {
                     return SegmentDistance(x, py, ax, y, bx, y + step) - radius;
                 });
    }
    // Blended once after the loop, so the rounded ends of neighbouring pieces do not darken where
    // they overlap.
    mask.Blend(canvas, strand.color, front ? 0.62 : 0.3);
}

// The base pairs: each rung is two halves, one base on each strand.
void PaintRungs(Canvas& canvas, const Strand& a, const Strand& b, double top, double bottom) {
    const Color bases[4] = {Hex(0x86BBA3), Hex(0xE0C68C), Hex(0x9DBEE2), Hex(0xC3B0D6)};
    // Indexes into bases, for strand a and then strand b. 0 is always paired with 1 and 2 with 3,
    // in either order.
    const int pairs[][2] = {{0, 1}, {2, 3}, {1, 0}, {2, 3}, {3, 2}, {0, 1}, {3, 2}, {1, 0}};
    Mask masks[4] = {Mask(canvas.Width(), canvas.Height()), Mask(canvas.Width(), canvas.Height()),
                     Mask(canvas.Width(), canvas.Height()), Mask(canvas.Width(), canvas.Height())};
    int index = 0;
    // A step of 8.67 puts about 12 rungs in one period of 104. The index advances even when a rung
    // is skipped, so the sequence keeps its place.
    for (double y = top + 5; y < bottom - 3; y += 8.67, ++index) {
        double ax = StrandX(y, a.phase);
        double bx = StrandX(y, b.phase);
        // Near a crossing a rung would be a mere stub. At the first one, y = 13, the strands are
        // about 24 apart and it is drawn.
        if (std::abs(ax - bx) < 7) {
            continue;
        }
        double mx = (ax + bx) / 2;
        const int* pair = pairs[index % 8];
        int y0 = static_cast<int>(y) - 3;
        int y1 = static_cast<int>(y) + 4;
        // The half's line ends 0.6 short of the middle, and its 1.1 radius carries it 0.5 past, so
        // the two halves meet without a gap.
        masks[pair[0]].Add(
            static_cast<int>(std::min(ax, mx)) - 2, y0, static_cast<int>(std::max(ax, mx)) + 3, y1,
            [&](double x, double py) { return SegmentDistance(x, py, ax, y, mx - 0.6, y) - 1.1; });
        masks[pair[1]].Add(
            static_cast<int>(std::min(bx, mx)) - 2, y0, static_cast<int>(std::max(bx, mx)) + 3, y1,
            [&](double x, double py) { return SegmentDistance(x, py, mx + 0.6, y, bx, y) - 1.1; });
    }
    for (int i = 0; i < 4; ++i) {
        masks[i].Blend(canvas, bases[i], 0.6);
    }
}

void PaintHelix(Canvas& canvas) {
    const double top = 8;
    const double bottom = 313;
    const Strand a{0, Hex(0x3F8595)};
    // Half a turn from the first strand, so one is in front while the other is behind.
    const Strand b{kPi, Hex(0x5B7FB8)};
    // Back pieces, rungs, then front pieces: the near strands have to cover the rung ends.
    PaintStrands(canvas, a, false, top, bottom);
    PaintStrands(canvas, b, false, top, bottom);
    PaintRungs(canvas, a, b, top, bottom);
    PaintStrands(canvas, a, true, top, bottom);
    PaintStrands(canvas, b, true, top, bottom);
}

// A replicated chromosome: two sister chromatids bowed apart, joined at the centromere.
void PaintChromosome(Canvas& canvas, double cx, double cy, double arm, double centre, Color color) {
    Mask body(canvas.Width(), canvas.Height());
    Mask bands(canvas.Width(), canvas.Height());
    const double radius = 3.2;
    const double spread = 4.2;
    int x0 = static_cast<int>(cx - spread - radius - 3);
    int x1 = static_cast<int>(cx + spread + radius + 4);
    int y0 = static_cast<int>(cy - arm - radius - 3);
    int y1 = static_cast<int>(cy + arm * centre + radius + 4);
    double topY = cy - arm;
    // `centre` is the lower arm's length as a fraction of the upper: with arm 15 and 0.7 the body
    // reaches 15 above cy and 10.5 below.
    double bottomY = cy + arm * centre;
    for (int side = -1; side <= 1; side += 2) {
        double sx = cx + side * spread;
        double mx = cx + side * 1.2;
        // The smaller of two distances joins the shapes. Each side runs from 4.2 off the axis at
        // the tips to 1.2 at cy, where the two sides merge.
        body.Add(x0, y0, x1, y1, [&](double x, double y) {
            return std::min(SegmentDistance(x, y, sx, topY, mx, cy),
                            SegmentDistance(x, y, mx, cy, sx, bottomY)) -
                   radius;
        });
    }
    // Faint stain bands across both chromatids.
    for (double t : {0.45, 0.75}) {
        // Both bands lie on the upper arm: with cy 24 and arm 15, at y = 17.25 and 12.75.
        double by = cy - arm * t;
        bands.Add(x0, y0, x1, y1, [&](double x, double y) {
            // The larger of two distances keeps only the overlap: a strip 1.2 high, reaching 6.2
            // to each side of cx.
            return std::max(std::abs(y - by) - 0.6, std::abs(x - cx) - spread - radius + 1.2);
        });
    }
    body.Blend(canvas, color, 0.5);
    bands.Blend(canvas, Hex(0xFFFFFF), 0.35);
}

void PaintChromosomes(Canvas& canvas) {
    const Color colors[2] = {Hex(0x6F9CC4), Hex(0x74AD93)};
    const double arms[] = {15, 15, 13, 13, 11, 11, 9, 9};
    double x = 74;
    for (int i = 0; i < 8; ++i) {
        PaintChromosome(canvas, x, 24, arms[i], 0.7, colors[i % 2]);
        // Gaps of 17 and 29 by turns set the eight out in pairs of equal arm length and different
        // colour: 74 and 91, 120 and 137, and so on.
        x += (i % 2 == 0) ? 17 : 29;
    }
}

// Mendel's peas: a 2 x 2 cross of two hybrids, yellow over green, three to one.
void PaintPunnett(Canvas& canvas) {
    const double left = 552;
    const double top = 283;
    const double cell = 16;
    const Color yellow = Hex(0xD6C275);
    const Color green = Hex(0x7FAF87);
    Mask grid(canvas.Width(), canvas.Height());
    // Three lines each way bound two cells; all go into one mask, so the crossings are not darker.
    for (int i = 0; i <= 2; ++i) {
        double at = i * cell;
        grid.Add(static_cast<int>(left) - 2, static_cast<int>(top) - 2,
                 static_cast<int>(left + 2 * cell) + 3, static_cast<int>(top + 2 * cell) + 3,
                 [&](double x, double y) {
                     double h = SegmentDistance(x, y, left, top + at, left + 2 * cell, top + at);
                     double v = SegmentDistance(x, y, left + at, top, left + at, top + 2 * cell);
                     return std::min(h, v) - 0.5;
                 });
    }
    grid.Blend(canvas, Hex(0x7C97AC), 0.7);
    auto pea = [&](double cx, double cy, double r, Color color) {
        Mask mask(canvas.Width(), canvas.Height());
        mask.Add(static_cast<int>(cx - r) - 2, static_cast<int>(cy - r) - 2,
                 static_cast<int>(cx + r) + 3, static_cast<int>(cy + r) + 3,
                 [&](double x, double y) { return std::hypot(x - cx, y - cy) - r; });
        mask.Blend(canvas, color, 0.85);
    };
    // The gametes of each parent along the top and the left, then the four offspring.
    for (int i = 0; i < 2; ++i) {
        Color gamete = i == 0 ? yellow : green;
        // Centred on the cells, at x = 560 and 576, and 7 pixels above the grid.
        pea(left + cell * (i + 0.5), top - 7, 3, gamete);
        pea(left - 7, top + cell * (i + 0.5), 3, gamete);
    }
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            // Green only where the green column meets the green row, one cell of four.
            Color offspring = (row == 1 && column == 1) ? green : yellow;
            pea(left + cell * (column + 0.5), top + cell * (row + 0.5), 5, offspring);
        }
    }
}

} // namespace

Canvas PaintScene() {
    // The black fill never shows, as the gradient replaces it.
    Canvas canvas(kWidth, kHeight, Color{});
    PaintGradient(canvas);
    PaintCard(canvas, 40, 46, 262, 210, 0.16, true);
    // The program's white graph panel sits here: a shadow alone makes it look raised.
    PaintCard(canvas, 336, 50, 592, 270, 0.2, false);
    PaintHelix(canvas);
    PaintChromosomes(canvas);
    PaintPunnett(canvas);
    return canvas;
}

} // namespace background
