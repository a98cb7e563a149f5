// tests/platform/user/accessible_test.cpp: USER's accessibility model of windows and the
// layer's controls: what each is, the message box as an alert, and the changes reported once
// per present.
#include "platform/backend/accessible_actions.h"
#include "platform/start.h"
#include "platform/user/accessible.h"
#include "tests/platform/user/user_fixture.h"
#include "tests/support/accessible_rows.h"

#include <functional>
#include <string>
#include <vector>

namespace morvane::test {
namespace {

using Rows = std::vector<std::string>;

// Builds windows and controls on the headless backend and compares the accessibility model,
// written out as text rows, with the rows expected. One helper reads the model as it stands at
// that moment; the other replays the reports the backend was given, so the state and its
// announcements are checked apart. Reports come out of a dispatch, so a test about changes
// dispatches once to settle the first report, notes how many there are, acts, and dispatches
// again.
class Accessible : public UserTest {
protected:
    // `r` holds edges in the parent's client coordinates, while CreateWindow wants a position and
    // a size: {10, 10, 90, 35} becomes 80 by 25 at (10, 10). A child window's id travels in the
    // menu argument, hence the cast.
    HWND control(HWND parent, const char* cls, const char* text, DWORD style, int id,
                 plat::Rect r) {
        return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.width(),
                            r.height(), parent, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                            nullptr, nullptr);
    }
    // The tree is built by the call itself, so a change is visible here without a dispatch.
    static Rows rows() { return accessible_rows(plat::user::accessible_tree()); }
    // The changes of each report after the `from`-th, as rows.
    Rows changes_since(size_t from) {
        // `from` is a report count noted earlier, which makes it the index of the first report
        // after that moment.
        Rows out;
        const auto& reports = hb().accessibility_reports();
        for (size_t i = from; i < reports.size(); ++i) {
            // Each report carries the whole tree after its changes. An object that went away is
            // found in the tree of the report before, so the two are passed together; the very
            // first report is compared with an empty tree.
            const plat::AccessibleTree before = i ? reports[i - 1].tree : plat::AccessibleTree{};
            for (const std::string& row :
                 accessible_change_rows(before, reports[i].tree, reports[i].changes)) {
                out.push_back(row);
            }
        }
        return out;
    }
};

TEST_F(Accessible, EachControlSaysWhatItIs) {
    HWND top = popup({0, 0, 300, 200});
    HWND edit = control(top, "edit", "0.25", WS_BORDER, 1, {10, 10, 90, 35});
    control(top, "button", "Go", BS_DEFPUSHBUTTON, 2, {10, 50, 90, 75});
    control(top, "button", "Stop", BS_PUSHBUTTON | WS_DISABLED, 3, {100, 50, 180, 75});
    control(top, "static", "", SS_WHITERECT, 4, {200, 10, 290, 190});
    // The focus must be in the edit box before the key is queued, since keys go to the focus
    // window.
    SetFocus(edit);
    hb().key('A', false, true); // select all
    plat::user::run_until(hb().now_us() + 1000);
    // "0.25" has four characters, so selecting it all gives 0-4 with the caret at 4. The disabled
    // button loses "enabled" but stays "focusable"; the white rectangle is the reverse, enabled
    // but not focusable.
    EXPECT_EQ(rows(), (Rows{"window 'probe' [focusable enabled]",
                            "  text field '' = '0.25' caret 4 selected 0-4 [focused focusable "
                            "enabled]",
                            "  push button 'Go' [focusable enabled default]",
                            "  push button 'Stop' [focusable]", "  graphic '' [enabled]"}));
    // find() gives a pointer to an object of this tree, so the tree is kept in a local for as long
    // as `field` is used.
    const plat::AccessibleTree tree = plat::user::accessible_tree();
    const plat::AccessibleObject* field = tree.find(plat::user::accessible_id(edit));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->bounds, (plat::Rect{10, 10, 90, 35}));
    // A control has no surface of its own: it is reported on that of its top-level window.
    EXPECT_EQ(field->surface, plat::user::surface_of(top));
}

