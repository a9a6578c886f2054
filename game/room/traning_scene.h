// The girl's room: the scene the player spends most of the game in. Wiping her lenses, talking
// with her, her experience and the level-ups all run here and share this scene's state.
//
// The scene's operations are spread over files by concern: traning_scene.cpp (building, life
// cycle, the per-frame dispatcher), room_layout.cpp (footer, background, fades), room_character.cpp
// (poses, idle motion, walking), room_wiping.cpp, room_talk.cpp, room_experience.cpp,
// room_wishes.cpp (the wish balloon and its pacing) and room_gifts.cpp (offers, dates, presents).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/talk_array_player.h"
#include "game/lib/script_lists.h"
#include "game/system/if_scene.h"
#include "runtime/movie_clip.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"

namespace glintory::game {

class AlbumView;
class AlbumViewForChara;
class BackStoryView;
class DateEventIcon;
class DateView;
class HeaderForRoom;
class LevelMater;
class Main;
class MyEvent;
class NextStoryView;
class PopupView;
class PresentDetailView;
class SettingView;
class StoryView;
class TalkResultView;
class TalkReader;
class TalkBacklog;
class TextWrite;

class TraningScene : public rt::MovieClip, public IFScene {
public:
    explicit TraningScene(const rt::ClipArgs& args);
    ~TraningScene() override;

    // Wish statuses and the texts of the present hand-over.
    static constexpr std::string_view NO_EVENT = "noEvent";
    static constexpr std::string_view DATE_EVENT = "dateEvent";
    static constexpr std::string_view PRESENT_EVENT = "presentEvent";
    static constexpr std::string_view GIRLS_NAME = "girlsName";
    static constexpr std::string_view PRESENTS_NAME = "presentName";
    /// Frames of rubbing per experience point: the point comes when the count exceeds this.
    static constexpr unsigned MAX_WIPE_COUNT = 24;
    /// The wish balloon beside the walking girl.
    static constexpr double EVENT_DIS_X = 164.5;
    static constexpr double EVENT_DIS_Y = -94;
    static constexpr int motionPlayCount = 240;
    static constexpr int MaxThunkTimer = 72;
    static constexpr int moveHeartCount = 38;
    static constexpr int maxHeartLightCount = 48;
    static constexpr int heartPoolSize = 10;
    /// How far the girl moves down while a date is played.
    static constexpr double datePositionDis = 130;

    // Life cycle.
    void _start() override;
    void _remove() override;
    void _delete() override {}
    void _taiki() override {}
    void _fukki() override;
    void _chudan() override;
    void _active() override {}
    /// The per-frame dispatcher.
    void play_loop();

    // Layout (room_layout.cpp).
    void setVisibleForFooterButton(bool show);
    void setVisibleForFooterButtonNoMove(bool show);
    void setEnableForFooterButton(bool enabled);
    void setVisibleForIcons(bool show);
    void setMouseEnableForTalkPop(bool enabled);
    /// The talk box has reached its resting frame: it stays untouchable under a choice box.
    void onTalkPopOpened();
    void setBackgroundImage(const std::string& name);
    void changeBackgroundInTalk(const std::string& name);
    void changeTalkCharacter(const std::string& assetName);
    void changeTalkAriaMotion(const std::string& label);
    void setCharaImage();
    void middleFade();
    void finishFadeOutAnimation();
    void whiteMiddleFade();
    void finishWhiteFade();
    /// Shows or hides the cleaning area, through which wiping starts.
    void setVisibleForCleanerAria(bool show);

    // The character (room_character.cpp).
    void changeCharaMotionInTalk(const std::string& motion, bool oneShot = false);
    void finishCharaMotion();
    void updateCharaMotion();

    // Wiping (room_wiping.cpp).
    void onCleanerAria(MyEvent& e);
    void moveCleanerAria(MyEvent& e);
    void upCleanerAria(MyEvent& e);
    void outCleanerAria(MyEvent& e);
    void finishWipeMode();
    void updateWipeCount();
    void updateThunkPopCount();
    void setWipeAlert();

    // Talk (room_talk.cpp).
    void onTalkButton();
    void onTalkPop();
    void onSelect(int key);
    void onTweetButtonWithText();
    void startTalkText();
    void startVariableTalk(const TalkArray& rows, std::string_view status = "variable");
    void setNextTalkText();
    void finishTalkText();
    void finishSelectButtonAnimation();
    void finishSelectAnimation(int selectNo);
    void setTalkIntervalTime();
    void startTalkInterval();
    void setTalkCollectionText();
    void onCloseButtonForResult();
    void finishResultPopAnimation();

