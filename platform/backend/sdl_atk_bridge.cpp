// platform/backend/sdl_atk_bridge.cpp: the bridge's start, its reports to AT-SPI, and GLib's
// main context in the backend's wait.
// Implemented:  [x] started only with an accessibility bus and accessibility on
//               [x] objects made and dropped as the model shows and hides them, with the
//                   children-changed, window create and destroy, focus, name, description,
//                   text, caret, selection, state and bounds events
//               [x] the default main context's descriptors and timeout in the backend's poll():
//                   no thread, no wake-up while idle
// Left out:  [ ] stopping the bridge (it lasts as long as the process)
// Depends on: backend/sdl_atk_objects.h, ATK, atk-bridge, GLib
#include "platform/backend/sdl_atk_objects.h"

#include <atk-bridge.h>

#include <algorithm>

namespace plat::sdl {

namespace {

using atk::state;

// The text that changed between `before` and `after`: what they share at both ends stays.
struct TextChange {
    // Offset where the two texts start to differ; the removed and inserted runs both begin here.
    size_t at = 0;
    size_t removed = 0;
    size_t inserted = 0;
};

// Finds the change by trimming the common prefix, then the common suffix. For "cat" to "cart",
// head stops at 2, tail takes the "t", and the result is at 2, 0 removed, 1 inserted. Equal texts
// give two zero counts.
TextChange text_change(const std::string& before, const std::string& after) {
    size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) {
        ++head;
    }
    size_t tail = 0;
    // The tail may only use what the head left over. For "aa" to "aaa" the head is 2, so the tail
    // stays 0 and one character is inserted at 2; if the two overlapped, the unsigned subtractions
    // below would wrap.
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        ++tail;
    }
    return {head, before.size() - head - tail, after.size() - head - tail};
}

bool is_window(const AccessibleObject& o) {
    return o.role == AccessibleRole::Window || o.role == AccessibleRole::AlertDialog;
}

// An object's place among its siblings, in tree order: counts the objects with the same parent
// that precede it. The second child of a window gets 1; an object not in the tree gets -1.
gint index_in(const AccessibleTree& tree, const AccessibleObject& o) {
    gint i = 0;
    for (const AccessibleObject& other : tree.objects) {
        if (other.id == o.id) {
            return i;
        }
        i += other.parent == o.parent ? 1 : 0;
    }
    return -1;
}

// Compares the old and new tree for each reported change and emits the matching ATK signals.
// Separately, it lends GLib's main context to the backend's poll through before_wait and
// after_wait, which work as a pair.
class Bridge final : public AtkBridge {
public:
    ~Bridge() override = default;

    void accessibility_changed(const AccessibleTree& now,
                               std::span<const AccessibleEvent> changes) override;
    int before_wait(std::vector<pollfd>& fds) override;
    void after_wait(std::span<const pollfd> fds) override;

private:
    void hidden(const AccessibleTree& before, AccessibleId id);
    void shown(AccessibleId id);
    void changed(const AccessibleTree& before, const AccessibleEvent& e);
    void focus_moved(const AccessibleTree& before, AccessibleId id);

    GMainContext* m_context = g_main_context_default();
    // Filled by g_main_context_prepare; the query and the check of the same cycle need that same
    // value.
    gint m_priority = 0;
    std::vector<GPollFD> m_glib_fds;
    size_t m_first = 0; // where GLib's descriptors start in the backend's list
    // True from a prepare until the after_wait that completes it, so a repeated before_wait does
    // not prepare twice.
    bool m_prepared = false;
};

// Works from the old tree, since the object's parent and index are no longer to be found in the
// new one. An id without an accessible is ignored, so a second Hidden does nothing.
void Bridge::hidden(const AccessibleTree& before, AccessibleId id) {
    const AccessibleObject* o = before.find(id);
    const auto it = state().objects.find(id);
    if (!o || it == state().objects.end()) {
        return;
    }
    AtkObject* atk = it->second;
    if (AtkObject* parent = state().atk_of(o->parent)) {
        g_signal_emit_by_name(parent, "children-changed::remove", index_in(before, *o), atk);
    }
    if (is_window(*o)) {
        g_signal_emit_by_name(atk, "destroy");
    }
    // Listeners hear of the end while our reference still keeps the object alive. The map entry
    // goes before the unref, so the map never holds a released pointer.
    atk_object_notify_state_change(atk, ATK_STATE_DEFUNCT, TRUE);
    state().objects.erase(it);
    g_object_unref(atk);
}

