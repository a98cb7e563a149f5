// web/link.h: what a link to the page asks for, as steps (tools/steps/steps.h).
// `index.html?s=0.25` types 0.25 into the edit box once the window is up (the step type:0.25:
// a click into the box, Ctrl+A, the keys); `&plot=1` then presses Plot (click:plot). The page's
// script reads the address and passes the two on as the program's arguments: --type TEXT and
// --plot. The page runs them with the steps' interpreter (tools/steps/step_runner.h) on its
// own screen (web/page_screen.h).
#pragma once

#include "tools/steps/steps.h"

#include <vector>

// The steps in the order they are carried out, the text in the interface's 8-bit set (the
// address gives UTF-8). Unknown arguments are ignored: a link is no place for errors.
std::vector<Step> ParseLinkArguments(int argc, char** argv);
