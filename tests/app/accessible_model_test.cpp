// The layer's accessibility model of the program on the headless backend: the tree in each
// state of the program's flows, the changes reported at each present, and an assistive tool's
// actions reaching the program as a person's input.
#include "platform/backend/accessible_actions.h"
#include "platform/user/accessible.h"
#include "tests/app/program_fixture.h"
#include "tests/support/accessible_rows.h"

#include <string>
#include <vector>

namespace morvane::test {
namespace {

using Rows = std::vector<std::string>;
using plat::AccessibleRole;

const std::string kFirst = "'Type the selection coefficient and click the Plot button.'";
const std::string kSecond = "'This should be a number between 0.00 and 1.00.'";

// The main window's objects, with the edit box's text and the states that differ by state.
Rows MainWindow(const std::string& value, const char* field_focus, const char* plot_focus,
                bool enabled = true) {
    const std::string on = enabled ? "enabled" : "";
    auto states = [&](std::string before, const char* after = "") {
        std::string s = before;
        for (const std::string& word : {on, std::string(after)}) {
            if (!word.empty()) {
                s += (s.empty() ? "" : " ") + word;
            }
        }
        return "[" + s + "]";
    };
    const std::string caret = std::to_string(value.size());
    return {"window 'Morvane' " + states("focusable"),
            "  static text " + kFirst + " " + states(""),
            "  static text " + kSecond + " " + states(""),
            "  text field " + kFirst + " = '" + value + "' caret " + caret + " " +
                states(std::string(field_focus) + "focusable"),
            "  push button 'Plot' " + states(std::string(plot_focus) + "focusable", "default"),
            "  push button 'Close' " + states("focusable"),
            "  graphic '' " + states("")};
}

Rows Concat(Rows a, const Rows& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Rows kRangeErrorBox = {
    "alert dialog 'Range Error' (Please enter a value between 0.00 and 1.00) "
    "[focused focusable enabled]",
    "  push button 'OK' [focusable enabled default]"};

const Rows kTyped = {"Value text field " + kFirst, "Selection text field " + kFirst};
const Rows kPlotFocused = {"Focus push button 'Plot'"};
// Every object of the main window, enabled or disabled with the box.
const Rows kMainWindowStates = {"State window 'Morvane'",
                                "State static text " + kFirst,
                                "State static text " + kSecond,
                                "State text field " + kFirst,
                                "State push button 'Plot'",
                                "State push button 'Close'",
                                "State graphic ''"};
const Rows kBoxShown = Concat(
    Concat({"Shown alert dialog 'Range Error'", "Shown push button 'OK'"}, kMainWindowStates),
    {"Focus alert dialog 'Range Error'"});
const Rows kBoxHidden = Concat(
    Concat({"Hidden alert dialog 'Range Error'", "Hidden push button 'OK'"}, kMainWindowStates),
    kPlotFocused);

class AccessibleModel : public ProgramTest {
protected:
    // The reports since the first (start-up) one, each as its change rows.
    std::vector<Rows> ReportsAfterStartUp() const {
        std::vector<Rows> out;
        const auto& reports = m_screen->accessibility_reports();
        for (size_t i = 1; i < reports.size(); ++i) {
            out.push_back(
                accessible_change_rows(reports[i - 1].tree, reports[i].tree, reports[i].changes));
        }
        return out;
    }
    ProgramStep ExpectTree(Rows rows) {
        return Check([rows] { EXPECT_EQ(accessible_rows(plat::user::accessible_tree()), rows); });
    }
    ProgramStep ExpectReports(std::vector<Rows> reports) {
        return Check([this, reports] { EXPECT_EQ(ReportsAfterStartUp(), reports); });
    }
    // The object of the last report's model with this role and name.
    const plat::AccessibleObject* Reported(AccessibleRole role, const std::string& name) const {
        const auto& reports = m_screen->accessibility_reports();
        if (reports.empty()) {
            return nullptr;
        }
        for (const plat::AccessibleObject& o : reports.back().tree.objects) {
            if (o.role == role && o.name == name) {
                return &o;
            }
        }
        return nullptr;
    }
    // An assistive tool's action on a reported object, given to the program as its input.
    ProgramStep
    Act(AccessibleRole role, std::string name,
        std::function<std::vector<plat::InputEvent>(const plat::AccessibleObject&)> action) {
        return [this, role, name, action](plat::HeadlessBackend& screen) {
            const plat::AccessibleObject* o = Reported(role, name);
            EXPECT_TRUE(o) << name;
            if (!o) {
                return false;
            }
            for (const plat::InputEvent& e : action(*o)) {
                screen.push(e);
            }
            return true;
        };
    }
};

TEST_F(AccessibleModel, AFreshWindowShowsEverythingOnceWithTheFocusOnTheEditBox) {
    RunProgram({ExpectTree(MainWindow("", "focused ", "")), Check([this] {
                    const auto& reports = m_screen->accessibility_reports();
                    ASSERT_EQ(reports.size(), 1u);
                    EXPECT_EQ(accessible_change_rows({}, reports[0].tree, reports[0].changes),
                              (Rows{"Shown window 'Morvane'", "Shown static text " + kFirst,
                                    "Shown static text " + kSecond, "Shown text field " + kFirst,
                                    "Shown push button 'Plot'", "Shown push button 'Close'",
                                    "Shown graphic ''", "Focus text field " + kFirst}));
                })});
}

// One report per present: each typed character is presented before the next comes.
TEST_F(AccessibleModel, TypingChangesTheValueOncePerCharacter) {
    RunProgram({Type("0.5"), ExpectTree(MainWindow("0.5", "focused ", "")),
                ExpectReports({kTyped, kTyped, kTyped})});
}

TEST_F(AccessibleModel, TheRangeErrorBoxIsAnAlertOverADisabledWindow) {
    RunProgram({Type("2"), Click(IDC_PLOT),
                ExpectTree(Concat(MainWindow("2", "", "", false), kRangeErrorBox)),
                ExpectReports({kTyped, kPlotFocused, kBoxShown}),
                [](plat::HeadlessBackend& screen) {
                    screen.key(VK_RETURN);
                    return true;
                },
                ExpectTree(MainWindow("2", "", "focused ")),
                ExpectReports({kTyped, kPlotFocused, kBoxShown, kBoxHidden})});
}

// The curve is nothing the layer knows: the animation's thousand presents report nothing.
TEST_F(AccessibleModel, TheCurveChangesNothingInTheModel) {
    RunProgram({Type("0.5"), Click(IDC_PLOT), Wait(6100),
                Check([] { EXPECT_EQ(g_generation, kGenerations); }),
                ExpectTree(MainWindow("0.5", "", "focused ")),
                ExpectReports({kTyped, kTyped, kTyped, kPlotFocused})});
}

// The page's entry knows the program and says what the graph shows; the layer only carries it.
TEST_F(AccessibleModel, AHostsNameAndDescriptionOfTheGraphAreReported) {
    RunProgram({Check([] {
                    HWND graph = GetDlgItem(g_hwndMain, IDC_GRAPH);
                    EXPECT_TRUE(plat::user::set_accessible_name(graph, "Graph"));
                    EXPECT_TRUE(plat::user::set_accessible_description(graph, "No curve yet"));
                }),
                Wait(1), ExpectReports({{"Name graphic 'Graph'", "Description graphic 'Graph'"}}),
                Check([] {
                    const plat::AccessibleTree tree = plat::user::accessible_tree();
                    const plat::AccessibleObject* graph =
                        tree.find(plat::user::accessible_id(GetDlgItem(g_hwndMain, IDC_GRAPH)));
                    ASSERT_TRUE(graph);
                    EXPECT_EQ(graph->description, "No curve yet");
                })});
}

// Setting the text and pressing the buttons through the model is typing and clicking: the
// program plots, refuses 2 with its box, and the box's OK closes it.
TEST_F(AccessibleModel, AnAssistiveToolsActionsAreThePersonsInput) {
    using plat::accessible::press;
    auto set_text = [](const char* text) {
        return [text](const plat::AccessibleObject& field) {
            return plat::accessible::set_text(field, text);
        };
    };
    const std::string first = kFirst.substr(1, kFirst.size() - 2);
    RunProgram({Act(AccessibleRole::TextField, first, set_text("0.5")),
                Act(AccessibleRole::PushButton, "Plot", press), Check([] {
                    EXPECT_EQ(g_coefficient, 0.5f);
                    EXPECT_EQ(g_generation, 1);
                }),
                Wait(6100), ExpectTree(MainWindow("0.5", "", "focused ")),
                Act(AccessibleRole::TextField, first, set_text("2")),
                Act(AccessibleRole::PushButton, "Plot", press),
                ExpectTree(Concat(MainWindow("2", "", "", false), kRangeErrorBox)),
                Act(AccessibleRole::PushButton, "OK", press), Check([] {
                    EXPECT_EQ(plat::user::open_message_box(), HWND{});
                    EXPECT_EQ(g_coefficient, 0.5f);
                })});
}

} // namespace
} // namespace morvane::test