TEST_F(Accessible, OnlyWhatShowsIsInTheModel) {
    HWND top = popup({0, 0, 300, 200});
    // The panel gets no row of its own; its button is listed directly under the window.
    HWND panel = child(top, 1, {0, 0, 300, 100});
    control(panel, "button", "Inside", 0, 2, {10, 10, 90, 35});
    // Visible by its style, but its left edge at 400 lies beyond the window's width of 300.
    control(top, "button", "Clipped", 0, 3, {400, 10, 480, 35});
    // Created without WS_VISIBLE, so the button in it does not show although its own style says
    // visible.
    HWND hidden = popup({0, 0, 50, 50}, 0);
    control(hidden, "button", "Hidden", 0, 4, {10, 10, 40, 40});
    plat::user::dispatch_pending();
    EXPECT_EQ(rows(), (Rows{"window 'probe' [focusable enabled]",
                            "  push button 'Inside' [focusable enabled]"}));
    // Hiding the parent takes the button out as well, and the model says so before anything is
    // dispatched.
    ShowWindow(panel, SW_HIDE);
    EXPECT_EQ(rows(), (Rows{"window 'probe' [focusable enabled]"}));
}

// Shown, hidden, disabled and renamed between two presents: one report, in the sink's order.
TEST_F(Accessible, ChangesAreReportedOncePerPresentInOrder) {
    HWND top = popup({0, 0, 300, 200});
    HWND go = control(top, "button", "Go", 0, 1, {10, 10, 90, 35});
    HWND stop = control(top, "button", "Stop", 0, 2, {100, 10, 180, 35});
    // Settles the report of the windows just made, so that the count below starts from a known
    // tree.
    plat::user::dispatch_pending();
    const size_t before = hb().accessibility_reports().size();
    ShowWindow(stop, SW_HIDE);
    // This name exists only between two presents. Since it is set back below, no row for it may
    // appear.
    SetWindowText(go, "Start");
    EnableWindow(go, FALSE);
    SetFocus(top);
    control(top, "button", "New", 0, 3, {10, 50, 90, 75});
    SetWindowText(go, "Go"); // back as it was: no name change
    plat::user::dispatch_pending();
    // The order is by kind of change, not by call: the focus moved before "New" was made, yet its
    // row comes last.
    EXPECT_EQ(changes_since(before), (Rows{"Hidden push button 'Stop'", "Shown push button 'New'",
                                           "State push button 'Go'", "Focus window 'probe'"}));
    plat::user::dispatch_pending(); // nothing changed: nothing reported
    // One more than before covers both dispatches: the first gave a single report for all the
    // calls, the second none.
    EXPECT_EQ(hb().accessibility_reports().size(), before + 1);
}

// The box is an alert dialog named by its caption and described by its text; the owner's
// objects take no input while it is up. When it goes, they do again and the focus is back.
TEST_F(Accessible, AMessageBoxIsAnAlertDialogWithItsButton) {
    HWND owner = popup({0, 0, 300, 200});
    HWND go = control(owner, "button", "Go", 0, 1, {10, 10, 90, 35});
    SetFocus(go);
    plat::user::dispatch_pending();
    const size_t before = hb().accessibility_reports().size();
    Rows up;
    Rows shown;
    // MessageBox does not return until the box is closed, so the look at the open box is taken
    // from inside its loop. The handler reads the model, queues the Enter that closes the box, and
    // removes itself so that this happens once.
    hb().set_idle_handler([&] {
        up = rows();
        shown = changes_since(before);
        hb().key(VK_RETURN);
        hb().set_idle_handler(nullptr);
        return true;
    });
    EXPECT_EQ(MessageBox(owner, "Please enter a value", "Range Error", MB_OK), IDOK);
    // The box is a root of its own beside the owner, whose window and button have both lost
    // "enabled".
    EXPECT_EQ(up, (Rows{"window 'probe' [focusable]", "  push button 'Go' [focusable]",
                        "alert dialog 'Range Error' (Please enter a value) [focused focusable "
                        "enabled]",
                        "  push button 'OK' [focusable enabled default]"}));
    EXPECT_EQ(shown, (Rows{"Shown alert dialog 'Range Error'", "Shown push button 'OK'",
                           "State window 'probe'", "State push button 'Go'",
                           "Focus alert dialog 'Range Error'"}));
    // Counted after the box has closed but before the next dispatch, which is what reports the
    // closing.
    const size_t closed = hb().accessibility_reports().size();
    plat::user::dispatch_pending();
    EXPECT_EQ(changes_since(closed),
              (Rows{"Hidden alert dialog 'Range Error'", "Hidden push button 'OK'",
                    "State window 'probe'", "State push button 'Go'", "Focus push button 'Go'"}));
}

