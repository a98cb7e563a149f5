// tools/make-background/canvas.h: a true-colour picture to paint on, and coverage masks.
//
// Shapes are signed distances (negative inside, in pixels); a pixel is covered by how far its
// centre lies inside the edge, which smooths every edge over one pixel. A group of shapes goes
// into one mask (the largest coverage wins) and is blended once, so overlapping pieces of one
// stroke do not darken where they meet.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace background {

struct Color {
    double r = 0;
    double g = 0;
    double b = 0;
};

Color Mix(Color a, Color b, double t); // t 0: a, t 1: b
Color Hex(unsigned rgb);               // 0xRRGGBB

class Canvas {
public:
    Canvas(int w, int h, Color fill);
    int Width() const { return m_w; }
    int Height() const { return m_h; }
    Color& At(int x, int y) { return m_px[static_cast<size_t>(y) * m_w + x]; }
    Color At(int x, int y) const { return m_px[static_cast<size_t>(y) * m_w + x]; }

private:
    int m_w;
    int m_h;
    std::vector<Color> m_px;
};

class Mask {
public:
    Mask(int w, int h);
    // The shape of distance function sdf(x, y) within the box [x0, x1) x [y0, y1).
    template <class Sdf>
    void Add(int x0, int y0, int x1, int y1, Sdf sdf);
    // Like Add, with the edge spread over `soft` pixels outside the shape (shadows, glows).
    template <class Sdf>
    void AddSoft(int x0, int y0, int x1, int y1, double soft, Sdf sdf);
    void Blend(Canvas& canvas, Color color, double alpha) const;

private:
    void Cover(int x, int y, double coverage);
    int m_w;
    int m_h;
    std::vector<double> m_cover;
};

// Distances to the shapes the scene is made of.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by);
double RoundedBoxDistance(double px, double py, double left, double top, double right,
                          double bottom, double radius);

template <class Sdf>
void Mask::Add(int x0, int y0, int x1, int y1, Sdf sdf) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            double d = sdf(x + 0.5, y + 0.5);
            Cover(x, y, 0.5 - d);
        }
    }
}

template <class Sdf>
void Mask::AddSoft(int x0, int y0, int x1, int y1, double soft, Sdf sdf) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            double d = sdf(x + 0.5, y + 0.5);
            double t = d <= 0 ? 1.0 : std::max(0.0, 1.0 - d / soft);
            Cover(x, y, t * t);
        }
    }
}

} // namespace background
