// tools/layer-demo/layer_demo.h: a small program on the platform layer alone.
//
// A grey popup window with an edit box, two push buttons and a white static panel; "Show"
// prints the edit box's text on stdout, "Quit" ends the program. A second start brings the
// first one's window to the top and ends. The tests run it headless and under Xvfb.
#pragma once

#include "platform/win16.h"

namespace layer_demo {

constexpr const char* kClassName = "LayerDemo";
constexpr RECT kFrame = {40, 30, 360, 230}; // screen coordinates
constexpr int kIdEdit = 100;
constexpr int kIdShow = 1;
constexpr int kIdQuit = 2;
constexpr int kIdPanel = 101;
// The controls, in the window's client coordinates.
constexpr RECT kEditRect = {20, 20, 140, 45};
constexpr RECT kShowRect = {20, 140, 100, 165};
constexpr RECT kQuitRect = {110, 140, 190, 165};
constexpr RECT kPanelRect = {200, 20, 300, 180};
constexpr unsigned kBackground = 0xC0C0C0; // COLOR_BTNFACE in the default scheme

// The program's entry procedure; its WinMain calls this.
int PASCAL DemoMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow);

// The demo's window, 0 when there is none.
HWND MainWindow();

} // namespace layer_demo
