// platform/backend/accessibility.cpp: looking objects up in the model, and what changed in it.
// Implemented:  [x] find by id, the focused object  [x] the changes between two models, in the
//                   order the sink is told them
// Left out:  [ ] moves within the order (a reordering alone is no change)
// Depends on: backend/accessibility.h
#include "platform/backend/accessibility.h"

#include <unordered_map>

namespace plat {

const AccessibleObject* AccessibleTree::find(AccessibleId id) const {
    for (const AccessibleObject& o : objects) {
        // An id of 0 matches nothing, so looking up the parent of a top-level window gives null
        // even if an object still has its default id of 0.
        if (id != 0 && o.id == id) {
            return &o;
        }
    }
    return nullptr;
}

// If several objects were marked focused, the first in model order would win.
const AccessibleObject* AccessibleTree::focused() const {
    for (const AccessibleObject& o : objects) {
        if (o.focused) {
            return &o;
        }
    }
    return nullptr;
}

namespace {

// Adds one event per group of fields that differs, in this fixed order: typing that turns "ab"
// into "abc" and moves the caret from 2 to 3 gives Value, then Selection. The focused flag is not
// compared here, since accessible_changes reports focus once for the whole model.
void compare(const AccessibleObject& a, const AccessibleObject& b,
             std::vector<AccessibleEvent>& out) {
    auto note = [&](bool differs, AccessibleChange change) {
        if (differs) {
            out.push_back({change, b.id});
        }
    };
    note(a.name != b.name, AccessibleChange::Name);
    note(a.description != b.description, AccessibleChange::Description);
    note(a.value != b.value, AccessibleChange::Value);
    note(a.caret != b.caret || a.selection_begin != b.selection_begin ||
             a.selection_end != b.selection_end,
         AccessibleChange::Selection);
    note(a.focusable != b.focusable || a.enabled != b.enabled || a.is_default != b.is_default,
         AccessibleChange::State);
    note(a.surface != b.surface || a.bounds != b.bounds || a.screen_bounds != b.screen_bounds,
         AccessibleChange::Bounds);
}

// The map points into the tree's own vector, so the tree must outlive it and stay unmodified
// meanwhile.
std::unordered_map<AccessibleId, const AccessibleObject*> by_id(const AccessibleTree& tree) {
    std::unordered_map<AccessibleId, const AccessibleObject*> map;
    for (const AccessibleObject& o : tree.objects) {
        map.emplace(o.id, &o);
    }
    return map;
}

AccessibleId focus_of(const AccessibleTree& tree) {
    const AccessibleObject* o = tree.focused();
    return o ? o->id : 0;
}

} // namespace

std::vector<AccessibleEvent> accessible_changes(const AccessibleTree& before,
                                                const AccessibleTree& after) {
    std::vector<AccessibleEvent> out;
    // Spares an unchanged model the two maps. A mere reordering gets past this test but adds no
    // event, because objects are matched by id.
    if (before == after) {
        return out;
    }
    const auto old_objects = by_id(before);
    const auto new_objects = by_id(after);
    for (const AccessibleObject& o : before.objects) {
        if (!new_objects.contains(o.id)) {
            out.push_back({AccessibleChange::Hidden, o.id});
        }
    }
    for (const AccessibleObject& o : after.objects) {
        if (!old_objects.contains(o.id)) {
            out.push_back({AccessibleChange::Shown, o.id});
        }
    }
    // A separate pass keeps these events behind every Hidden and Shown. Objects new in the model
    // are skipped, as Shown already covers them.
    for (const AccessibleObject& o : after.objects) {
        if (auto it = old_objects.find(o.id); it != old_objects.end()) {
            compare(*it->second, o, out);
        }
    }
    // Losing the focus counts as a change too: from object 6 to none gives Focus with id 0.
    if (const AccessibleId focus = focus_of(after); focus != focus_of(before)) {
        out.push_back({AccessibleChange::Focus, focus});
    }
    return out;
}

} // namespace plat