// A tool's edits go through the edit box's own keys, from wherever the focus was.
TEST_F(Accessible, AToolsEditsAreTypedIntoTheEditBox) {
    using Edit = std::function<std::vector<plat::InputEvent>(const plat::AccessibleObject&)>;
    // Positions count characters from 0 and the end of a deletion is exclusive: in "0.25",
    // inserting at 1 gives "0x.25", and deleting 1 to 3 removes ".2" and leaves "05".
    const struct {
        const char* name;
        Edit edit;
        const char* value;
    } cases[] = {
        {"set", [](auto& f) { return plat::accessible::set_text(f, "0.5"); }, "0.5"},
        {"set to nothing", [](auto& f) { return plat::accessible::set_text(f, ""); }, ""},
        {"insert", [](auto& f) { return plat::accessible::insert_text(f, 1, "x"); }, "0x.25"},
        {"delete", [](auto& f) { return plat::accessible::delete_text(f, 1, 3); }, "05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND top = popup({0, 0, 300, 200});
        HWND edit = control(top, "edit", "0.25", WS_BORDER, 1, {10, 10, 90, 35});
        // Puts the focus on another control, so the edit has to bring it to the box first; the
        // GetFocus check below relies on this.
        SetFocus(control(top, "button", "Elsewhere", 0, 2, {10, 50, 90, 75}));
        plat::user::dispatch_pending();
        const plat::AccessibleTree tree = plat::user::accessible_tree();
        // The helpers only return input events. Nothing changes in the box until these are queued
        // in order and the loop has run.
        for (const plat::InputEvent& e : c.edit(*tree.find(plat::user::accessible_id(edit)))) {
            hb().push(e);
        }
        plat::user::run_until(hb().now_us() + 1000);
        char text[32];
        GetWindowText(edit, text, sizeof text);
        EXPECT_STREQ(text, c.value);
        EXPECT_EQ(GetFocus(), edit);
        DestroyWindow(top);
    }
}

TEST_F(Accessible, AHostsNamesAreRefusedForABadWindowAndGoneWhenCleared) {
    HWND top = popup({0, 0, 300, 200});
    // Neither a null handle nor a number that was never a window is accepted, and a null window
    // has the id 0.
    EXPECT_FALSE(plat::user::set_accessible_name(nullptr, "x"));
    EXPECT_FALSE(plat::user::set_accessible_description(reinterpret_cast<HWND>(12345), "x"));
    EXPECT_EQ(plat::user::accessible_id(nullptr), 0u);
    EXPECT_TRUE(plat::user::set_accessible_name(top, "Named"));
    EXPECT_TRUE(plat::user::set_accessible_description(top, "Described"));
    EXPECT_EQ(rows(), (Rows{"window 'Named' (Described) [focusable enabled]"}));
    plat::user::set_accessible_name(top, "");
    plat::user::set_accessible_description(top, "");
    // With the host's name cleared the window goes by its own text again, and the description in
    // brackets is gone.
    EXPECT_EQ(rows(), (Rows{"window 'probe' [focusable enabled]"}));
}

// A backend without the capability is never given a model: nothing is built for it.
TEST(AccessibleHost, WithoutTheCapabilityHearsNothing) {
    // A headless backend in all but one respect: it offers no sink for accessibility.
    class Deaf : public plat::HeadlessBackend {
    public:
        using HeadlessBackend::HeadlessBackend;
        plat::AccessibilitySink* accessibility() override { return nullptr; }
    };
    // This is a plain TEST without the fixture, so it resets and starts the layer and installs its
    // backend itself.
    plat::user::reset();
    plat::start_layer();
    auto deaf = std::make_unique<Deaf>(plat::Size{640, 480});
    // Taken before the move, since the layer owns the backend afterwards. Moving the pointer
    // leaves the object where it is, so the reference stays good.
    Deaf& host = *deaf;
    plat::set_backend(std::move(deaf));
    // With no parent the button is itself a top-level window, so its row stands at the root.
    CreateWindow("button", "Alone", WS_POPUP | WS_VISIBLE, 0, 0, 80, 25, nullptr, nullptr, nullptr,
                 nullptr);
    plat::user::dispatch_pending();
    EXPECT_TRUE(host.accessibility_reports().empty());
    // The model itself can still be asked for.
    EXPECT_EQ(accessible_rows(plat::user::accessible_tree()),
              (Rows{"push button 'Alone' [focusable enabled]"}));
    plat::user::reset();
}

} // namespace
} // namespace morvane::test
