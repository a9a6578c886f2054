// Keeping the screen awake through the desktop portal's idle inhibitor.
#include "platform/desktop/keep_awake.h"

#include <gio/gio.h>

#include <string>

#include "runtime/log.h"

namespace glintory::platform {

namespace {
// Holds an idle inhibition through asynchronous D-Bus calls, so the caller does not block on an
// answer. Turning it on fetches the session bus if there is none yet, then sends the inhibit call,
// and the object path in the answer becomes the handle that a later release closes. While a call
// is pending, a change only updates the wanted flag, and the callback acts on its latest value.
// One failure ends further attempts for the object's lifetime.
constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr guint32 kInhibitIdle = 8;
}  // namespace

struct KeepAwake::State {
    GCancellable* cancellable = g_cancellable_new();
    GDBusConnection* bus = nullptr;
    std::string handle;  ///< the portal's request object while inhibited
    bool wanted = false;
    bool pending = false;  ///< a call is on its way; its answer looks at `wanted`
    bool failed = false;

    ~State() {
        // Callbacks still on their way hold a raw pointer to this State. Cancelling first makes
        // them finish with a cancelled error, on which they return without touching it. The
        // release must come before the unref, since closing the handle needs the bus.
        g_cancellable_cancel(cancellable);
        release();
        if (bus) g_object_unref(bus);
        g_object_unref(cancellable);
    }

    void request() {
        pending = true;
        if (!bus) {
            g_bus_get(G_BUS_TYPE_SESSION, cancellable, onBus, this);
            return;
        }
        GVariantBuilder options;
        g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
        g_variant_builder_add(&options, "{sv}", "reason", g_variant_new_string("playing"));
        // No auto-start: a session without a portal is told so instead of having one spawned.
        g_dbus_connection_call(bus, kPortal, kPortalPath, "org.freedesktop.portal.Inhibit",
                               "Inhibit", g_variant_new("(sua{sv})", "", kInhibitIdle, &options),
                               G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, -1,
                               cancellable, onInhibited, this);
    }

    void release() {
        if (handle.empty() || !bus) return;
        g_dbus_connection_call(bus, kPortal, handle.c_str(), "org.freedesktop.portal.Request",
                               "Close", nullptr, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, -1,
                               nullptr, nullptr, nullptr);
        handle.clear();
    }

    void unavailable(const char* why) {
        // Nothing clears this flag, so set() returns early from here on and the message is logged
        // once.
        failed = true;
        pending = false;
        rt::logInfo(std::string("keeping the screen awake is unavailable: ") + why);
    }

    /// True when the call was cancelled, that is, the owner is gone.
    static bool cancelled(GError* error) {
        return g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    }

    static void onBus(GObject*, GAsyncResult* result, gpointer self) {
        GError* error = nullptr;
        GDBusConnection* connection = g_bus_get_finish(result, &error);
        if (cancelled(error)) return g_error_free(error);
        auto* state = static_cast<State*>(self);
        if (!connection) {
            state->unavailable(error->message);
            return g_error_free(error);
        }
        state->bus = connection;
        state->pending = false;
        // Fetching the bus was only the first step: with bus now set, request() goes on to the
        // inhibit call and marks it pending again.
        if (state->wanted) state->request();
    }

    static void onInhibited(GObject* source, GAsyncResult* result, gpointer self) {
        GError* error = nullptr;
        GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
        if (cancelled(error)) return g_error_free(error);
        auto* state = static_cast<State*>(self);
        if (!reply) {
            state->unavailable(error->message);
            return g_error_free(error);
        }
        const char* path = nullptr;
        g_variant_get(reply, "(&o)", &path);
        // The & in the format borrows the path from the reply, so it is copied into the string
        // before the reply is unreferenced.
        state->handle = path;
        g_variant_unref(reply);
        state->pending = false;
        // After set(true) and then set(false) before the answer, wanted is false here, and the
        // handle just stored is closed at once.
        if (!state->wanted) state->release();
    }
};

KeepAwake::KeepAwake() : state_(std::make_unique<State>()) {
}
KeepAwake::~KeepAwake() = default;

bool KeepAwake::wanted() const {
    return state_->wanted;
}

void KeepAwake::set(bool on) {
    state_->wanted = on;
    if (state_->failed || state_->pending) return;
    if (on && state_->handle.empty()) state_->request();
    if (!on) state_->release();
}

}  // namespace glintory::platform
