// platform/backend/scale_factor.h: a screen's density as the whole factor by which a backend
// enlarges each of the program's pixels (an N x N block), rounded alike on every host.
#pragma once

#include "platform/surface.h"

namespace plat {

constexpr int kMaxScale = 4;

// To the nearest whole factor, halves down (a half step never makes a window too big for its
// screen), within 1 .. kMaxScale; 0 when `factor` is not a positive number.
int whole_scale_factor(double factor);

// The largest factor up to `preferred` at which a window of `window` pixels, enlarged, fits a
// screen of `device` pixels; 1 when none does.
int fitting_scale_factor(int preferred, Size device, Size window);

} // namespace plat
