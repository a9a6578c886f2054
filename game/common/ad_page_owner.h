// What a page holder tells the large ad that owns it: its page is shown, or it failed.
#pragma once

namespace glintory::game {

class AdPageOwner {
public:
    virtual ~AdPageOwner() = default;
    /// The page is on screen at the holder's rectangle.
    virtual void _complete() = 0;
    /// The page cannot be shown.
    virtual void _error() = 0;
};

}  // namespace glintory::game
