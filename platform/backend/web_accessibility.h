// platform/backend/web_accessibility.h: the layer's accessibility model (backend/accessibility.h)
// as the page takes it: one JSON text per report, which web_page.js mirrors in the DOM.
//
//     {"objects": [{"id": 4, "parent": 0, "role": "window", "name": "Morvane",
//                   "description": "", "value": "", "caret": 0, "selection": [0, 0],
//                   "bounds": [x, y, width, height], "focused": false, "focusable": true,
//                   "enabled": true, "default": false}, ...],
//      "changes": [{"change": "focus", "id": 8}, ...]}
//
// Texts are UTF-8 (from the interface's 8-bit set); bounds are pixels of the screen, as
// morvane_page_show's picture has them; objects and changes in the model's order. Roles:
// window, alertdialog, textfield, button, text, graphic; changes: shown, hidden, focus, name,
// description, value, selection, state, bounds.
#pragma once

#include "platform/backend/accessibility.h"

#include <span>
#include <string>

namespace plat::web {

std::string accessibility_json(const AccessibleTree& tree,
                               std::span<const AccessibleEvent> changes);

} // namespace plat::web
