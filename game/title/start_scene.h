// A blank scene that leads to the title after two seconds (registered; start-up skips it).
#pragma once

#include "game/system/if_scene.h"
#include "runtime/movie_clip.h"
#include "runtime/stage.h"

namespace glintory::game {

class Main;

class StartScene : public rt::MovieClip, public IFScene {
public:
    explicit StartScene(const rt::ClipArgs& args);
    ~StartScene() override;

    void _start() override;
    void _remove() override;
    void _delete() override {}
    void _taiki() override {}
    void _fukki() override {}
    void _chudan() override {}
    void _active() override {}

private:
    Main& main_;
    int frames_ = 0;
    rt::Stage::FrameHandlerId loop_ = 0;
};

}  // namespace glintory::game
