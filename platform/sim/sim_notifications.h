// Local notifications that are only recorded, and can be told to refuse or to fail.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/notifications.h"

namespace glintory::platform {

// Holds notifications in a map keyed by id, with public fields that serve both as a test's
// switches and as its record. While `failing` is set, schedule() and cancelAll() throw before they
// count or change anything.
class SimNotifications : public Notifications {
public:
    struct Scheduled {
        std::string title, body;
        std::int64_t delaySeconds = 0;
    };

    bool permitted() const override { return permit; }
    void schedule(int id, const std::string& title, const std::string& body,
                  std::int64_t delaySeconds) override {
        if (failing) throw std::runtime_error("notification service failed");
        ++scheduleCalls;
        // A refused call has still been counted above. Scheduling an id again replaces its earlier
        // entry.
        if (permit) scheduled[id] = {title, body, delaySeconds};
    }
    void cancelAll() override {
        if (failing) throw std::runtime_error("notification service failed");
        ++cancelCalls;
        scheduled.clear();
    }
    void setBadge(int count) override { badge = count; }

    bool permit = true;
    bool failing = false;
    std::map<int, Scheduled> scheduled;
    int scheduleCalls = 0, cancelCalls = 0;
    int badge = 0;
};

}  // namespace glintory::platform