    // Experience and level-ups (room_experience.cpp).
    void setEXMater(int start, double award, bool blockTouches = true);
    void startHeartMoving(int count);
    void updateHeartMoving();
    void startLevelmaterAnimation();
    void finishLevelMaterAnimation();
    void finishEXEffect();
    void updateHeartLightCount();
    void startShowingFinishChapterPop();
    void showFinishChapterPop();
    void onNextChapter();
    void startLevelUpTalk();
    void finishLevelUpStory();
    void finishPopAnimation();
    void finishCloseAnimationForNextStoryPop();

    // Wishes (room_wishes.cpp).
    /// One frame of the wish pacing: the date step on a date's turn, else the present step.
    void updateEvent();
    void updateDateEvent();
    void updatePresentIcons();
    /// Shows the wish for date or present `number` (`kind` DATE_EVENT or PRESENT_EVENT).
    void showEventIcon(int number, std::string_view kind);
    /// Takes a wish away once it has stood long enough; the pause starts again.
    void removeEventIcon();
    void onDateEventIcon();

    // The dream (room_dream.cpp).
    /// The lit hearts of a half mark have gone out: the notice when ads are live, else the dream.
    void openDream();
    void startShowingEventPop();
    void showEventPop();
    void onNextButton();
    /// The next step of a dream after one of its texts has ended.
    void setNextMoya();
    /// The smoke, or the dream picture, has reached its end.
    void finishMoyaAnime();

    // Offers, dates and presents (room_gifts.cpp).
    void onGoDateButton();
    void onCloseButtonForDate();
    void onBuyPresentButton();
    void onCloseButtonForPresentDetail();
    /// Shows the presents standing in the room.
    void showPresentIcon();
    void onPresentIcon(int key);
    void startTakingPresent(int present);
    void startPresentTalkText();
    void startPresentAnimation();
    void finishPresentAnimation();
    void startDateTalk();

    // Menus (room_menus.cpp): the header, footer, settings, album and review prompt.
    void onMyAppButton();
    void onSettingButton();
    void onTweetButton();
    /// The footer's job button: the part-time job in the store.
    void onJobButton();
    /// The footer's third button: the album.
    void onPresentButton();
    void onSoundButton();
    void onPushButton();
    void onReviewButton();
    void onCloseButton();
    /// Asks for a review once, when ads are live and the girls' levels sum to more than 2.
    void showReviewPopIfDue();
    void finishReviewPopAnimetion();
    void onAlubumButton();
    void onAlbumCharaButton(int key);
    void onTabButton(int key);
    void onStoryButton(int key);
    void onStoryPlayButton();
    void onCloseButtonForStory();
    void onCloseButtonForAlbum();
    void onCloseButtonForAlbum2();
    void onOpButton();
    /// The notice that a new story waits in the album.
    void openBackStoryPop();
    void onCloseButtonForBackView();
    void finishCloseAnimationForPlugView();

    /// The calls of the room's clips.
    static constexpr rt::Cue<TraningScene> kCues[] = {
        {"finishCharaMotion", &TraningScene::finishCharaMotion},
        {"middleFade", &TraningScene::middleFade},
        {"finishFadeOutAnimation", &TraningScene::finishFadeOutAnimation},
        {"whiteMiddleFade", &TraningScene::whiteMiddleFade},
        {"finishWhiteFade", &TraningScene::finishWhiteFade},
        {"finishSelectButtonAnimation", &TraningScene::finishSelectButtonAnimation},
        {"finishResultPopAnimation", &TraningScene::finishResultPopAnimation},
        {"showFinishChapterPop", &TraningScene::showFinishChapterPop},
        {"finishPopAnimation", &TraningScene::finishPopAnimation},
        {"talkPopOpened", &TraningScene::onTalkPopOpened},
        {"finishPresentAnimation", &TraningScene::finishPresentAnimation},
        {"finishMoyaAnime", &TraningScene::finishMoyaAnime},
        {"showEventPop", &TraningScene::showEventPop},
        {"finishReviewPopAnimetion", &TraningScene::finishReviewPopAnimetion},
        {"finishCloseAnimationForPlugView", &TraningScene::finishCloseAnimationForPlugView}};

