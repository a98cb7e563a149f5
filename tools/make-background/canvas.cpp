// tools/make-background/canvas.cpp: the picture, its masks and the distance functions.
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace background {

// Provides the colour mixing, coverage and distance arithmetic for painting. Shapes raise a mask's
// cells to their coverage, and Blend then mixes one colour into the canvas by those cells. Blend
// does not check the canvas size, so the canvas must be at least as large as the mask.
Color Mix(Color a, Color b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Color Hex(unsigned rgb) {
    return {static_cast<double>((rgb >> 16) & 0xFF), static_cast<double>((rgb >> 8) & 0xFF),
            static_cast<double>(rgb & 0xFF)};
}

Canvas::Canvas(int w, int h, Color fill) : m_w(w), m_h(h), m_px(static_cast<size_t>(w) * h, fill) {}

Mask::Mask(int w, int h) : m_w(w), m_h(h), m_cover(static_cast<size_t>(w) * h, 0.0) {}

void Mask::Cover(int x, int y, double coverage) {
    // Shapes may reach past the picture; their outer pixels are dropped here.
    if (x < 0 || y < 0 || x >= m_w || y >= m_h) {
        return;
    }
    double& cell = m_cover[static_cast<size_t>(y) * m_w + x];
    cell = std::max(cell, std::clamp(coverage, 0.0, 1.0));
}

void Mask::Blend(Canvas& canvas, Color color, double alpha) const {
    for (int y = 0; y < m_h; ++y) {
        for (int x = 0; x < m_w; ++x) {
            double cover = m_cover[static_cast<size_t>(y) * m_w + x];
            if (cover > 0) {
                canvas.At(x, y) = Mix(canvas.At(x, y), color, cover * alpha);
            }
        }
    }
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    double dx = bx - ax;
    double dy = by - ay;
    double length2 = dx * dx + dy * dy;
    // Projects the point onto the segment and clamps to its ends, which rounds the caps. A segment
    // of no length counts as a point, avoiding a division by zero.
    double t = length2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0, 1.0) : 0;
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

double RoundedBoxDistance(double px, double py, double left, double top, double right,
                          double bottom, double radius) {
    double cx = (left + right) / 2;
    double cy = (top + bottom) / 2;
    // Measured from the box shrunk by the radius. For a 20 x 10 box with radius 2, the centre
    // gives -8 and -3, so -3 - 2 = -5.
    double qx = std::abs(px - cx) - ((right - left) / 2 - radius);
    double qy = std::abs(py - cy) - ((bottom - top) / 2 - radius);
    double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

} // namespace background
