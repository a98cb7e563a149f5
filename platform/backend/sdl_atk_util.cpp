// platform/backend/sdl_atk_util.cpp: what ATK asks of a toolkit, for the AT-SPI adaptor: the
// root object, the toolkit's name, and listeners for the objects' signals.
// Implemented:  [x] the root  [x] global listeners "Toolkit:Type:signal" as emission hooks
// Left out:  [ ] key event listeners (a tool sees the keys through the display)
//            [ ] the old "window:" events (the adaptor then uses AtkWindow's signals)
// Depends on: backend/sdl_atk_objects.h, ATK
#include "platform/backend/sdl_atk_objects.h"

#include <map>
#include <string>

namespace plat::sdl::atk {

namespace {

struct Listener {
    guint signal = 0;
    gulong hook = 0;
};

std::map<guint, Listener>& listeners() {
    static std::map<guint, Listener> m;
    return m;
}

AtkObject* get_root() {
    return state().application;
}

const gchar* get_toolkit_name() {
    return "Morvane";
}

const gchar* get_toolkit_version() {
    return "1.0";
}

// "Toolkit:Type:signal" (or "Type:signal"): a hook on that signal of that type; 0 when there is
// no such type or signal.
guint add_global_event_listener(GSignalEmissionHook listener, const gchar* event_type) {
    gchar** parts = g_strsplit(event_type, ":", 3);
    const guint n = g_strv_length(parts);
    guint id = 0;
    if (n >= 2) {
        const GType type = g_type_from_name(parts[n == 3 ? 1 : 0]);
        if (type != 0) {
            // A type's signals exist once its class (an interface's default) was made.
            if (G_TYPE_IS_INTERFACE(type)) {
                g_type_default_interface_ref(type);
            } else {
                g_type_class_ref(type);
            }
            const guint signal = g_signal_lookup(parts[n - 1], type);
            if (signal != 0) {
                static guint next_id = 1;
                id = next_id++;
                const gulong hook =
                    g_signal_add_emission_hook(signal, 0, listener, g_strdup(event_type), g_free);
                listeners()[id] = {signal, hook};
            }
        }
    }
    g_strfreev(parts);
    return id;
}

void remove_global_event_listener(guint id) {
    const auto it = listeners().find(id);
    if (it != listeners().end()) {
        g_signal_remove_emission_hook(it->second.signal, it->second.hook);
        listeners().erase(it);
    }
}

} // namespace

// ATK asks its util class; ours are set on it before the adaptor starts.
void install_util() {
    auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = get_root;
    util->get_toolkit_name = get_toolkit_name;
    util->get_toolkit_version = get_toolkit_version;
    util->add_global_event_listener = add_global_event_listener;
    util->remove_global_event_listener = remove_global_event_listener;
}

} // namespace plat::sdl::atk
