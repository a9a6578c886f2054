// Local notifications: permission, scheduling, cancelling, the badge.
#pragma once

#include <cstdint>
#include <string>

namespace glintory::platform {

class Notifications {
public:
    virtual ~Notifications() = default;
    virtual bool permitted() const = 0;
    /// Shows `body` under `title` after `delaySeconds`; a later schedule with the same id
    /// replaces it.
    virtual void schedule(int id, const std::string& title, const std::string& body,
                          std::int64_t delaySeconds) = 0;
    virtual void cancelAll() = 0;
    virtual void setBadge(int count) = 0;
};

}  // namespace glintory::platform
