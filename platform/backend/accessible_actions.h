// platform/backend/accessible_actions.h: what an assistive tool asks of an object of the model
// (backend/accessibility.h), as the input events a person would give for it: a bridge (the
// page's, a desktop's AT-SPI one) hands them to the layer as its host's own input, so the
// program sees a click or key strokes and nothing new.
#pragma once

#include "platform/backend/accessibility.h"
#include "platform/backend/backend.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace plat::accessible {

// A press of the left button at the object's centre and its release there: a push button's
// click.
std::vector<InputEvent> press(const AccessibleObject& object);

// A text field's editing through the key-stroke path (backend/strokes.h). Each starts with a
// click into the field unless it has the focus; the edit box's own rules apply as to typing
// (a text too wide for the box is refused). Positions are characters; past the end is the end.
// The field's text becomes `text`: everything selected, then typed over (or deleted).
std::vector<InputEvent> set_text(const AccessibleObject& field, std::string_view text);
// `text` typed at `at`.
std::vector<InputEvent> insert_text(const AccessibleObject& field, size_t at,
                                    std::string_view text);
// The characters [begin, end) deleted.
std::vector<InputEvent> delete_text(const AccessibleObject& field, size_t begin, size_t end);

} // namespace plat::accessible
