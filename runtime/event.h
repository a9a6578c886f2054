// Events raised on display objects: pointer events, custom events that bubble, and their payload.
#pragma once

#include <string>

#include "runtime/geometry.h"

namespace glintory::rt {

class DisplayObject;

/// Pointer event types. DOWN, UP and MOVE bubble from the topmost object under the pointer;
/// OVER and OUT are sent to each object the pointer enters or leaves (they do not bubble, so
/// moving between two children of a button never "leaves" the button).
namespace PointerEvent {
inline constexpr const char* DOWN = "pointerDown";
inline constexpr const char* UP = "pointerUp";  ///< released on the object
inline constexpr const char* MOVE = "pointerMove";
inline constexpr const char* OVER = "pointerOver";
inline constexpr const char* OUT = "pointerOut";
}  // namespace PointerEvent

/// An event in flight. Subclass it to carry more data; handlers receive the same object at every
/// stop of the bubble path.
class Event {
public:
    explicit Event(std::string type, bool bubbles = false)
        : type(std::move(type)), bubbles(bubbles) {}
    virtual ~Event() = default;

    std::string type;
    bool bubbles;
    DisplayObject* target = nullptr;         ///< where the event was raised
    DisplayObject* currentTarget = nullptr;  ///< whose handlers are running now
    Point stagePoint;                        ///< pointer position on the stage, for pointer events
    /// The pointer position in the coordinates of `currentTarget`.
    Point localPoint() const;

    void stopPropagation() { stopped_ = true; }
    bool propagationStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

}  // namespace glintory::rt
