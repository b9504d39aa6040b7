/*
 * Sends desktop notifications as D-Bus method calls on the session bus, or hands them to a sink
 * when one is installed. Available and Notify both check the sink first, so with a sink set
 * neither opens a connection. Without one they share the single connection that Bus makes on first
 * use.
 */
#include "platform/system/DesktopNotifier.h"

#include <dbus/dbus.h>

#include <cstdlib>

#include "platform/Log.h"

namespace qb {

namespace {
std::function<void(const std::string&, const std::string&)> g_sink;

// The session bus, connected once. Only an address in the environment counts: no bus is
// started on demand.
DBusConnection* Bus() {
    static bool tried = false;
    static DBusConnection* conn = nullptr;
    if (tried) return conn;
    // Set before the attempt, so a failure is remembered too: later calls return null at once and
    // the log line appears only once.
    tried = true;
    const char* addr = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!addr || !*addr) return nullptr;
    DBusError err;
    dbus_error_init(&err);
    conn = dbus_bus_get_private(DBUS_BUS_SESSION, &err);
    if (!conn) {
        Log::Info(std::string("notifications: no session bus (") + (err.message ? err.message : "") + ")");
        dbus_error_free(&err);
        return nullptr;
    }
    // By default libdbus ends the process when a bus connection obtained this way is lost.
    dbus_connection_set_exit_on_disconnect(conn, false);
    return conn;
}
}  // namespace

bool DesktopNotifier::Available() { return g_sink || Bus() != nullptr; }

void DesktopNotifier::SetSink(std::function<void(const std::string&, const std::string&)> sink) {
    g_sink = std::move(sink);
}

bool DesktopNotifier::Notify(const std::string& appName, const std::string& title, const std::string& body) {
    if (g_sink) {
        g_sink(title, body);
        return true;
    }
    DBusConnection* conn = Bus();
    if (!conn) return false;
    DBusMessage* msg = dbus_message_new_method_call("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                                    "org.freedesktop.Notifications", "Notify");
    if (!msg) return false;
    const char* app = appName.c_str();
    dbus_uint32_t replaces = 0;
    const char* icon = "";
    const char* summary = title.c_str();
    const char* text = body.c_str();
    dbus_int32_t timeout = -1;
    DBusMessageIter it, arr, dict;
    // The arguments have to follow the order and types of the Notify signature: app name, replaced
    // id, icon, summary, body, actions, hints, timeout.
    dbus_message_iter_init_append(msg, &it);
    bool ok = dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &app) &&
              dbus_message_iter_append_basic(&it, DBUS_TYPE_UINT32, &replaces) &&
              dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &icon) &&
              dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &summary) &&
              dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &text);
    // Actions and hints are left empty, but their containers must still be opened and closed to
    // put the arrays into the message.
    ok = ok && dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "s", &arr) &&
         dbus_message_iter_close_container(&it, &arr);
    ok = ok && dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "{sv}", &dict) &&
         dbus_message_iter_close_container(&it, &dict);
    ok = ok && dbus_message_iter_append_basic(&it, DBUS_TYPE_INT32, &timeout);
    if (ok) ok = dbus_connection_send(conn, msg, nullptr);
    // Sending only queues the message; the flush blocks until it is written out. No reply is
    // awaited, so true means sent, not shown.
    if (ok) dbus_connection_flush(conn);
    dbus_message_unref(msg);
    if (!ok) Log::Warning("notifications: could not send over the session bus");
    return ok;
}

}  // namespace qb
