// tests/support/accessible_rows.h: the accessibility model and its changes as lines of text,
// so that a test compares them with a table and a failure shows both.
//     window 'Morvane' [focusable enabled]
//       text field 'Type the ...' = '0.5' caret 3 [focused focusable enabled]
//     alert dialog 'Range Error' (Please enter ...) [focused focusable enabled]
// A child is indented under its parent; '= VALUE caret N' (and 'selected B-E') only for a text
// field; the description in parentheses when there is one.
#pragma once

#include "platform/backend/accessibility.h"

#include <span>
#include <string>
#include <vector>

namespace morvane::test {

std::string accessible_role_name(plat::AccessibleRole role);

// One line per object, in the model's order.
std::vector<std::string> accessible_rows(const plat::AccessibleTree& tree);

// Each change as "Shown push button 'OK'", "Value text field 'Coefficient'", "Focus nothing":
// the object as `after` has it, or as `before` had it when it went.
std::vector<std::string> accessible_change_rows(const plat::AccessibleTree& before,
                                                const plat::AccessibleTree& after,
                                                std::span<const plat::AccessibleEvent> changes);

} // namespace morvane::test
