// The opening: the player walks into the glasses shop, meets the four glasses and chooses one.
//
// The scene plays the editor-made animation `op` and acts on its frames (op_frames.h): talk
// sections in a balloon, sound cues, the four glasses on show for choosing, the profile popup,
// the hold before the end. Its operations are spread over files by concern: op_scene.cpp
// (building, life cycle, the per-frame routine, the card, skipping, sharing and the end),
// op_talk.cpp (the balloon and its rows) and op_choosing.cpp (the glasses and the profile).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/common/talk_array_player.h"
#include "game/system/if_scene.h"
#include "runtime/movie_clip.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"

namespace glintory::game {

class Main;
class MeganeProfileView;
class NextStoryView;
class PopupView;
class TextWrite;

class OPScene : public rt::MovieClip, public IFScene {
public:
    explicit OPScene(const rt::ClipArgs& args);
    ~OPScene() override;

    /// Extra two-frame passes made at the hold before the end (one second in all).
    static constexpr int HOLD_PASSES = 12;

    // Life cycle.
    void _start() override;
    void _remove() override;
    void _delete() override {}
    void _taiki() override {}
    void _fukki() override {}
    void _chudan() override {}
    void _active() override {}
    /// The per-frame routine: one step of the writer, then the frame of `op` acted on once.
    void play_loop();

    // The chapter card (first start only).
    void onNextStoryView();
    void startBackgroundAnimation();
    void finishCloseAnimationForNextStoryPop();

    // Touches.
    /// Locks or unlocks the animation's touches and, with them, the balloon's share button.
    void setOpeningTouchable(bool enabled);
    void onOpening();
    void onSkipButton();
    void onTweetButton();

    // Talk (op_talk.cpp).
    void openTalk();
    void closeTalk();
    /// The balloon's opening animation has ended: its first row is written.
    void finishTalkPopAnime();
    void setNextTalkText();

    /// The popup stack lets go of the profile popup.
    void removeLastView();

    // Choosing (op_choosing.cpp).
    void onMegane(int key);
    void onDesideMeganeButton();
    void onCloseButton();
    void finishMeganeProfileCloseAnime();

    /// Records the choice and leads on: into the chosen girl's first chapter, back to the
    /// scene waiting beneath, or into the room. Runs once.
    void _end();

    /// The calls of the scene's clips: the balloon has opened, the profile popup has closed.
    static constexpr rt::Cue<OPScene> kCues[] = {
        {"finishTalkPopAnime", &OPScene::finishTalkPopAnime},
        {"removeLastView", &OPScene::removeLastView},
        {"finishMeganeProfileCloseAnime", &OPScene::finishMeganeProfileCloseAnime}};

    // State.
    TalkArrayPlayer currentTalkArray;
    int selectNo = 1;        ///< the glasses whose profile was opened last
    int selectMeganeNo = 0;  ///< the glasses decided on; 0 while none
    bool isTalk = false;
    bool isStartTalk = false;
    bool isSelectingMegane = false;
    bool isOnButton = false;
    int lastOPFrame = 0;
    int opDelay = HOLD_PASSES;
    int opDelayCount = 0;
    std::string lastText;
    bool isEnd = false;

    // Named parts of the layout.
    rt::MovieClip* op = nullptr;
    rt::MovieClip* talkPop = nullptr;
    rt::MovieClip* talkAria = nullptr;
    rt::TextField* meganeTalkText = nullptr;
    rt::TextField* talkName = nullptr;
    rt::MovieClip* talkBackground = nullptr;
    rt::MovieClip* talkFooter = nullptr;
    rt::MovieClip* autoDoor = nullptr;
    rt::MovieClip* megane[4] = {};
    rt::MovieClip* selectMegane = nullptr;
    rt::MovieClip* skipButton = nullptr;
    rt::MovieClip* tweetButton = nullptr;
    rt::DisplayObject* whiteBack = nullptr;
    NextStoryView* nextStoryView = nullptr;
    PopupView* popupView = nullptr;
    rt::MovieClip* meganeProfilePop = nullptr;
    MeganeProfileView* meganeProfileView = nullptr;
    std::unique_ptr<TextWrite> textWrite;

private:
    void findLayout();
    void fitLayout();
    void actOnFrame(int frame);
    void setTalkInfo(int speaker);
    void setNameColours();
    void showAllMegane(bool show);
    /// The name of the girl the talk speaks of: the decided one, else the one looked at last.
    std::string girlName() const;
    void playSE(const std::string& name);
    void playBGM(const std::string& name);

    Main& main_;
    rt::Stage::FrameHandlerId loop_ = 0;
};

}  // namespace glintory::game