void Bridge::shown(AccessibleId id) {
    const AccessibleObject* o = state().find(id);
    // An id that already has an accessible is left alone; making another would leave the new one
    // without an owner in the map.
    if (!o || state().objects.contains(id)) {
        return;
    }
    AtkObject* atk = atk::make_accessible(*o);
    // Stored before the signals go out, so a listener that asks for the object during them can
    // find it. The map keeps the reference until hidden() drops it.
    state().objects.emplace(id, atk);
    if (AtkObject* parent = state().atk_of(o->parent)) {
        g_signal_emit_by_name(parent, "children-changed::add", index_in(state().tree, *o), atk);
    }
    if (is_window(*o)) {
        g_signal_emit_by_name(atk, "create");
    }
}

void Bridge::changed(const AccessibleTree& before, const AccessibleEvent& e) {
    AtkObject* atk = state().atk_of(e.id);
    const AccessibleObject* was = before.find(e.id);
    const AccessibleObject* is = state().find(e.id);
    // Both versions are needed for a comparison, so an object first shown in this same batch sends
    // no change events.
    if (!atk || !was || !is || e.id == 0) {
        return;
    }
    switch (e.change) {
    case AccessibleChange::Name:
        g_object_notify(G_OBJECT(atk), "accessible-name");
        break;
    case AccessibleChange::Description:
        g_object_notify(G_OBJECT(atk), "accessible-description");
        break;
    case AccessibleChange::Value: {
        const TextChange t = text_change(was->value, is->value);
        // A replacement goes out as a deletion and then an insertion at the same offset: "cat" to
        // "cut" deletes 1 at 1, then inserts 1 at 1.
        if (t.removed > 0) {
            g_signal_emit_by_name(atk, "text-changed::delete", static_cast<gint>(t.at),
                                  static_cast<gint>(t.removed));
        }
        if (t.inserted > 0) {
            g_signal_emit_by_name(atk, "text-changed::insert", static_cast<gint>(t.at),
                                  static_cast<gint>(t.inserted));
        }
        break;
    }
    case AccessibleChange::Selection:
        if (was->caret != is->caret) {
            g_signal_emit_by_name(atk, "text-caret-moved", static_cast<gint>(is->caret));
        }
        if (was->selection_begin != is->selection_begin ||
            was->selection_end != is->selection_end) {
            g_signal_emit_by_name(atk, "text-selection-changed");
        }
        break;
    case AccessibleChange::State:
        // One State event may cover several flags, so each is compared and only those that differ
        // are sent. The model's single enabled flag drives both ATK states.
        if (was->enabled != is->enabled) {
            atk_object_notify_state_change(atk, ATK_STATE_ENABLED, is->enabled);
            atk_object_notify_state_change(atk, ATK_STATE_SENSITIVE, is->enabled);
        }
        if (was->focusable != is->focusable) {
            atk_object_notify_state_change(atk, ATK_STATE_FOCUSABLE, is->focusable);
        }
        if (was->is_default != is->is_default) {
            atk_object_notify_state_change(atk, ATK_STATE_DEFAULT, is->is_default);
        }
        break;
    case AccessibleChange::Bounds: {
        AtkRectangle r = atk::screen_extents(*is);
        // The handlers run before the emit returns, so passing the address of a local is enough.
        g_signal_emit_by_name(atk, "bounds-changed", &r);
        break;
    }
    default:
        break;
    }
}

// The top-level window an object is in.
AccessibleId window_of(const AccessibleTree& tree, AccessibleId id) {
    // Climbs the parent links until an object with parent 0; gives 0 when the id or a parent on
    // the way is not in the tree.
    for (const AccessibleObject* o = tree.find(id); o; o = tree.find(o->parent)) {
        if (o->parent == 0) {
            return o->id;
        }
    }
    return 0;
}

