// A web-view ad slot shared by the scenes; here only the start and stop that popups use.
#pragma once

#include "runtime/display_object.h"

namespace glintory::game {

/// The ad layer gives a slot its page, placement, reloads and web view; until then starting and
/// stopping do nothing.
class Ad {
public:
    virtual ~Ad() = default;
    /// Shows the slot, placed at `obj` (its position and size) when given.
    virtual void _start(rt::DisplayObject* obj = nullptr) { (void)obj; }
    /// Hides the slot.
    virtual void _stop() {}
};

}  // namespace glintory::game
