// platform/backend/sdl_atk_bus.cpp: whether the desktop has an accessibility bus with
// accessibility on, asked before anything of the bridge starts.
// Implemented:  [x] no session bus: no (and nothing is launched to find one)
//               [x] org.a11y.Status's IsEnabled or ScreenReaderEnabled, asked of the session bus
// Left out:  [ ] following the setting when it changes later (a restart picks it up)
// Depends on: backend/sdl_atk_objects.h, libdbus
#include "platform/backend/sdl_atk_objects.h"

#include <dbus/dbus.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace plat::sdl::atk {

namespace {

constexpr int kAnswerPatienceMs = 2000;

// A session bus to ask: its address is set, or the user's bus socket is there. Without either
// libdbus would try to launch a bus.
bool session_bus_known() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    return runtime && stat((std::string(runtime) + "/bus").c_str(), &st) == 0 &&
           S_ISSOCK(st.st_mode);
}

bool get_bool(DBusConnection* bus, const char* property) {
    DBusMessage* call = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                                     "org.freedesktop.DBus.Properties", "Get");
    if (!call) {
        return false;
    }
    const char* interface = "org.a11y.Status";
    dbus_message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property,
                             DBUS_TYPE_INVALID);
    DBusMessage* reply =
        dbus_connection_send_with_reply_and_block(bus, call, kAnswerPatienceMs, nullptr);
    dbus_message_unref(call);
    bool on = false;
    DBusMessageIter it, variant;
    if (reply && dbus_message_iter_init(reply, &it) &&
        dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT) {
        dbus_message_iter_recurse(&it, &variant);
        if (dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_BOOLEAN) {
            dbus_bool_t value = FALSE;
            dbus_message_iter_get_basic(&variant, &value);
            on = value;
        }
    }
    if (reply) {
        dbus_message_unref(reply);
    }
    return on;
}

} // namespace

bool accessibility_on() {
    if (!session_bus_known()) {
        return false;
    }
    DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, nullptr);
    if (!bus) {
        return false;
    }
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    const bool on = get_bool(bus, "IsEnabled") || get_bool(bus, "ScreenReaderEnabled");
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    return on;
}

} // namespace plat::sdl::atk
