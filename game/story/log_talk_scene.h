// The story player: one chapter of a girl played from its script rows, with its title card, the
// chapter frame, speakers, music and effects, small pictures, figures, fades and the ending
// background; a new chapter ends by recording that none is owed, a replay changes nothing.
//
// The scene's operations are spread over files by concern: log_talk_scene.cpp (building, life
// cycle, taps, the title card and chapter frame, the end and leaving), story_talk.cpp (the row
// interpreter, speakers and colours) and story_pictures.cpp (fades, figures, small pictures and
// the ending background).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/talk_array_player.h"
#include "game/system/if_scene.h"
#include "runtime/movie_clip.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"

namespace glintory::game {

class Main;
class NextStoryView;
class TalkReader;
class TextReplace;
class TalkBacklog;
class TextWrite;

class LogTalkScene : public rt::MovieClip, public IFScene {
public:
    explicit LogTalkScene(const rt::ClipArgs& args);
    ~LogTalkScene() override;

    /// What "whiteFade" stands for as a picture.
    static constexpr std::string_view DEFAULT_BACKGROUND = "TrainBG";

    // Life cycle.
    void _start() override;
    void _remove() override;
    void _delete() override {}
    void _taiki() override {}
    void _fukki() override {}
    void _chudan() override {}
    void _active() override {}
    void play_loop();

    // Taps.
    void onBackButton();
    void onTalkPop();
    void onTweetButton();
    void onNextStoryView();
    void onCloseButton();
    void onSelect();

    // Cues of the title card and the chapter frame.
    void startBackgroundAnimation();
    void finishCloseAnimationForNextStoryPop();
    void finishBackgroundAnime();

    // The talk (story_talk.cpp).
    void startLevelUpTalk();
    void setNextTalkText();
    void setTalkInfo(int speaker);
    void setBodyTextColor(int speaker, const std::string& text);
    /// Ends the chapter once: what is written, and the closing fade or the final one.
    void finishTalkText();
    /// Leaves for the scene waiting below, else for the room.
    void toScene();

    // Pictures and fades (story_pictures.cpp).
    void changeBackgroundInTalk(const std::string& name);
    void setBackgroundImage(const std::string& name);
    void middleFade();
    void finishFadeOutAnimation();
    void whiteMiddleFade();
    void finishWhiteFade();
    void finishFinalFadeAnime();
    void finishEndingBackgroundAnime();
    void finishSmallImageAnime();
    /// A figure's reaction ends on its last pose, which the chapter keeps until its next row.
    void finishCharaMotion() {}
    /// The calls of the scene's clips.
    static constexpr rt::Cue<LogTalkScene> kCues[] = {
        {"finishBackgroundAnime", &LogTalkScene::finishBackgroundAnime},
        {"middleFade", &LogTalkScene::middleFade},
        {"finishFadeOutAnimation", &LogTalkScene::finishFadeOutAnimation},
        {"whiteMiddleFade", &LogTalkScene::whiteMiddleFade},
        {"finishWhiteFade", &LogTalkScene::finishWhiteFade},
        {"finishFinalFadeAnime", &LogTalkScene::finishFinalFadeAnime},
        {"finishEndingBackgroundAnime", &LogTalkScene::finishEndingBackgroundAnime},
        {"finishSmallImageAnime", &LogTalkScene::finishSmallImageAnime},
        {"finishCharaMotion", &LogTalkScene::finishCharaMotion}};
    void setTalkPopVisible(bool show);


    // Inputs.
    int charaNo = 1;
    int selectNo = 1;
    bool isHuman = false;
    bool isLogMode = false;

    // State.
    TalkArrayPlayer currentTalkArray;
    std::vector<int> selectExValue;
    int talkID = 0;
    std::string lastText;
    std::string nextCharaName;
    std::string nextBackground;
    bool isChangingBackground = false;
    bool isChangingBackgroundRapid = false;
    bool isFirstChangeBG = true;
    bool isFinishTalk = false;
    std::shared_ptr<rt::DisplayObject> beforeImage;
    /// The figure on show (the layout's placeholder until a figure row replaces it).
    std::shared_ptr<rt::DisplayObject> chara;

    // Named parts of the layout.
    rt::MovieClip* backButton = nullptr;
    rt::MovieClip* talkPop = nullptr;
    rt::MovieClip* talkAria = nullptr;
    rt::TextField* meganeTalkText = nullptr;
    rt::TextField* talkName = nullptr;
    rt::DisplayObject* talkNameBack = nullptr;
    rt::DisplayObject* talkTouchAria = nullptr;
    rt::MovieClip* tweetButton = nullptr;
    rt::MovieClip* selectPop = nullptr;
    rt::MovieClip* selectAnime[3] = {};
    rt::MovieClip* fadeInOutView = nullptr;
    rt::MovieClip* whiteFadeInOutView = nullptr;
    rt::MovieClip* background = nullptr;
    rt::DisplayObject* chapterTalkBackground = nullptr;
    rt::MovieClip* titleBackground = nullptr;
    rt::TextField* titleText = nullptr;
    rt::MovieClip* charaAnime = nullptr;
    rt::MovieClip* smallImageAnime = nullptr;
    rt::MovieClip* smallImageView = nullptr;
    rt::DisplayObjectContainer* smallImage = nullptr;
    NextStoryView* nextStoryView = nullptr;
    rt::MovieClip* endBackground = nullptr;
    rt::DisplayObjectContainer* endImage = nullptr;
    rt::DisplayObjectContainer* endBeforeImage = nullptr;
    rt::DisplayObject* endTalkBackground = nullptr;
    rt::DisplayObject* endWhite = nullptr;
    rt::DisplayObject* noTouchView = nullptr;
    rt::DisplayObject* blackBackground = nullptr;
    rt::DisplayObject* dummy = nullptr;
    /// The new-game popup, once the final fade has made it.
    std::shared_ptr<rt::MovieClip> newgamePop;

    std::unique_ptr<TextWrite> textWrite;
    /// The lines of this talk so far, while the scene runs.
    std::unique_ptr<TalkBacklog> backlog;
    std::unique_ptr<TextReplace> nameReplace;
    /// Skip, auto-advance and read aloud, while the scene runs.
    std::unique_ptr<TalkReader> reader;

    Main& root() const { return main_; }

private:
    void findLayout();
    void restLayout();
    void fitLayout();
    void registerTaps();
    void playSE(const std::string& name);
    TalkArrayPlayer::ActionReply actOnRow(const TalkStep& step);
    void showRow(const TalkStep& step);
    void showSelectPop(const TalkStep& step);
    void showSmallImage(const std::string& name);
    void changeFigure();
    /// Puts `obj` above every other part of the scene.
    void toTop(rt::DisplayObject* obj);

    Main& main_;
    rt::Stage::FrameHandlerId loop_ = 0;
    bool ending_ = false;
    bool leaving_ = false;
};

}  // namespace glintory::game
