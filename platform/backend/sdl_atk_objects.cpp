// platform/backend/sdl_atk_objects.cpp: the ATK objects that stand for the model's objects.
// Implemented:  [x] roles, names, descriptions, states, parents and children from the model
//               [x] extents on the screen at the host's scale  [x] the text of text fields and
//                   labels, caret and selection  [x] a button's "click", a field's editable
//                   text, as the input a person would give (backend/accessible_actions.h)
// Left out:  [ ] each character's extents  [ ] text attributes  [ ] moving the caret alone
// Depends on: backend/sdl_atk_objects.h, backend/accessible_actions.h, backend/ansi.h, ATK
#include "platform/backend/sdl_atk_objects.h"

#include "platform/backend/accessible_actions.h"
#include "platform/backend/ansi.h"
#include "platform/diag.h"

#include <algorithm>
#include <string>

namespace plat::sdl::atk {

namespace {

// Answers assistive tools' questions through ATK from the model tree held in the process-wide
// BridgeState. An ATK object here carries just an id: a query looks that id up in the current
// tree, so answers follow the latest model, and an object that has left it gets null, zero or the
// defunct state. Requests that change something go the other way, turned into input events and
// handed to the host's input callback, leaving the model untouched. A role picks the GType, and
// with it the interfaces, when the object is made. The application root is a separate type that
// stands for id 0.
struct Accessible {
    AtkObject parent;
    AccessibleId id;
};

struct AccessibleClass {
    AtkObjectClass parent;
};

// The cast is unchecked: it holds because the AtkObject is the first member, and an AtkText or
// AtkAction pointer is the same instance pointer. The application object has no id behind its
// AtkObject, so it must not come through here.
Accessible* accessible(gpointer object) {
    return reinterpret_cast<Accessible*>(object);
}

// The pointer leads into the model's tree, so use it within the call and don't store it: after the
// model changes it may no longer be good. Null means the object has gone, which callers have to
// handle.
const AccessibleObject* model_of(gpointer object) {
    return state().find(accessible(object)->id);
}

AtkRole role_of(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::Window:
        return ATK_ROLE_FRAME;
    case AccessibleRole::AlertDialog:
        return ATK_ROLE_ALERT;
    case AccessibleRole::TextField:
        return ATK_ROLE_TEXT;
    case AccessibleRole::PushButton:
        return ATK_ROLE_PUSH_BUTTON;
    case AccessibleRole::StaticText:
        return ATK_ROLE_LABEL;
    case AccessibleRole::Graphic:
        return ATK_ROLE_IMAGE;
    }
    // Reached for a value outside the enumerators; the switch has no default.
    return ATK_ROLE_UNKNOWN;
}

// The object's name and description are kept here too: ATK hands out its own strings.
const gchar* keep(AtkObject* object, const char* key, const std::string& ansi_text) {
    gchar* utf8 = g_strdup(ansi::to_utf8(ansi_text).c_str());
    // Setting the same key again frees the string stored before, so a returned name lasts until
    // the next get_name on that object, or until the object is finalized. Name and description use
    // separate keys so that asking for one leaves the other's string alive.
    g_object_set_data_full(G_OBJECT(object), key, utf8, g_free);
    return utf8;
}

const gchar* get_name(AtkObject* object) {
    const AccessibleObject* o = model_of(object);
    return o ? keep(object, "morvane-name", o->name) : nullptr;
}

const gchar* get_description(AtkObject* object) {
    const AccessibleObject* o = model_of(object);
    return o ? keep(object, "morvane-description", o->description) : nullptr;
}

// A top-level window has parent 0, which atk_of turns into the application, joining the windows to
// the root. The result is borrowed, without a new reference, as ATK expects of get_parent.
AtkObject* get_parent(AtkObject* object) {
    const AccessibleObject* o = model_of(object);
    return o ? state().atk_of(o->parent) : nullptr;
}

gint get_n_children(AtkObject* object) {
    return static_cast<gint>(state().children_of(accessible(object)->id).size());
}

AtkObject* ref_child(AtkObject* object, gint i) {
    // The list is rebuilt from the tree on each call, so an index a tool remembers from before a
    // model change may now mean another child or be out of range.
    const auto children = state().children_of(accessible(object)->id);
    if (i < 0 || static_cast<size_t>(i) >= children.size()) {
        return nullptr;
    }
    AtkObject* child = state().atk_of(children[i]->id);
    // ATK's ref_child gives the caller a reference of its own, unlike get_parent; without the
    // g_object_ref the caller's unref would drop the one held in BridgeState. Null when the model
    // has the child but no ATK object is registered for it.
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

gint get_index_in_parent(AtkObject* object) {
    const AccessibleObject* o = model_of(object);
    if (!o) {
        return -1;
    }
    const auto siblings = state().children_of(o->parent);
    // Compares addresses, not ids: this works as long as find and children_of both point into the
    // same tree.
    const auto at = std::find(siblings.begin(), siblings.end(), o);
    return at == siblings.end() ? -1 : static_cast<gint>(at - siblings.begin());
}

AtkRole get_role(AtkObject* object) {
    const AccessibleObject* o = model_of(object);
    return o ? role_of(o->role) : ATK_ROLE_UNKNOWN;
}

// A window is active while it or one of its objects has the focus.
bool holds_focus(const AccessibleObject& window) {
    // Walks from the focused object up through its parents, so a focused field inside a window
    // makes that window active. The walk ends when find knows no such parent; with nothing focused
    // the loop does not run and the answer is false.
    for (const AccessibleObject* o = state().tree.focused(); o; o = state().find(o->parent)) {
        if (o->id == window.id) {
            return true;
        }
    }
    return false;
}

AtkStateSet* ref_state_set(AtkObject* object) {
    // A fresh set that the caller owns and must unref.
    AtkStateSet* set = atk_state_set_new();
    const AccessibleObject* o = model_of(object);
    if (!o) {
        // A gone object reports defunct and nothing else, which tells a tool to drop it.
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    // Being in the model is what counts as visible and showing here; no separate flag is
    // consulted.
    atk_state_set_add_state(set, ATK_STATE_VISIBLE);
    atk_state_set_add_state(set, ATK_STATE_SHOWING);
    if (o->enabled) {
        atk_state_set_add_state(set, ATK_STATE_ENABLED);
        atk_state_set_add_state(set, ATK_STATE_SENSITIVE);
    }
    if (o->focusable) {
        atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
    }
    if (o->focused) {
        atk_state_set_add_state(set, ATK_STATE_FOCUSED);
    }
    if (o->is_default) {
        atk_state_set_add_state(set, ATK_STATE_DEFAULT);
    }
    if (o->role == AccessibleRole::TextField) {
        atk_state_set_add_state(set, ATK_STATE_EDITABLE);
        atk_state_set_add_state(set, ATK_STATE_SINGLE_LINE);
    }
    if (o->role == AccessibleRole::Window || o->role == AccessibleRole::AlertDialog) {
        if (holds_focus(*o)) {
            atk_state_set_add_state(set, ATK_STATE_ACTIVE);
        }
        if (o->role == AccessibleRole::AlertDialog) {
            atk_state_set_add_state(set, ATK_STATE_MODAL);
        }
    }
    return set;
}

// Runs for the base type. GObject starts a derived class as a copy of its parent's, so the types
// made by derived_type get these methods without a class init of their own.
void accessible_class_init(gpointer klass, gpointer) {
    AtkObjectClass* c = ATK_OBJECT_CLASS(klass);
    c->get_name = get_name;
    c->get_description = get_description;
    c->get_parent = get_parent;
    c->get_n_children = get_n_children;
    c->ref_child = ref_child;
    c->get_index_in_parent = get_index_in_parent;
    c->get_role = get_role;
    c->ref_state_set = ref_state_set;
}

// AtkComponent.

void get_extents(AtkComponent* component, gint* x, gint* y, gint* w, gint* h, AtkCoordType coords) {
    const AccessibleObject* o = model_of(component);
    // A gone object yields an all-zero rectangle, so the four outputs are set either way.
    AtkRectangle r = o ? screen_extents(*o) : AtkRectangle{};
    if (o && coords != ATK_XY_SCREEN) {
        // Window and parent coordinates: from the top-level window's corner.
        const Point origin = state().host.client_origin(o->surface);
        // Takes off the origin screen_extents added, leaving scaled host pixels. With the origin
        // at x 300, scale 2 and bounds.left 10: 320 on the screen, 20 within the window.
        r.x -= origin.x;
        r.y -= origin.y;
    }
    *x = r.x;
    *y = r.y;
    *w = r.width;
    *h = r.height;
}

gboolean grab_focus(AtkComponent* component) {
    const AccessibleObject* o = model_of(component);
    if (!o || !o->focusable || !o->enabled) {
        return FALSE;
    }
    // A field that already has the focus gets no second press.
    if (!o->focused && o->role == AccessibleRole::TextField) {
        state().host.input(accessible::press(*o)); // a click into the field, as a mouse's
    }
    return TRUE;
}

void component_init(gpointer iface, gpointer) {
    auto* c = static_cast<AtkComponentIface*>(iface);
    c->get_extents = get_extents;
    c->grab_focus = grab_focus;
}

// AtkText: a text field's value, or a label's name.

const std::string* text_of(const AccessibleObject* o) {
    if (!o) {
        return nullptr;
    }
    // Points into the model's object without copying, so it is subject to the same lifetime as
    // model_of's result.
    return o->role == AccessibleRole::TextField ? &o->value : &o->name;
}

// Offsets index the model's 8-bit text, one byte to a character, so the cut is made before the
// conversion; in UTF-8 the same offsets could split a character. The caller frees the result with
// g_free.
gchar* utf8_range(const std::string& text, gint begin, gint end) {
    const size_t n = text.size();
    const size_t b = std::min(static_cast<size_t>(std::max(begin, 0)), n);
    // A negative end means the end of the text, and an end before the start gives an empty string.
    // With 5 characters, 2 to -1 yields the last three, 4 to 1 yields b = e = 4, and 3 to 99 stops
    // at 5.
    const size_t e = end < 0 ? n : std::clamp(static_cast<size_t>(end), b, n);
    return g_strdup(ansi::to_utf8(std::string_view(text).substr(b, e - b)).c_str());
}

gchar* get_text(AtkText* text, gint begin, gint end) {
    const std::string* t = text_of(model_of(text));
    return t ? utf8_range(*t, begin, end) : nullptr;
}

gint get_character_count(AtkText* text) {
    const std::string* t = text_of(model_of(text));
    return t ? static_cast<gint>(t->size()) : 0;
}

gunichar get_character_at_offset(AtkText* text, gint at) {
    const std::string* t = text_of(model_of(text));
    if (!t || at < 0 || static_cast<size_t>(at) >= t->size()) {
        return 0;
    }
    // Converted alone, since one 8-bit character may take several bytes in UTF-8; g_utf8_get_char
    // then reads the code point back.
    const std::string one = ansi::to_utf8(t->substr(at, 1));
    return g_utf8_get_char(one.c_str());
}

gint get_caret_offset(AtkText* text) {
    const AccessibleObject* o = model_of(text);
    return o && o->role == AccessibleRole::TextField ? static_cast<gint>(o->caret) : 0;
}

// The one line holds everything: a word or a sentence is as much as a tool needs of it here,
// a character is one.
gchar* get_string_at_offset(AtkText* text, gint at, AtkTextGranularity granularity, gint* begin,
                            gint* end) {
    const std::string* t = text_of(model_of(text));
    const gint n = t ? static_cast<gint>(t->size()) : 0;
    // Beyond the end the range is empty: in a text of 5 characters, offset 2 gives 2 to 3, and
    // offset 7 gives 5 to 5. A gone object counts as length 0 and returns an empty string, not
    // null.
    if (granularity == ATK_TEXT_GRANULARITY_CHAR) {
        *begin = std::clamp(at, 0, n);
        *end = std::min(*begin + 1, n);
    } else {
        *begin = 0;
        *end = n;
    }
    return t ? utf8_range(*t, *begin, *end) : g_strdup("");
}

// Serves ATK's older boundary interface by mapping it to a granularity: a character stays a
// character, and other boundaries become the whole line.
gchar* get_text_at_offset(AtkText* text, gint at, AtkTextBoundary boundary, gint* begin,
                          gint* end) {
    return get_string_at_offset(text, at,
                                boundary == ATK_TEXT_BOUNDARY_CHAR ? ATK_TEXT_GRANULARITY_CHAR
                                                                   : ATK_TEXT_GRANULARITY_LINE,
                                begin, end);
}

gint get_n_selections(AtkText* text) {
    const AccessibleObject* o = model_of(text);
    // At most one selection; equal ends are a bare caret and count as none.
    return o && o->selection_end > o->selection_begin ? 1 : 0;
}

gchar* get_selection(AtkText* text, gint i, gint* begin, gint* end) {
    const AccessibleObject* o = model_of(text);
    // The same test as get_n_selections, so index 0 succeeds exactly when that reports 1. Both
    // outputs are zeroed on refusal so the caller doesn't read unset values.
    if (!o || i != 0 || o->selection_end <= o->selection_begin) {
        *begin = *end = 0;
        return nullptr;
    }
    *begin = static_cast<gint>(o->selection_begin);
    *end = static_cast<gint>(o->selection_end);
    return utf8_range(o->value, *begin, *end);
}

void text_init(gpointer iface, gpointer) {
    auto* t = static_cast<AtkTextIface*>(iface);
    t->get_text = get_text;
    t->get_character_count = get_character_count;
    t->get_character_at_offset = get_character_at_offset;
    t->get_caret_offset = get_caret_offset;
    t->get_string_at_offset = get_string_at_offset;
    t->get_text_at_offset = get_text_at_offset;
    t->get_n_selections = get_n_selections;
    t->get_selection = get_selection;
}

// AtkEditableText: key strokes into the field, as typing.

std::string ansi_of(const gchar* utf8, gint length) {
    if (!utf8) {
        return {};
    }
    // ATK passes the length in UTF-8 bytes, and a negative one means the string is NUL-terminated.
    // The result is in the model's 8-bit set, so its size is a count of characters and may be
    // smaller than length.
    return ansi::from_utf8(length < 0 ? std::string_view(utf8)
                                      : std::string_view(utf8, static_cast<size_t>(length)));
}

void set_text_contents(AtkEditableText* text, const gchar* utf8) {
    if (const AccessibleObject* o = model_of(text)) {
        // The host's callback queues the events, so the model still shows the old value when this
        // returns; a tool sees the new one after the program has handled the input.
        state().host.input(accessible::set_text(*o, ansi_of(utf8, -1)));
    }
}

void insert_text(AtkEditableText* text, const gchar* utf8, gint length, gint* position) {
    const AccessibleObject* o = model_of(text);
    if (!o || !position) {
        return;
    }
    const std::string typed = ansi_of(utf8, length);
    state().host.input(
        accessible::insert_text(*o, static_cast<size_t>(std::max(*position, 0)), typed));
    *position += static_cast<gint>(typed.size());
}

void delete_text(AtkEditableText* text, gint begin, gint end) {
    const AccessibleObject* o = model_of(text);
    if (!o || begin < 0) {
        return;
    }
    // A negative end deletes to the end of the value as the model has it now: for 5 characters, 2
    // to -1 becomes 2 to 5.
    const size_t last = end < 0 ? o->value.size() : static_cast<size_t>(end);
    state().host.input(accessible::delete_text(*o, static_cast<size_t>(begin), last));
}

void editable_text_init(gpointer iface, gpointer) {
    auto* e = static_cast<AtkEditableTextIface*>(iface);
    e->set_text_contents = set_text_contents;
    e->insert_text = insert_text;
    e->delete_text = delete_text;
}

// AtkAction: a button's click, at its centre.

gint get_n_actions(AtkAction*) {
    return 1;
}

const gchar* get_action_name(AtkAction*, gint i) {
    return i == 0 ? "click" : nullptr;
}

gboolean do_action(AtkAction* action, gint i) {
    const AccessibleObject* o = model_of(action);
    if (!o || i != 0 || !o->enabled) {
        return FALSE;
    }
    state().host.input(accessible::press(*o));
    // TRUE says the press was queued, not that the button has acted on it yet.
    return TRUE;
}

void action_init(gpointer iface, gpointer) {
    auto* a = static_cast<AtkActionIface*>(iface);
    a->get_n_actions = get_n_actions;
    a->get_name = get_action_name;
    a->get_localized_name = get_action_name;
    a->do_action = do_action;
}

// The types: one for each set of interfaces a role has.

GType accessible_type() {
    // A GType name can be registered once per process, so the function-local static keeps the
    // first result for later calls.
    static const GType type = g_type_register_static_simple(
        ATK_TYPE_OBJECT, "MorvaneAccessible", sizeof(AccessibleClass), accessible_class_init,
        sizeof(Accessible), nullptr, GTypeFlags{});
    return type;
}

struct Interface {
    GType (*type)();
    GInterfaceInitFunc init;
};

// Must run once per name, and before any instance of the type is made: GObject refuses interfaces
// added after the class is initialized. The types add no fields, so they share the base's instance
// and class sizes.
GType derived_type(const char* name, std::initializer_list<Interface> interfaces) {
    const GType type =
        g_type_register_static_simple(accessible_type(), name, sizeof(AccessibleClass), nullptr,
                                      sizeof(Accessible), nullptr, GTypeFlags{});
    // GLib keeps a copy of each GInterfaceInfo.
    const GInterfaceInfo component{component_init, nullptr, nullptr};
    // Given to each type made here, since an object of whatever role has extents.
    g_type_add_interface_static(type, atk_component_get_type(), &component);
    for (const Interface& i : interfaces) {
        const GInterfaceInfo info{i.init, nullptr, nullptr};
        g_type_add_interface_static(type, i.type(), &info);
    }
    return type;
}

GType type_for(AccessibleRole role) {
    // The first call registers all five types, whichever role it asks for. AtkWindow takes no init
    // function because it brings signals, with no methods to fill in.
    static const GType window = derived_type("MorvaneWindow", {{atk_window_get_type, nullptr}});
    static const GType field =
        derived_type("MorvaneTextField", {{atk_text_get_type, text_init},
                                          {atk_editable_text_get_type, editable_text_init}});
    static const GType button =
        derived_type("MorvanePushButton", {{atk_action_get_type, action_init}});
    static const GType label = derived_type("MorvaneLabel", {{atk_text_get_type, text_init}});
    static const GType graphic = derived_type("MorvaneGraphic", {});
    switch (role) {
    case AccessibleRole::Window:
    case AccessibleRole::AlertDialog:
        return window;
    case AccessibleRole::TextField:
        return field;
    case AccessibleRole::PushButton:
        return button;
    case AccessibleRole::StaticText:
        return label;
    case AccessibleRole::Graphic:
        return graphic;
    }
    // A role outside the enumerators gets the type with AtkComponent alone, so it promises no text
    // or action.
    return graphic;
}

// The application.

const gchar* application_name(AtkObject*) {
    return program_name();
}

// Top-level windows are the objects whose parent is 0, the id kept for the application.
gint application_n_children(AtkObject*) {
    return static_cast<gint>(state().children_of(0).size());
}

AtkObject* application_ref_child(AtkObject*, gint i) {
    const auto windows = state().children_of(0);
    if (i < 0 || static_cast<size_t>(i) >= windows.size()) {
        return nullptr;
    }
    AtkObject* child = state().atk_of(windows[i]->id);
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

AtkRole application_role(AtkObject*) {
    return ATK_ROLE_APPLICATION;
}

AtkObject* no_parent(AtkObject*) {
    return nullptr;
}

void application_class_init(gpointer klass, gpointer) {
    AtkObjectClass* c = ATK_OBJECT_CLASS(klass);
    c->get_name = application_name;
    c->get_n_children = application_n_children;
    c->ref_child = application_ref_child;
    c->get_role = application_role;
    c->get_parent = no_parent;
}

GType application_type() {
    // Derives straight from AtkObject and not from accessible_type, with no room for an id. That
    // is why the root has its own methods, and why the type check in id_of can tell it apart.
    static const GType type = g_type_register_static_simple(
        ATK_TYPE_OBJECT, "MorvaneApplication", sizeof(AtkObjectClass), application_class_init,
        sizeof(AtkObject), nullptr, GTypeFlags{});
    return type;
}

} // namespace

BridgeState& state() {
    static BridgeState s;
    return s;
}

// The pointer is borrowed from BridgeState; a caller that passes ownership on must add a
// reference, as ref_child does.
AtkObject* BridgeState::atk_of(AccessibleId id) const {
    if (id == 0) {
        return application;
    }
    const auto it = objects.find(id);
    return it == objects.end() ? nullptr : it->second;
}

std::vector<const AccessibleObject*> BridgeState::children_of(AccessibleId parent) const {
    std::vector<const AccessibleObject*> out;
    // A scan of the whole tree, direct children only, in the tree's order; that order defines the
    // child indexes reported to ATK. The pointers are into tree.objects, so don't keep them across
    // a model update.
    for (const AccessibleObject& o : tree.objects) {
        if (o.parent == parent) {
            out.push_back(&o);
        }
    }
    return out;
}

AtkObject* make_accessible(const AccessibleObject& object) {
    AtkObject* atk = ATK_OBJECT(g_object_new(type_for(object.role), nullptr));
    // g_object_new leaves the id zeroed, which would mean the application, so it is set before
    // atk_object_initialize and before anyone can query the object. The caller owns the reference
    // returned. The type is fixed here by the role at this moment, while get_role reads the
    // current model.
    accessible(atk)->id = object.id;
    atk_object_initialize(atk, nullptr);
    return atk;
}

AtkObject* make_application() {
    AtkObject* atk = ATK_OBJECT(g_object_new(application_type(), nullptr));
    atk_object_initialize(atk, nullptr);
    return atk;
}

AccessibleId id_of(AtkObject* object) {
    // 0 for the application or a foreign object; passing 0 back to atk_of gives the application
    // again.
    return G_TYPE_CHECK_INSTANCE_TYPE(object, accessible_type()) ? accessible(object)->id : 0;
}

AtkRectangle screen_extents(const AccessibleObject& object) {
    const int scale = state().host.scale;
    const Point origin = state().host.client_origin(object.surface);
    // Bounds are in the layer's pixels and get scaled; the origin is already in the host's and
    // does not. With scale 2, origin (100, 50) and a 30 by 20 object at (10, 5), the result is 60
    // by 40 at (120, 60).
    return {origin.x + object.bounds.left * scale, origin.y + object.bounds.top * scale,
            object.bounds.width() * scale, object.bounds.height() * scale};
}

} // namespace plat::sdl::atk
