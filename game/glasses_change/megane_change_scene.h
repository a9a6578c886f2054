// The glasses change: start over with any girl, in glasses form or, once her glasses route is
// cleared, in human form; her progress in that form starts afresh and her first chapter plays.
#pragma once

#include "game/system/if_scene.h"
#include "runtime/movie_clip.h"
#include "runtime/stage.h"

namespace glintory::game {

class Main;
class MeganeProfileView;
class PopupView;

class MeganeChangeScene : public rt::MovieClip, public IFScene {
public:
    explicit MeganeChangeScene(const rt::ClipArgs& args);
    ~MeganeChangeScene() override;

    void _start() override;
    void _remove() override;
    void _delete() override {}
    void _taiki() override {}
    void _fukki() override {}
    void _chudan() override {}
    void _active() override {}

    /// A glasses-form button: her profile as glasses.
    void onCharaButton(int charaNo);
    /// A human-form button: her profile in human form, once her glasses route is cleared.
    void onCharaButton2(int charaNo);
    /// The profile's decide button: she starts over in the chosen form.
    void onDesideMeganeButton();
    /// The profile's close button.
    void onCloseButton();
    void onBackButton();
    /// The profile popup has closed: it is taken off the stack (its own cue has done so
    /// already, so this only hides the stack).
    void finishClosePopAnimation();
    void removeLastView();
    /// The calls of the profile popup's last closing frame.
    static constexpr rt::Cue<MeganeChangeScene> kCues[] = {
        {"removeLastView", &MeganeChangeScene::removeLastView},
        {"finishMeganeProfileCloseAnime", &MeganeChangeScene::finishClosePopAnimation}};

    /// Her glasses route is cleared with story 7, her human route with story 14.
    bool clearedGlasses(int charaNo) const;
    bool clearedHuman(int charaNo) const;

    /// The girl and form whose profile is open.
    int selectedCharaNo = 1;
    bool selectedHuman = false;

    rt::MovieClip* charaButton[5] = {};   ///< chara1_1 .. chara1_4 by girl
    rt::MovieClip* charaButton2[5] = {};  ///< chara2_1 .. chara2_4 by girl
    rt::MovieClip* clearIcon[9] = {};     ///< clearIcon1 .. clearIcon8
    rt::MovieClip* newIcon[5] = {};
    rt::MovieClip* backButton = nullptr;
    rt::MovieClip* meganeProfilePop = nullptr;
    MeganeProfileView* meganeProfileView = nullptr;
    PopupView* popupView = nullptr;

private:
    void playSE(const char* name);

    Main& main_;
    rt::Stage::FrameHandlerId loop_ = 0;
    bool deciding_ = false;
};

}  // namespace glintory::game