    // Ads the room starts and stops.
    bool adsLive() const;
    void startWideAd();
    void stopWideAd();

    /// Hands `text` with a new picture of `pictureAsset` to the sharing service.
    void share(const std::string& text, const std::string& pictureAsset);

    Main& root() const { return main_; }

    // State shared by the room's parts.
    int charaNo = 1;
    std::string charaName;
    bool isHuman = false;
    std::string talkingStatus = "normal";
    int talkID = 0;
    std::string nextBackground;
    std::string nextCharaName;
    int upValue = 0;
    int bonusStatus = 0;
    std::string DEFAULT_BACKGROUND = "TrainBG";

    bool isWipeMode = false;
    bool isWipeInAria = false;
    bool isFirstJump = false;
    bool isUpExInWipe = false;
    bool isThunkPop = false;
    bool isCharaMotion = false;
    bool isTalkTime = false;
    bool isSettingTalkInterval = false;
    bool isChangingBackground = false;
    bool isChangingBackgroundRapid = false;
    bool isMoveHeart = false;
    bool isHeartLighting = false;
    bool isHarfEX = false;
    bool isLevelUpStart = false;
    bool isLevelUp = false;
    bool isLevelUpEnd = false;
    bool isMoyaTalk = false;
    bool isStartDate = false;
    bool isFinishDate = false;
    bool isShowDateEvent = false;
    bool isShowPresentEvent = false;
    bool isDateEventTurn = false;
    bool isResetEventCount = false;

    int motionCount = 0;
    int thunkTimerCount = 0;
    unsigned wipeCount = 0;
    int moveCount = 0;
    int heartLightCount = 0;

    // Talk.
    TalkArrayPlayer currentTalkArray;
    TalkArray selectArray1, selectArray2, selectArray3;
    std::vector<int> selectExValue;
    int selectNo = 1;
    std::vector<int> talkRandom;
    std::string lastTextString;
    // The album: the tab last chosen (1 glasses route, 2 human route) and the story button.
    int tabNumber = 1;
    int storyNo = 1;

    // Wishes.
    std::vector<int> randomDateNumber;
    std::vector<int> randomPresentNumber;

    // Hearts.
    std::vector<std::shared_ptr<rt::MovieClip>> hearts;
    std::vector<std::shared_ptr<rt::MovieClip>> moveHearts;

    // Walking in the human form.
    std::vector<int> goalList;
    int nextGoalNumber = 1;
    double walkStepX = 0;
    double walkStepY = 0;
    /// The pose the character shows (a CharaMotionStatus name).
    std::string currentMotion = "NORMAL";

