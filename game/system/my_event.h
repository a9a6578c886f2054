// The game's own touch events: raised on a registered object, bubbling through its ancestors.
#pragma once

#include <string>

#include "runtime/event.h"
#include "runtime/geometry.h"

namespace glintory::game {

class MyEvent : public rt::Event {
public:
    static constexpr const char* MY_DOWN = "MY_DOWN";
    static constexpr const char* MY_CLICK = "MY_CLICK";
    static constexpr const char* MY_MOVE = "MY_MOVE";
    static constexpr const char* MY_OUT = "MY_OUT";
    static constexpr const char* MY_OVER = "MY_OVER";

    MyEvent(std::string type, rt::Point stage, rt::Point local)
        : rt::Event(std::move(type), true), localX(local.x), localY(local.y) {
        stagePoint = stage;
    }

    /// The pointer position in the coordinates of the object that raised the event (`target`).
    double localX;
    double localY;
};

}  // namespace glintory::game