// Sends the losses before the gains: old object unfocused, old window deactivated, new window
// activated, new object focused. The window steps are skipped when focus stays within one window.
void Bridge::focus_moved(const AccessibleTree& before, AccessibleId id) {
    const AccessibleObject* old_focus = before.focused();
    const AccessibleId old_window = old_focus ? window_of(before, old_focus->id) : 0;
    const AccessibleId new_window = window_of(state().tree, id);
    if (old_focus) {
        if (AtkObject* atk = state().atk_of(old_focus->id); atk && old_focus->id != 0) {
            atk_object_notify_state_change(atk, ATK_STATE_FOCUSED, FALSE);
        }
    }
    if (old_window != new_window) {
        if (AtkObject* atk = old_window ? state().atk_of(old_window) : nullptr) {
            atk_object_notify_state_change(atk, ATK_STATE_ACTIVE, FALSE);
            g_signal_emit_by_name(atk, "deactivate");
        }
        if (AtkObject* atk = new_window ? state().atk_of(new_window) : nullptr) {
            atk_object_notify_state_change(atk, ATK_STATE_ACTIVE, TRUE);
            g_signal_emit_by_name(atk, "activate");
        }
    }
    // An id of 0 means nothing has the focus now, so no gain is reported.
    if (AtkObject* atk = id ? state().atk_of(id) : nullptr) {
        atk_object_notify_state_change(atk, ATK_STATE_FOCUSED, TRUE);
    }
}

void Bridge::accessibility_changed(const AccessibleTree& now,
                                   std::span<const AccessibleEvent> changes) {
    // The old tree is kept for the whole batch, because hidden(), changed() and focus_moved() need
    // the earlier values. Events are handled in the order given.
    AccessibleTree before = std::move(state().tree);
    state().tree = now; // what the objects answer from, also while the events go out
    for (const AccessibleEvent& e : changes) {
        switch (e.change) {
        case AccessibleChange::Hidden:
            hidden(before, e.id);
            break;
        case AccessibleChange::Shown:
            shown(e.id);
            break;
        case AccessibleChange::Focus:
            focus_moved(before, e.id);
            break;
        default:
            changed(before, e);
            break;
        }
    }
}

int Bridge::before_wait(std::vector<pollfd>& fds) {
    if (!m_prepared) {
        g_main_context_prepare(m_context, &m_priority);
        m_prepared = true;
    }
    gint timeout = -1;
    // Room for at least four descriptors, so the first query usually fits.
    m_glib_fds.resize(std::max<size_t>(m_glib_fds.size(), 4));
    for (;;) {
        const gint n = g_main_context_query(m_context, m_priority, &timeout, m_glib_fds.data(),
                                            static_cast<gint>(m_glib_fds.size()));
        // The query returns how many entries it needs, which may exceed the room given. Then the
        // list grows and the query is repeated; otherwise it is cut to the entries filled in.
        if (static_cast<size_t>(n) <= m_glib_fds.size()) {
            m_glib_fds.resize(n);
            break;
        }
        m_glib_fds.resize(n);
    }
    // With three descriptors already in the list, GLib's first lands at index 3. after_wait reads
    // the results back by this offset, so the caller must keep the order.
    m_first = fds.size();
    for (const GPollFD& g : m_glib_fds) {
        fds.push_back({g.fd, static_cast<short>(g.events), 0});
    }
    return timeout;
}

void Bridge::after_wait(std::span<const pollfd> fds) {
    if (!m_prepared) {
        return;
    }
    for (size_t i = 0; i < m_glib_fds.size(); ++i) {
        // An entry missing from the list passed in counts as having nothing ready.
        m_glib_fds[i].revents =
            m_first + i < fds.size() ? static_cast<gushort>(fds[m_first + i].revents) : 0;
    }
    // Cleared before dispatching, so the next before_wait starts a new cycle with fresh sources
    // and timeout.
    m_prepared = false;
    if (g_main_context_check(m_context, m_priority, m_glib_fds.data(),
                             static_cast<gint>(m_glib_fds.size()))) {
        g_main_context_dispatch(m_context);
    }
}

} // namespace

std::unique_ptr<AtkBridge> start_atk_bridge(AtkHost host) noexcept {
    // This may block: each of its up to two property reads waits as long as 2000 ms for an answer.
    if (!atk::accessibility_on()) {
        return nullptr;
    }
    // The wait runs the default main context: this thread is its owner.
    if (!g_main_context_acquire(g_main_context_default())) {
        return nullptr;
    }
    // The host, the root object and the ATK utility functions are in place before the adaptor
    // starts, because its start asks ATK for the root.
    state().host = std::move(host);
    state().application = atk::make_application();
    atk::install_util();
    // Non-zero means the adaptor did not start; the context is given up again so that another
    // thread could own it.
    if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
        g_main_context_release(g_main_context_default());
        return nullptr;
    }
    return std::make_unique<Bridge>();
}

} // namespace plat::sdl
