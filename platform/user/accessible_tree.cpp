// platform/user/accessible_tree.cpp: the accessibility model built from USER's windows
// (user/accessible.h says what it holds and why).
// Implemented:  [x] shown top-level windows, bottom to top: a program's as a Window, a message
//                   box as an AlertDialog (caption, text)  [x] the layer's controls as they
//                   describe themselves  [x] the text drawn into a program's windows as
//                   StaticText, in reading order, before the controls in Tab order
//               [x] a text field named by the nearest text above it or to its left
//               [x] places clipped to what shows of each window, in surface and screen
//                   coordinates  [x] focus, enabled state (behind a message box: none)
//               [x] a host's names and descriptions
// Left out:  [ ] windows of another running instance  [ ] text hidden under a child window
// Depends on: user/user_internal.h, user/msgbox.cpp (message_box_text), user/drawn_text.cpp
#include "platform/user/accessible.h"
#include "platform/user/user_internal.h"

#include <algorithm>
#include <climits>

namespace plat::user {

namespace {

AccessibleId window_id(Handle handle) {
    return static_cast<AccessibleId>(handle) * 2;
}

// What may name a text field of the top-level window being built: where the text was laid out
// (surface coordinates) and its object.
struct Label {
    Rect layout;
    size_t object;
};

struct Builder {
    AccessibleTree tree;
    const WindowRec* top = nullptr;
    std::vector<Label> labels;
    std::vector<size_t> fields; // text fields without a host's name
};

// It and every window it lies in enabled, and its top-level window not shut out.
bool takes_input(const WindowRec& w, const WindowRec& top) {
    if (top_level_blocked(top)) {
        return false;
    }
    for (const WindowRec* c = &w; c; c = lookup_window(c->parent)) {
        if (!c->enabled) {
            return false;
        }
    }
    return true;
}

size_t add(Builder& b, AccessibleId id, AccessibleId parent, AccessibleRole role, Rect bounds) {
    AccessibleObject o;
    o.id = id;
    o.parent = parent;
    o.role = role;
    o.surface = b.top->surface;
    o.bounds = bounds;
    o.screen_bounds = bounds.offset(b.top->rect.left, b.top->rect.top);
    b.tree.objects.push_back(std::move(o));
    return b.tree.objects.size() - 1;
}

size_t add_window(Builder& b, const WindowRec& w, AccessibleId parent, AccessibleRole role,
                  Rect bounds) {
    const size_t i = add(b, window_id(w.self), parent, role, bounds);
    AccessibleObject& o = b.tree.objects[i];
    o.name = w.accessible_name.empty() ? w.text : w.accessible_name;
    o.description = w.accessible_description;
    o.enabled = takes_input(w, *b.top);
    return i;
}

void add_drawn_text(Builder& b, const WindowRec& w, AccessibleId parent) {
    const Point origin = client_origin(w);
    const Rect clip = drawable_clip(w);
    const bool enabled = takes_input(w, *b.top);
    std::vector<const DrawnText*> order;
    for (const DrawnText& t : w.drawn_text) {
        order.push_back(&t);
    }
    std::stable_sort(order.begin(), order.end(), [](const DrawnText* x, const DrawnText* y) {
        return x->layout.top != y->layout.top ? x->layout.top < y->layout.top
                                              : x->layout.left < y->layout.left;
    });
    for (const DrawnText* t : order) {
        const Rect shown = t->ink.offset(origin.x, origin.y).intersect(clip);
        if (shown.empty()) {
            continue;
        }
        const size_t i = add(b, t->id, parent, AccessibleRole::StaticText, shown);
        b.tree.objects[i].name = t->text;
        b.tree.objects[i].enabled = enabled;
        b.labels.push_back({t->layout.offset(origin.x, origin.y), i});
    }
}

void add_children(Builder& b, const WindowRec& w, AccessibleId parent);

// A window that says nothing of itself lends its text and children to the object it lies in.
void add_contents(Builder& b, const WindowRec& w, AccessibleId parent, bool read_text) {
    if (read_text) {
        add_drawn_text(b, w, parent);
    }
    add_children(b, w, parent);
}

void add_control(Builder& b, const WindowRec& w, AccessibleId parent, const ControlFacts& facts,
                 Rect shown) {
    const size_t i = add_window(b, w, parent, facts.role, shown);
    AccessibleObject& o = b.tree.objects[i];
    o.focusable = facts.focusable;
    o.is_default = facts.is_default;
    if (facts.role == AccessibleRole::TextField) {
        o.value = facts.value;
        o.caret = facts.caret;
        o.selection_begin = facts.selection_begin;
        o.selection_end = facts.selection_end;
        o.name = w.accessible_name; // the window text is its value
        if (o.name.empty()) {
            b.fields.push_back(i);
        }
    } else if (facts.role == AccessibleRole::StaticText) {
        b.labels.push_back({shown, i});
    }
}

void add_children(Builder& b, const WindowRec& w, AccessibleId parent) {
    for (Handle handle : w.children) {
        const WindowRec* c = lookup_window(handle);
        if (!c || !c->visible || c->destroying) {
            continue;
        }
        const Rect shown = drawable_clip(*c);
        if (shown.empty()) {
            continue;
        }
        ControlFacts facts;
        if (c->describe && c->describe(to_hwnd(c->self), facts)) {
            add_control(b, *c, parent, facts, shown);
            add_contents(b, *c, window_id(c->self), false);
        } else {
            add_contents(b, *c, parent, true);
        }
    }
}

// The distance from the label's rectangle to the field's when it lies wholly above the field
// and overlaps it across, or wholly left of it and overlaps it down; INT_MAX otherwise.
int32_t label_distance(Rect label, Rect field) {
    if (label.bottom <= field.top && label.left < field.right && field.left < label.right) {
        return field.top - label.bottom;
    }
    if (label.right <= field.left && label.top < field.bottom && field.top < label.bottom) {
        return field.left - label.right;
    }
    return INT_MAX;
}

void name_fields(Builder& b) {
    for (size_t field : b.fields) {
        const Rect f = b.tree.objects[field].bounds;
        int32_t best = INT_MAX;
        for (const Label& label : b.labels) {
            if (int32_t d = label_distance(label.layout, f); d < best) {
                best = d;
                b.tree.objects[field].name = b.tree.objects[label.object].name;
            }
        }
    }
}

void add_top_level(Builder& b, const WindowRec& top) {
    b.top = &top;
    b.labels.clear();
    b.fields.clear();
    ControlFacts facts;
    const bool described = top.describe && top.describe(to_hwnd(top.self), facts);
    const Rect all{0, 0, top.rect.width(), top.rect.height()};
    if (described) {
        add_control(b, top, 0, facts, all);
    } else {
        const AccessibleRole role =
            top.message_box ? AccessibleRole::AlertDialog : AccessibleRole::Window;
        const size_t i = add_window(b, top, 0, role, all);
        b.tree.objects[i].focusable = true; // a top-level window takes the focus
        const std::string* text = message_box_text(top.self);
        if (text && top.accessible_description.empty()) {
            b.tree.objects[i].description = *text;
        }
    }
    // A message box's drawn text is its caption and text, its name and description already.
    add_contents(b, top, window_id(top.self), !described && !top.message_box);
    name_fields(b);
}

// The focus window's object, or that of the nearest window around it that has one.
void mark_focus(AccessibleTree& tree) {
    for (const WindowRec* w = lookup_window(state().focus); w; w = lookup_window(w->parent)) {
        for (AccessibleObject& o : tree.objects) {
            if (o.id == window_id(w->self)) {
                o.focused = true;
                return;
            }
        }
    }
}

} // namespace

AccessibleTree build_accessible_tree() {
    Builder b;
    for (Handle handle : state().z_order) {
        const WindowRec* top = lookup_window(handle);
        if (top && top->visible && !top->remote && !top->destroying && top->surface) {
            add_top_level(b, *top);
        }
    }
    mark_focus(b.tree);
    return std::move(b.tree);
}

AccessibleTree accessible_tree() {
    return build_accessible_tree();
}

AccessibleId accessible_id(HWND hwnd) {
    const WindowRec* w = lookup_window(hwnd);
    return w ? window_id(w->self) : 0;
}

} // namespace plat::user
