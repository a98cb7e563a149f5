// The AT-SPI bridge's ATK objects, asked through ATK as its adaptor asks them (no bus needed):
// roles, names in UTF-8, states, children, extents at the host's scale, text, and the input a
// button's click and a field's editing give the layer.
#include "platform/backend/accessible_actions.h"
#include "platform/backend/sdl_atk_objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plat::sdl::atk {
namespace {

// Puts a small accessibility model into the bridge's state(), makes ATK objects for it and asks
// them questions through ATK's public calls. The fixture's SetUp fills the tree and the host's
// callbacks and then makes the objects; the tests reach them by model id through atk(). Input that
// an ATK action causes comes back through host.input into m_input, where it is compared, as text,
// with what the accessible:: functions give for the same act. state() is shared by all the tests,
// so TearDown must release the objects and reset it.
AccessibleObject Object(AccessibleId id, AccessibleId parent, AccessibleRole role, std::string name,
                        Rect bounds) {
    AccessibleObject o;
    o.id = id;
    o.parent = parent;
    o.role = role;
    o.name = std::move(name);
    o.surface = 7;
    o.bounds = bounds;
    o.enabled = true;
    return o;
}

// The events as text, to compare lists of them.
std::string Describe(const std::vector<InputEvent>& events) {
    std::string out;
    for (const InputEvent& e : events) {
        // Just these fields are compared, one event a line; a difference in another field, such as
        // fd, would not show.
        out += std::to_string(static_cast<int>(e.kind)) + " s" + std::to_string(e.surface) + " " +
               std::to_string(e.pos.x) + "," + std::to_string(e.pos.y) + " k" +
               std::to_string(e.key) + " c" + std::to_string(e.ch) + (e.shift ? " shift" : "") +
               (e.ctrl ? " ctrl" : "") + "\n";
    }
    return out;
}

// The model is a window (2) with a label (3), a field (4), a button (6) and a graphic (8) as its
// children. The ids have gaps, so an id and a position in the list are not interchangeable.
class SdlAtkObjects : public testing::Test {
protected:
    void SetUp() override {
        AccessibleTree tree;
        tree.objects = {
            Object(2, 0, AccessibleRole::Window, "Morvane", {0, 0, 622, 321}),
            Object(3, 2, AccessibleRole::StaticText, "Caf\xe9 s:", {10, 10, 100, 26}),
            Object(4, 2, AccessibleRole::TextField, "Caf\xe9 s:", {110, 10, 190, 30}),
            Object(6, 2, AccessibleRole::PushButton, "Plot", {40, 240, 120, 265}),
            Object(8, 2, AccessibleRole::Graphic, "", {300, 50, 600, 300}),
        };
        // These are positions, not ids: objects[2] is the field with id 4 and objects[3] the
        // button with id 6.
        tree.objects[2].value = "0.5";
        tree.objects[2].caret = 3;
        tree.objects[2].focused = tree.objects[2].focusable = true;
        tree.objects[3].focusable = tree.objects[3].is_default = true;
        state().tree = tree;
        // A scale other than 1 and an origin other than (0, 0) make a missing scaling or shift
        // visible in the extents test.
        state().host.scale = 2;
        state().host.client_origin = [](SurfaceId) { return Point{100, 50}; };
        // The callback holds this fixture's address, so it must not outlive the test; the reset of
        // state() in TearDown drops it.
        state().host.input = [this](std::vector<InputEvent> events) {
            m_input.insert(m_input.end(), events.begin(), events.end());
        };
        state().application = make_application();
        for (const AccessibleObject& o : tree.objects) {
            state().objects[o.id] = make_accessible(o);
        }
    }
    void TearDown() override {
        // Gives back the references that SetUp got from make_accessible; the map is cleared next
        // so that no released pointer stays in it.
        for (auto& [id, atk] : state().objects) {
            g_object_unref(atk);
        }
        state().objects.clear();
        g_object_unref(state().application);
        state() = BridgeState{};
    }
    AtkObject* atk(AccessibleId id) { return state().atk_of(id); }
    bool has(AccessibleId id, AtkStateType s) {
        // ATK hands the caller a new reference to the set, so it is released once the answer has
        // been read.
        AtkStateSet* set = atk_object_ref_state_set(atk(id));
        const bool in = atk_state_set_contains_state(set, s);
        g_object_unref(set);
        return in;
    }
    std::vector<InputEvent> m_input;
};

TEST_F(SdlAtkObjects, EachRoleHasItsAtkRoleAndTheTreeItsShape) {
    const struct {
        AccessibleId id;
        AtkRole role;
    } kCases[] = {{2, ATK_ROLE_FRAME},
                  {3, ATK_ROLE_LABEL},
                  {4, ATK_ROLE_TEXT},
                  {6, ATK_ROLE_PUSH_BUTTON},
                  {8, ATK_ROLE_IMAGE}};
    for (const auto& c : kCases) {
        EXPECT_EQ(atk_object_get_role(atk(c.id)), c.role) << c.id;
    }
    EXPECT_EQ(atk_object_get_role(state().application), ATK_ROLE_APPLICATION);
    ASSERT_EQ(atk_object_get_n_accessible_children(state().application), 1);
    // This call returns a reference the caller must release, unlike atk_object_get_parent below,
    // whose result is only borrowed.
    AtkObject* frame = atk_object_ref_accessible_child(state().application, 0);
    EXPECT_EQ(frame, atk(2));
    g_object_unref(frame);
    EXPECT_EQ(atk_object_get_n_accessible_children(atk(2)), 4);
    EXPECT_EQ(atk_object_get_parent(atk(6)), atk(2));
    // Places count from 0 among the window's children 3, 4, 6 and 8, so the button is at 2.
    EXPECT_EQ(atk_object_get_index_in_parent(atk(6)), 2);
    EXPECT_EQ(atk_object_get_parent(atk(2)), state().application);
}

TEST_F(SdlAtkObjects, NamesAndTextAreUtf8) {
    EXPECT_STREQ(atk_object_get_name(atk(3)), "Caf\xc3\xa9 s:");
    // An end offset of -1 means the end of the text. The string returned is the caller's to free.
    gchar* label = atk_text_get_text(ATK_TEXT(atk(3)), 0, -1);
    EXPECT_STREQ(label, "Caf\xc3\xa9 s:");
    g_free(label);
    // Characters are counted, not bytes: the text has 7 characters but takes 8 bytes in UTF-8,
    // because the accented letter takes two.
    EXPECT_EQ(atk_text_get_character_count(ATK_TEXT(atk(3))), 7);
    EXPECT_EQ(atk_text_get_character_at_offset(ATK_TEXT(atk(3)), 3), 0xe9u);
    // A field's text is its value, not its name. The end offset is exclusive, so 1 to 3 of "0.5"
    // is ".5".
    gchar* value = atk_text_get_text(ATK_TEXT(atk(4)), 1, 3);
    EXPECT_STREQ(value, ".5");
    g_free(value);
    EXPECT_EQ(atk_text_get_caret_offset(ATK_TEXT(atk(4))), 3);
}

TEST_F(SdlAtkObjects, StatesFollowTheModel) {
    EXPECT_TRUE(has(4, ATK_STATE_FOCUSED));
    EXPECT_TRUE(has(4, ATK_STATE_EDITABLE));
    EXPECT_TRUE(has(6, ATK_STATE_DEFAULT));
    EXPECT_FALSE(has(6, ATK_STATE_FOCUSED));
    EXPECT_TRUE(has(6, ATK_STATE_ENABLED));
    EXPECT_TRUE(has(2, ATK_STATE_ACTIVE)); // it holds the focused field
    EXPECT_TRUE(has(8, ATK_STATE_SHOWING));
    // Only the model loses the graphic; its ATK object stays in state().objects, as a client may
    // still hold one. It must then answer as defunct and without a name.
    state().tree.objects.pop_back(); // gone from the model, asked after
    EXPECT_TRUE(has(8, ATK_STATE_DEFUNCT));
    EXPECT_EQ(atk_object_get_name(atk(8)), nullptr);
}

TEST_F(SdlAtkObjects, ExtentsAreOnTheScreenAtTheHostsScale) {
    gint x, y, w, h;
    atk_component_get_extents(ATK_COMPONENT(atk(6)), &x, &y, &w, &h, ATK_XY_SCREEN);
    // The button's bounds {40, 240, 120, 265} doubled give the corner (80, 480) and the size 160 x
    // 50. The client origin (100, 50) is added unscaled, which gives (180, 530); window
    // coordinates leave it out.
    EXPECT_EQ((std::vector<gint>{x, y, w, h}), (std::vector<gint>{180, 530, 160, 50}));
    atk_component_get_extents(ATK_COMPONENT(atk(6)), &x, &y, &w, &h, ATK_XY_WINDOW);
    EXPECT_EQ((std::vector<gint>{x, y, w, h}), (std::vector<gint>{80, 480, 160, 50}));
}

TEST_F(SdlAtkObjects, ActionsAreTheInputAPersonWouldGive) {
    const AccessibleObject& plot = *state().find(6);
    const AccessibleObject& field = *state().find(4);
    ASSERT_EQ(atk_action_get_n_actions(ATK_ACTION(atk(6))), 1);
    EXPECT_STREQ(atk_action_get_name(ATK_ACTION(atk(6)), 0), "click");
    EXPECT_TRUE(atk_action_do_action(ATK_ACTION(atk(6)), 0));
    EXPECT_EQ(Describe(m_input), Describe(accessible::press(plot)));
    m_input.clear();
    // ATK passes UTF-8, while the layer's text has one byte a character, so the two bytes C3 A9
    // must arrive as E9.
    atk_editable_text_set_text_contents(ATK_EDITABLE_TEXT(atk(4)), "0.7\xc3\xa9");
    EXPECT_EQ(Describe(m_input), Describe(accessible::set_text(field, "0.7\xe9")));
    m_input.clear();
    gint at = 1;
    // The position goes in and out: two characters inserted at 1 leave it at 3, just after them.
    atk_editable_text_insert_text(ATK_EDITABLE_TEXT(atk(4)), "25", 2, &at);
    EXPECT_EQ(Describe(m_input), Describe(accessible::insert_text(field, 1, "25")));
    EXPECT_EQ(at, 3);
    m_input.clear();
    atk_editable_text_delete_text(ATK_EDITABLE_TEXT(atk(4)), 0, -1);
    // The end of -1 becomes 3, the length of "0.5": the earlier edits were only recorded as input
    // and never changed the model's value.
    EXPECT_EQ(Describe(m_input), Describe(accessible::delete_text(field, 0, 3)));
}

} // namespace
} // namespace plat::sdl::atk
