// platform/user/accessible.h: USER's accessibility model (backend/accessibility.h), for the
// hosts' bridges and for tests.
//
// How USER keeps it, from what it knows and nothing of the program:
// - Each shown top-level window is an object, followed by what it holds. A control of the
//   layer's own classes says what it is (ClassTraits::describe in user.h): its role, whether it
//   takes the focus or is the default button, and an edit box its text, caret and selection.
//   USER adds its name, place, enabled state and focus.
// - A window that says nothing of itself (a program's own class) is read through the text drawn
//   into it (user/drawn_text.cpp): each text its DrawText and TextOut calls left showing is a
//   StaticText, in reading order (top to bottom, then left to right), before the window's
//   controls in their Tab order (the order they were made in). A child window of that kind is
//   no object itself: its texts and controls go to the object it lies in.
// - A text field is named by a host, or else by the text (drawn, or a text static control)
//   whose rectangle lies nearest above it or to its left, overlapping it across or down. A
//   DrawText's rectangle is the one the program laid the text out in: a text whose rectangle
//   reaches down beside the field is not above it.
// - A message box is an AlertDialog with its caption as name and its text as description, and
//   its button.
// - What a window shows that only the program knows (the curve in the graph panel) is for a
//   host that knows the program to name and describe (the page's entry does, as the snapshot
//   tool knows the program): the layer learns nothing of the program for it.
// - At each present the changes since the last report go to backend().accessibility(), when the
//   host offers it, in one call (user/accessible_report.cpp).
#pragma once

#include "platform/backend/accessibility.h"
#include "platform/win16/types.h"

#include <string_view>

namespace plat::user {

// The model as it stands now: what the next report would give.
AccessibleTree accessible_tree();

// The id of the window's object (whether it shows or not); 0 for a bad handle.
AccessibleId accessible_id(HWND hwnd);

// A host's name and description for a window's object, in the interface's 8-bit set; empty:
// the window's own again. FALSE for a bad handle.
BOOL set_accessible_name(HWND hwnd, std::string_view name);
BOOL set_accessible_description(HWND hwnd, std::string_view description);

} // namespace plat::user
