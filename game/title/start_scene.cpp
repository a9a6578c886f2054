// The blank start scene.
#include "game/title/start_scene.h"

#include "game/lib/sound_master.h"
#include "game/main.h"
#include "game/system/scene_controller.h"

namespace glintory::game {

// Stops the music, counts frames from `_start` and then asks for the title; `_remove`, which the
// destructor also runs, drops the frame handler.
StartScene::StartScene(const rt::ClipArgs& args) : MovieClip(args), main_(*Main::getInstance()) {
    if (main_.soundMaster) main_.soundMaster->stopBGM();
}

StartScene::~StartScene() {
    _remove();
}

void StartScene::_start() {
    loop_ = main_.mainStage().addFrameHandler([this] {
        // Equality makes the request once: at 30 fps, on frame 60.
        if (++frames_ == 2 * main_.fps) main_.sceneController->toScene("TitleScene", false);
    });
}

void StartScene::_remove() {
    if (loop_) main_.mainStage().removeFrameHandler(loop_);
    loop_ = 0;
}

}  // namespace glintory::game
