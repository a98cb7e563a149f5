// platform/backend/scale_factor.cpp: a density rounded to a whole scale factor.
// Implemented:  [x] nearest, halves down, within 1 .. kMaxScale  [x] cut down until a window
//                   fits
// Depends on: backend/scale_factor.h
#include "platform/backend/scale_factor.h"

#include <cmath>

namespace plat {

int whole_scale_factor(double factor) {
    if (!(factor > 0)) {
        return 0;
    }
    const double nearest = std::ceil(factor - 0.5);
    return static_cast<int>(std::fmin(std::fmax(nearest, 1.0), kMaxScale));
}

int fitting_scale_factor(int preferred, Size device, Size window) {
    int n = preferred;
    while (n > 1 && (window.w * n > device.w || window.h * n > device.h)) {
        --n;
    }
    return n < 1 ? 1 : n;
}

} // namespace plat
