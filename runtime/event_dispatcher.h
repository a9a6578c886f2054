// Listener lists by event type; dispatch survives handlers that add or remove listeners.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/event.h"

namespace glintory::rt {

using ListenerId = std::uint64_t;
using EventHandler = std::function<void(Event&)>;

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    /// Returns an id for removal. Listeners of one type run in the order they were added.
    ListenerId addEventListener(const std::string& type, EventHandler handler);
    void removeEventListener(ListenerId id);
    void removeEventListeners(const std::string& type);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& type) const;

    /// Runs this object's listeners for `event.type` (no bubbling here; see DisplayObject).
    /// A listener added during the call is not run by it; one removed during it is skipped.
    void invokeListeners(Event& event);

private:
    struct Listener {
        ListenerId id;
        std::string type;
        std::shared_ptr<EventHandler> handler;
    };
    std::vector<Listener> listeners_;
};

}  // namespace glintory::rt
