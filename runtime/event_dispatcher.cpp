// Listener lists by event type.
#include "runtime/event_dispatcher.h"

#include <algorithm>
#include <memory>

namespace glintory::rt {

namespace {
// Shared by all dispatchers, so an id from one object does not match a listener on another.
// Counting starts at 1.
ListenerId nextListenerId = 1;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, EventHandler handler) {
    ListenerId id = nextListenerId++;
    listeners_.push_back({id, type, std::make_shared<EventHandler>(std::move(handler))});
    return id;
}

// An unknown or already removed id changes nothing.
void EventDispatcher::removeEventListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.type == type; });
}

void EventDispatcher::removeAllEventListeners() {
    listeners_.clear();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Listener& l) { return l.type == type; });
}

void EventDispatcher::invokeListeners(Event& event) {
    // Handlers may edit listeners_ while it is being served, so the loop runs over a copy. The
    // shared pointers keep a handler alive while it removes itself.
    std::vector<std::pair<ListenerId, std::shared_ptr<EventHandler>>> snapshot;
    for (auto& l : listeners_)
        if (l.type == event.type) snapshot.emplace_back(l.id, l.handler);
    for (auto& [id, handler] : snapshot) {
        // Looks the id up in the live list before each call, so if the first listener removes the
        // second, the second does not run.
        bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                      [id = id](const Listener& l) { return l.id == id; });
        if (stillThere) (*handler)(event);
    }
}

}  // namespace glintory::rt
