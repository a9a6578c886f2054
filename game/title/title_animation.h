// The title animation clip: at its last frame it sets both lights twinkling.
#pragma once

#include "runtime/movie_clip.h"

namespace glintory::game {

class TitleAnimation : public rt::MovieClip {
public:
    explicit TitleAnimation(const rt::ClipArgs& args) : MovieClip(args) {
        answerCue("startTitleLights", [this] {
            for (const char* name : {"light1", "light2"})
                if (auto* light = childAs<rt::MovieClip>(name)) light->gotoAndPlay(2);
        });
    }
};

}  // namespace glintory::game