    // Named parts of the layout.
    rt::MovieClip* headerAnimation = nullptr;
    HeaderForRoom* headerForRoom = nullptr;
    rt::MovieClip* levelMaterAnime = nullptr;
    LevelMater* levelMater = nullptr;
    rt::MovieClip* talkButton = nullptr;
    rt::MovieClip* presentButton = nullptr;
    rt::MovieClip* jobButton = nullptr;
    rt::MovieClip* footerBackAnime = nullptr;
    rt::MovieClip* talkIntervalTimeAnime = nullptr;
    rt::MovieClip* talkPop = nullptr;
    rt::MovieClip* talkAria = nullptr;
    rt::TextField* meganeTalkText = nullptr;
    rt::TextField* talkName = nullptr;
    rt::MovieClip* talkBackground = nullptr;
    rt::MovieClip* talkFooter = nullptr;
    rt::MovieClip* selectPop = nullptr;
    rt::MovieClip* selectAnime[3] = {};
    rt::MovieClip* tweetButton2 = nullptr;
    rt::MovieClip* charaAnime = nullptr;
    std::shared_ptr<rt::MovieClip> chara;
    rt::MovieClip* kirakira = nullptr;
    rt::MovieClip* heart = nullptr;
    rt::MovieClip* thunksPop = nullptr;
    rt::MovieClip* wipeAlert = nullptr;
    rt::MovieClip* meganeCleaner = nullptr;
    rt::DisplayObject* cleanerAria = nullptr;
    DateEventIcon* dateEventIcon = nullptr;
    rt::MovieClip* presentAria = nullptr;
    rt::DisplayObject* presentIcons[9] = {};
    rt::MovieClip* datePop = nullptr;
    DateView* dateView = nullptr;
    rt::MovieClip* presentDetailPop = nullptr;
    PresentDetailView* presentDetailView = nullptr;
    rt::MovieClip* dateNameAnime = nullptr;
    rt::TextField* dateNameText = nullptr;
    rt::MovieClip* presentAnime = nullptr;
    rt::MovieClip* eventPop = nullptr;
    rt::MovieClip* moyaFadeAnime = nullptr;
    /// The dream's picture over the room: the white backdrop, then the dream clip.
    std::shared_ptr<rt::DisplayObject> moyaMC;
    rt::DisplayObject* sideL = nullptr;
    rt::DisplayObject* sideR = nullptr;
    rt::DisplayObjectContainer* presentImage = nullptr;
    rt::MovieClip* bag = nullptr;
    rt::MovieClip* background = nullptr;
    rt::DisplayObject* goals[6] = {};
    rt::MovieClip* talkResultPop = nullptr;
    TalkResultView* talkResultView = nullptr;
    rt::MovieClip* finishChapterPop = nullptr;
    rt::MovieClip* settingPop = nullptr;
    SettingView* settingView = nullptr;
    rt::MovieClip* albumPop = nullptr;
    AlbumView* albumView = nullptr;
    rt::MovieClip* albumPopForChara = nullptr;
    AlbumViewForChara* albumViewForChara = nullptr;
    rt::MovieClip* storyPop = nullptr;
    StoryView* storyView = nullptr;
    rt::MovieClip* backStroyPop = nullptr;
    BackStoryView* backStoryView = nullptr;
    /// The review prompt while it stands in the room.
    std::shared_ptr<rt::MovieClip> reviewPop;
    NextStoryView* nextStoryView = nullptr;
    rt::MovieClip* fadeInOutView = nullptr;
    rt::MovieClip* whiteFadeInOutView = nullptr;
    rt::DisplayObject* noTouchView = nullptr;
    rt::DisplayObject* ad = nullptr;
    rt::DisplayObject* adBack = nullptr;
    PopupView* popupView = nullptr;
    std::unique_ptr<TextWrite> textWrite;
    /// Skip, auto-advance and read aloud, while the scene runs.
    std::unique_ptr<TalkReader> reader;
    /// The lines of this talk so far, while the scene runs.
    std::unique_ptr<TalkBacklog> backlog;

private:
    void findLayout();
    void restLayout();
    void fitLayout();
    void placeCharacter();
    void registerTouches();
    void buildHeartPool();
    void raiseToTop(rt::DisplayObject* obj);
    void restoreEventIcon();
    /// A wish step blocked by something else that goes on: the wish of the other kind is taken
    /// away once it has stood long enough.
    bool eventStepBlocked() const;
    /// The middle of the black fade that opens a date, and of the one that closes it.
    void beginDateInRoom();
    /// A dream is under way: the white fade runs its steps instead of a talk's.
    bool inDream() const;
    /// Piece 0 (before), 1 (during) or 2 (after) of the dream of the girl's level.
    TalkArray dreamPiece(int piece) const;
    void playWhiteFade();
    /// Puts a new instance of `asset` over the room in place of the last dream picture.
    void placeDreamPicture(const std::string& asset);
    void dreamMiddleFade();
    /// Fades out of the dream picture (once, however it is asked for).
    void leaveDreamPicture();
    void dreamFinishFade();
    void endDateInRoom();
    /// The fourth girl's silent rows (she says nothing at level 6).
    RowList silentRows() const;
    bool silentGirl() const;
    double nowSeconds() const;
    void showRow(const TalkStep& step);
    void setTalkInfo(int speaker);
    void setBodyTextColor(int speaker, const std::string& text);
    void showSelectPop(const std::array<std::string, 3>& captions);
    TalkArrayPlayer::ActionReply actOnRow(const TalkStep& step);
    void landHearts();
    void reactToRubbing();
    void walkToNextGoal();
    void updateWalk();
    bool cursorOverGirl(rt::Point stagePoint) const;
    void placeCloth(rt::Point stagePoint);
    void playSE(const std::string& name);
    int level() const;
    int maxExperience() const;
    int talkSlot() const { return isHuman ? charaNo + 4 : charaNo; }

    Main& main_;
    rt::Stage::FrameHandlerId loop_ = 0;
    bool humanHeartUp_ = false;
    bool leavingDreamPicture_ = false;
};

}  // namespace glintory::game
