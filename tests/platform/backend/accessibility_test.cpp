// tests/platform/backend/accessibility_test.cpp: the changes between two accessibility models,
// and an assistive tool's actions as the input events a person would give.
#include "platform/backend/accessibility.h"
#include "platform/backend/accessible_actions.h"
#include "platform/backend/strokes.h"
#include "platform/win16/user.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::AccessibleChange;
using plat::AccessibleEvent;
using plat::AccessibleObject;
using plat::AccessibleTree;
using plat::InputEvent;
using plat::InputKind;

// Checks two halves of the accessibility support. The first compares a model before and after and
// expects a list of changes in a fixed order; the second turns actions such as press, set, insert
// and delete into input events and compares them with hand-joined strokes. The helpers object and
// field build the sample objects, and join and same_events serve the second half.
AccessibleObject object(plat::AccessibleId id, const char* name) {
    AccessibleObject o;
    o.id = id;
    o.name = std::string(name); // moved in: GCC 12 warns falsely of a literal copied in
    return o;
}

// A new object is reported as Shown without a change for each of its fields, and losing the focus
// alone gives no State change.
TEST(AccessibleChanges, AreHiddenThenShownThenEachObjectsThenFocus) {
    const AccessibleObject a = object(2, "a");
    const AccessibleObject b = object(4, "b");
    const AccessibleObject c = object(6, "c");
    // The object is taken by value, so the shared a, b and c stay as they are for the other cases.
    auto changed = [](AccessibleObject o, auto change) {
        change(o);
        return o;
    };
    // The order goes by kind of change before position in the list: when a is renamed, b goes and
    // c comes, the result is Hidden 4, Shown 6, Name 2, although a stands first. When no object
    // has the focus any more, Focus carries the id 0.
    const struct {
        const char* name;
        std::vector<AccessibleObject> before, after;
        std::vector<AccessibleEvent> changes;
    } cases[] = {
        {"nothing", {a, b}, {a, b}, {}},
        {"from nothing", {}, {a, b}, {{AccessibleChange::Shown, 2}, {AccessibleChange::Shown, 4}}},
        {"one for another",
         {a, b},
         {changed(a, [](auto& o) { o.name = std::string("A"); }), c},
         {{AccessibleChange::Hidden, 4},
          {AccessibleChange::Shown, 6},
          {AccessibleChange::Name, 2}}},
        {"every field of one",
         {a},
         {changed(a,
                  [](auto& o) {
                      // The edits stand in the order in which their changes are expected. A moved
                      // caret is told as Selection, a changed enabled flag as State.
                      o.description = std::string("d");
                      o.value = std::string("v");
                      o.caret = 1;
                      o.enabled = true;
                      o.bounds = {0, 0, 1, 1};
                  })},
         {{AccessibleChange::Description, 2},
          {AccessibleChange::Value, 2},
          {AccessibleChange::Selection, 2},
          {AccessibleChange::State, 2},
          {AccessibleChange::Bounds, 2}}},
        {"focus to a new object",
         {changed(a, [](auto& o) { o.focused = true; })},
         {a, changed(c, [](auto& o) { o.focused = true; })},
         {{AccessibleChange::Shown, 6}, {AccessibleChange::Focus, 6}}},
        {"focus to nothing",
         {changed(a, [](auto& o) { o.focused = true; })},
         {a},
         {{AccessibleChange::Focus, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::accessible_changes({c.before}, {c.after}), c.changes);
    }
}

// The flag focused decides whether an action that types has to click the field first.
AccessibleObject field(const char* value, bool focused) {
    AccessibleObject o = object(8, "field");
    o.role = plat::AccessibleRole::TextField;
    o.value = std::string(value);
    o.focused = focused;
    o.surface = 7;
    o.bounds = {100, 50, 180, 75};
    return o;
}

std::vector<InputEvent> join(std::vector<std::vector<InputEvent>> parts) {
    std::vector<InputEvent> out;
    for (const auto& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// The lengths are compared first, so that the loop never reads past the end of b.
bool same_events(const std::vector<InputEvent>& a, const std::vector<InputEvent>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].surface != b[i].surface || !(a[i].pos == b[i].pos) ||
            a[i].key != b[i].key || a[i].ch != b[i].ch || a[i].shift != b[i].shift ||
            a[i].ctrl != b[i].ctrl) {
            return false;
        }
    }
    return true;
}

TEST(AccessibleActions, AreClicksAtTheCentreAndKeyStrokes) {
    namespace strokes = plat::strokes;
    namespace act = plat::accessible;
    // The middle of the field's bounds: (100 + 180) / 2 = 140, and (50 + 75) / 2 = 62.5, cut to
    // 62.
    const InputEvent down{.kind = InputKind::MouseDown, .surface = 7, .pos = {140, 62}};
    const InputEvent up{.kind = InputKind::MouseUp, .surface = 7, .pos = {140, 62}};
    const std::vector<InputEvent> click{down, up};
    // Ctrl+A, so that what is typed next replaces the old text.
    const std::vector<InputEvent> select_all = strokes::key('A', false, true);
    const std::vector<InputEvent> home = strokes::key(VK_HOME);
    const std::vector<InputEvent> right = strokes::key(VK_RIGHT);
    const std::vector<InputEvent> extend = strokes::key(VK_RIGHT, true);
    const std::vector<InputEvent> del = strokes::key(VK_DELETE);
    // The caret is placed by Home and one Right for each character before the position, as its
    // present place is not relied on. Positions past the end are cut to the text: inserting at 9
    // in "ab" takes two Rights, and deleting 3 to 9 in "0.25" takes three and then selects one
    // character. An empty range gives no events at all, and setting an empty text needs Delete
    // because there is nothing to type over the selection.
    const struct {
        const char* name;
        std::vector<InputEvent> given, expected;
    } cases[] = {
        {"press", act::press(field("", true)), click},
        {"set, focused", act::set_text(field("0.25", true), "0.5"),
         join({select_all, strokes::text("0.5")})},
        {"set, not focused", act::set_text(field("0.25", false), "0.5"),
         join({click, select_all, strokes::text("0.5")})},
        {"set to nothing", act::set_text(field("0.25", true), ""), join({select_all, del})},
        {"insert", act::insert_text(field("0.25", true), 1, "x"),
         join({home, right, strokes::text("x")})},
        {"insert past the end", act::insert_text(field("ab", true), 9, "c"),
         join({home, right, right, strokes::text("c")})},
        {"delete", act::delete_text(field("0.25", true), 1, 3),
         join({home, right, extend, extend, del})},
        {"delete past the end", act::delete_text(field("0.25", false), 3, 9),
         join({click, home, right, right, right, extend, del})},
        {"delete nothing", act::delete_text(field("0.25", true), 2, 2), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(same_events(c.given, c.expected));
    }
}

} // namespace
