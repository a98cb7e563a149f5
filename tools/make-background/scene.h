// tools/make-background/scene.h: the background picture of the main window.
//
// 622 x 321, the window's size. The program lays on top of it: the instructions in
// (50, 56)-(250, 200) with the edit box (111, 170)-(191, 195), the Plot and Close buttons in
// (61, 238)-(251, 263) and the white graph panel (336, 50)-(592, 270). The scene keeps those
// places calm: a pale card under the instructions, plain gradient under the buttons, and the
// motifs (a double helix, chromosomes, a Punnett square) in the free margins.
#pragma once

#include "canvas.h"

namespace background {

constexpr int kWidth = 622;
constexpr int kHeight = 321;

Canvas PaintScene();

} // namespace background
