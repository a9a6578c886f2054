// Local notifications on the desktop.
#include "platform/desktop/gio_notifications.h"

#include <gio/gio.h>

#include <algorithm>

#include "runtime/log.h"

namespace glintory::platform {

// Shows notifications after a delay: schedule() makes a heap record and a one-shot GLib timer for
// it, and the timer calls show(), which sends the notification through the registered
// GApplication. pending_ owns each record until show(), a new schedule() with the same id or
// cancelAll() takes it out and deletes it. A record goes together with its timer, so no timer is
// left pointing at freed memory.
struct GioNotifications::Pending {
    GioNotifications* owner;
    int id;
    std::string title, body;
    guint source = 0;
};

GioNotifications::GioNotifications(std::string appId) : appId_(std::move(appId)) {
    // g_application_new needs a valid id, so one that fails the check is replaced by the built-in
    // one.
    if (!g_application_id_is_valid(appId_.c_str())) appId_ = GLINTORY_APP_ID;
    app_ = g_application_new(appId_.c_str(), G_APPLICATION_NON_UNIQUE);
    GError* error = nullptr;
    if (!g_application_register(app_, nullptr, &error)) {
        rt::logWarning(std::string("notifications are unavailable: ") +
                       (error ? error->message : "?"));
        g_clear_error(&error);
    }
}

GioNotifications::~GioNotifications() {
    cancelAll();
    if (app_) g_object_unref(app_);
}

void GioNotifications::schedule(int id, const std::string& title, const std::string& body,
                                std::int64_t delaySeconds) {
    auto old = pending_.find(id);
    if (old != pending_.end()) {
        // One timer per id: scheduling id 5 again drops the earlier text and delay.
        g_source_remove(old->second->source);
        delete old->second;
        pending_.erase(old);
    }
    auto* p = new Pending{this, id, title, body};
    // A delay of zero or less becomes 0 seconds, and a huge one is capped so that the cast to
    // guint cannot wrap.
    guint seconds = delaySeconds > 0
                        ? static_cast<guint>(std::min<std::int64_t>(delaySeconds, G_MAXUINT / 2))
                        : 0;
    p->source = g_timeout_add_seconds(
        seconds,
        [](gpointer data) -> gboolean {
            auto* pending = static_cast<Pending*>(data);
            pending->owner->show(pending->id);
            return G_SOURCE_REMOVE;
        },
        p);
    pending_[id] = p;
}

void GioNotifications::show(int id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    Pending* p = it->second;
    // Taken out of the map before sending; the timer that led here ends by itself through
    // G_SOURCE_REMOVE.
    pending_.erase(it);
    if (app_ && g_application_get_is_registered(app_)) {
        GNotification* n = g_notification_new(p->title.c_str());
        if (!p->body.empty()) g_notification_set_body(n, p->body.c_str());
        g_application_send_notification(app_, std::to_string(p->id).c_str(), n);
        g_object_unref(n);
    }
    delete p;
}

void GioNotifications::cancelAll() {
    for (auto& [id, p] : pending_) {
        g_source_remove(p->source);
        if (app_ && g_application_get_is_registered(app_))
            g_application_withdraw_notification(app_, std::to_string(id).c_str());
        delete p;
    }
    pending_.clear();
}

}  // namespace glintory::platform
