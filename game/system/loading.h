// The cover that hides every change of scene; at its last frame it takes itself off the display.
#pragma once

#include "runtime/movie_clip.h"

namespace glintory::game {

class Loading : public rt::MovieClip {
public:
    explicit Loading(const rt::ClipArgs& args);
    static constexpr const char* kLeaveCue = "leaveDisplay";
};

}  // namespace glintory::game
