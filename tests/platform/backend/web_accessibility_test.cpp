// tests/platform/backend/web_accessibility_test.cpp: the accessibility model as the page is
// given it (web_accessibility.h), and the browser backend's report of it through its page.
#include "platform/backend/web_accessibility.h"

#include "tests/platform/backend/fake_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::AccessibleChange;
using plat::AccessibleObject;
using plat::AccessibleRole;

// Checks the JSON that accessibility_json writes for a model and its changes, and then that the
// backend's accessibility sink passes that JSON on to the page. The first test compares whole
// strings, so the order of the keys and the spelling of roles and changes are fixed by it. The
// second sends reports through an opened backend and reads them back from
// fake_page().accessibility.
AccessibleObject Object(plat::AccessibleId id, AccessibleRole role, std::string name) {
    AccessibleObject o;
    o.id = id;
    o.role = role;
    o.name = std::move(name);
    return o;
}

TEST(WebAccessibility, TheModelIsJsonInUtf8WithScreenPlacesAndEveryState) {
    AccessibleObject window = Object(4, AccessibleRole::Window, "Morvane");
    window.bounds = {0, 0, 622, 321};
    // Unlike bounds, this starts away from (0, 0), so the text shows which of the two is written.
    // It goes out as left, top, width and height: 824 - 202 = 622 and 549 - 228 = 321.
    window.screen_bounds = {202, 228, 824, 549};
    window.focusable = true;
    window.enabled = true;
    // A caption in the 8-bit set (0xE9: e acute), with what JSON must escape.
    AccessibleObject field = Object(8, AccessibleRole::TextField, "Type \"s\"\\\xE9:");
    field.parent = 4;
    field.value = "0.5\n";
    field.caret = 3;
    field.selection_begin = 1;
    field.selection_end = 3;
    field.bounds = {111, 160, 191, 185};
    field.screen_bounds = {313, 388, 393, 413};
    field.focused = true;
    field.focusable = true;
    field.enabled = true;
    // Its rectangles and most of its flags are left at their defaults, to show that zeros and
    // false are written out and not dropped.
    AccessibleObject plot = Object(10, AccessibleRole::PushButton, "Plot");
    plot.parent = 4;
    plot.is_default = true;
    const struct {
        const char* name;
        std::vector<AccessibleObject> objects;
        std::vector<plat::AccessibleEvent> changes;
        std::string want;
    } cases[] = {
        {"nothing", {}, {}, R"({"objects":[],"changes":[]})"},
        {"a window",
         {window},
         {{AccessibleChange::Shown, 4}},
         R"({"objects":[{"id":4,"parent":0,"role":"window","name":"Morvane","description":"",)"
         R"("value":"","caret":0,"selection":[0,0],"bounds":[202,228,622,321],"focused":false,)"
         R"("focusable":true,"enabled":true,"default":false}],)"
         R"("changes":[{"change":"shown","id":4}]})"},
        {"a field and a default button",
         {field, plot},
         {{AccessibleChange::Value, 8}, {AccessibleChange::Focus, 0}},
         R"({"objects":[{"id":8,"parent":4,"role":"textfield",)"
         "\"name\":\"Type \\\"s\\\"\\\\\xC3\xA9:\",\"description\":\"\","
         R"("value":"0.5\u000a","caret":3,"selection":[1,3],"bounds":[313,388,80,25],)"
         R"("focused":true,"focusable":true,"enabled":true,"default":false},)"
         R"({"id":10,"parent":4,"role":"button","name":"Plot","description":"","value":"",)"
         R"("caret":0,"selection":[0,0],"bounds":[0,0,0,0],"focused":false,"focusable":false,)"
         R"("enabled":false,"default":true}],)"
         R"("changes":[{"change":"value","id":8},{"change":"focus","id":0}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An id of 0 is written like any other number, both for the window's parent and for the
        // focus change.
        EXPECT_EQ(plat::web::accessibility_json({c.objects}, c.changes), c.want);
    }
}

TEST(WebAccessibility, EachReportGoesToThePageAsItsJson) {
    // open_page starts with a fresh page, so the list compared at the end holds only this test's
    // reports.
    auto backend = morvane::test::open_page({1024, 768});
    plat::AccessibilitySink* sink = backend->accessibility();
    // The sink is used through the pointer below, so a null one must end the test here.
    ASSERT_NE(sink, nullptr);
    const plat::AccessibleTree tree{{Object(2, AccessibleRole::AlertDialog, "Range Error")}};
    const std::vector<plat::AccessibleEvent> changes = {{AccessibleChange::Shown, 2},
                                                        {AccessibleChange::Focus, 2}};
    sink->accessibility_changed(tree, changes);
    // The tree is already empty when the object is reported hidden, so a change may name an id
    // that is not among the objects, and it must still be written.
    sink->accessibility_changed({},
                                std::vector<plat::AccessibleEvent>{{AccessibleChange::Hidden, 2}});
    // The first report is compared with accessibility_json's own output, whose content the test
    // above fixes; the second is spelled out by hand. Their order in the list is the order of the
    // calls.
    EXPECT_EQ(
        morvane::test::fake_page().accessibility,
        (std::vector<std::string>{plat::web::accessibility_json(tree, changes),
                                  R"({"objects":[],"changes":[{"change":"hidden","id":2}]})"}));
}

} // namespace
