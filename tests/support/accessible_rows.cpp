// tests/support/accessible_rows.cpp: the model and its changes as lines of text.
#include "tests/support/accessible_rows.h"

namespace morvane::test {

namespace {

using plat::AccessibleChange;
using plat::AccessibleObject;
using plat::AccessibleRole;

// Counts the steps up the parent links until a parent is not found in the tree: 0 for a root, 2
// for a grandchild. The links must not form a cycle, or the walk would not end.
size_t depth(const plat::AccessibleTree& tree, const AccessibleObject& o) {
    size_t d = 0;
    for (const AccessibleObject* p = tree.find(o.parent); p; p = tree.find(p->parent)) {
        ++d;
    }
    return d;
}

// The words keep a fixed order, so equal states give equal text: focused and enabled make
// "[focused enabled]", and no state at all makes "[]".
std::string states(const AccessibleObject& o) {
    std::string s;
    auto add = [&s](bool set, const char* word) {
        if (set) {
            s += s.empty() ? "" : " ";
            s += word;
        }
    };
    add(o.focused, "focused");
    add(o.focusable, "focusable");
    add(o.enabled, "enabled");
    add(o.is_default, "default");
    return "[" + s + "]";
}

std::string describe(const AccessibleObject& o) {
    return accessible_role_name(o.role) + " '" + o.name + "'";
}

// The switch has no default, so a compiler that checks enumerators can point out a missing one; a
// value outside the enumeration falls through to "?".
std::string change_name(AccessibleChange change) {
    switch (change) {
    case AccessibleChange::Shown:
        return "Shown";
    case AccessibleChange::Hidden:
        return "Hidden";
    case AccessibleChange::Focus:
        return "Focus";
    case AccessibleChange::Name:
        return "Name";
    case AccessibleChange::Description:
        return "Description";
    case AccessibleChange::Value:
        return "Value";
    case AccessibleChange::Selection:
        return "Selection";
    case AccessibleChange::State:
        return "State";
    case AccessibleChange::Bounds:
        return "Bounds";
    }
    return "?";
}

} // namespace

std::string accessible_role_name(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::Window:
        return "window";
    case AccessibleRole::AlertDialog:
        return "alert dialog";
    case AccessibleRole::TextField:
        return "text field";
    case AccessibleRole::PushButton:
        return "push button";
    case AccessibleRole::StaticText:
        return "static text";
    case AccessibleRole::Graphic:
        return "graphic";
    }
    return "?";
}

// Rows keep the order of tree.objects, and indentation alone shows the nesting. A text field one
// level down may read "  text field 'Name' = 'abc' caret 3 selected 0-2 [enabled]".
std::vector<std::string> accessible_rows(const plat::AccessibleTree& tree) {
    std::vector<std::string> rows;
    for (const AccessibleObject& o : tree.objects) {
        std::string row(2 * depth(tree, o), ' ');
        row += describe(o);
        if (!o.description.empty()) {
            row += " (" + o.description + ")";
        }
        if (o.role == AccessibleRole::TextField) {
            row += " = '" + o.value + "' caret " + std::to_string(o.caret);
            // Equal ends mean that nothing is selected, and the caret already gives the position.
            if (o.selection_begin != o.selection_end) {
                row += " selected " + std::to_string(o.selection_begin) + "-" +
                       std::to_string(o.selection_end);
            }
        }
        rows.push_back(row + " " + states(o));
    }
    return rows;
}

std::vector<std::string> accessible_change_rows(const plat::AccessibleTree& before,
                                                const plat::AccessibleTree& after,
                                                std::span<const plat::AccessibleEvent> changes) {
    std::vector<std::string> rows;
    for (const plat::AccessibleEvent& e : changes) {
        // The later tree is asked first, so a renamed object appears under its new name. One that
        // has gone is found only in the earlier tree, as in "Hidden push button 'OK'", and an id
        // in neither gives "nothing".
        const AccessibleObject* o = after.find(e.id);
        if (!o) {
            o = before.find(e.id);
        }
        rows.push_back(change_name(e.change) + " " + (o ? describe(*o) : "nothing"));
    }
    return rows;
}

} // namespace morvane::test
