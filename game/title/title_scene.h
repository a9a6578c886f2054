// The title: its animation and sound, the full-screen own ad on later starts, the notification
// notice, the new-start confirmation, and the buttons that lead on by the state of the save data.
#pragma once

#include "game/system/if_scene.h"
#include "runtime/movie_clip.h"
#include "runtime/stage.h"

namespace glintory::game {

class Main;
class PopupView;
class MyEvent;

class TitleScene : public rt::MovieClip, public IFScene {
public:
    explicit TitleScene(const rt::ClipArgs& args);
    ~TitleScene() override;

    void _start() override;
    void _remove() override;
    void _delete() override {}
    void _taiki() override;
    void _fukki() override;
    void _chudan() override {}
    void _active() override {}

    /// Called by the title animation at frame 25: its buttons and the glasses take touches.
    void finishTitleAnimation();
    /// A popup of the title has finished closing.
    void finishPopAnimation();
    static constexpr rt::Cue<TitleScene> kCues[] = {
        {"finishTitleAnimation", &TitleScene::finishTitleAnimation},
        {"finishPopAnimation", &TitleScene::finishPopAnimation}};

    /// The title animation has been started.
    bool isStart = false;

    rt::MovieClip* titleMC = nullptr;
    rt::DisplayObject* megane = nullptr;
    PopupView* popupView = nullptr;
    rt::MovieClip* pushView = nullptr;
    rt::MovieClip* resetAlertPop = nullptr;
    rt::DisplayObject* myAppButton = nullptr;
    rt::DisplayObject* opButton = nullptr;

private:
    void play_loop();
    void onStart();
    void onMegane();
    void onInitialize();
    void onOk();
    void onYes();
    void onNo();
    int op() const;
    Main& main_;
    rt::Stage::FrameHandlerId loop_ = 0;
};

}  // namespace glintory::game
