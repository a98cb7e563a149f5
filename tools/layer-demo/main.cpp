// tools/layer-demo/main.cpp: the demo's WinMain, for main() of platform/entry.cpp.
#include "tools/layer-demo/layer_demo.h"

int PASCAL WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow) {
    return layer_demo::DemoMain(instance, prevInstance, cmdLine, cmdShow);
}
