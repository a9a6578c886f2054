// Local notifications on the desktop: GIO notifications sent when their delay has passed, while
// the process lives (the game's reminder is for a running but backgrounded game).
#pragma once

#include <map>
#include <string>

#include "platform/notifications.h"

typedef struct _GApplication GApplication;

namespace glintory::platform {

class GioNotifications : public Notifications {
public:
    /// `appId` names the application to the desktop's notification service.
    explicit GioNotifications(std::string appId = GLINTORY_APP_ID);
    ~GioNotifications() override;

    bool permitted() const override { return true; }
    void schedule(int id, const std::string& title, const std::string& body,
                  std::int64_t delaySeconds) override;
    void cancelAll() override;
    /// The desktop has no application badge; the count is remembered only.
    void setBadge(int count) override { badge_ = count; }

private:
    struct Pending;
    void show(int id);
    std::string appId_;
    GApplication* app_ = nullptr;
    std::map<int, Pending*> pending_;
    int badge_ = 0;
};

}  // namespace glintory::platform
