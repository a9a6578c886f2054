// The cover that hides every change of scene; at its last frame it takes itself off the display.
#pragma once

#include "runtime/movie_clip.h"

namespace glintory::game {

/// While it closes and stands closed (frames 2 to 11) its `shield` takes every touch on the
/// screen, so the scene being left or stacked upon hears none; while it opens (12 to 18) the new
/// scene has started and takes the touches between the panels.
class Loading : public rt::MovieClip {
public:
    explicit Loading(const rt::ClipArgs& args);
    /// At its last frame the cover takes itself off the display.
    void leaveDisplay();
    static constexpr rt::Cue<Loading> kCues[] = {{"leaveDisplay", &Loading::leaveDisplay}};
};

}  // namespace glintory::game
