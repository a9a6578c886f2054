// The runtime's own sample scene: a blinking, bobbing pair of glasses, a talk plate with a
// coloured name, and a button that darkens while pressed.
#pragma once

#include "runtime/movie_clip.h"

namespace glintory::app {

class RuntimeSample : public rt::MovieClip {
public:
    explicit RuntimeSample(const rt::ClipArgs& args);
    int clicks() const { return clicks_; }

private:
    void setBrightness(rt::DisplayObject& o, double level);
    int clicks_ = 0;
    bool pressed_ = false;
};

}  // namespace glintory::app
