// The story player: building it, its life cycle and taps, the title card and the chapter frame,
// the end of a chapter and leaving.
#include "game/story/log_talk_scene.h"

#include <algorithm>
#include <cmath>

#include "game/common/display_parts.h"
#include "game/common/my_tweet.h"
#include "game/common/reading_comforts.h"
#include "game/common/talk_backlog.h"
#include "game/common/talk_reader.h"
#include "game/common/text_replace.h"
#include "game/common/text_write.h"
#include "game/lib/pro.h"
#include "game/lib/sound_master.h"
#include "game/main.h"
#include "game/room/next_story_view.h"
#include "game/shared_object_manager.h"
#include "game/story/story_rules.h"
#include "game/system/ad.h"
#include "game/system/ad_manager.h"
#include "game/system/my_click_manager.h"
#include "game/system/my_movie.h"
#include "game/system/scene_controller.h"
#include "runtime/log.h"

namespace glintory::game {

namespace {

/// Where the talk window holds the backlog's button.
constexpr rt::Point kBacklogButtonAt{118, -162};
/// Where the talk window holds the skip and auto buttons.
constexpr rt::Point kReaderButtonsAt{-90, -162};

/// The title card starts with its texts showing.
constexpr int kCardStart = 49;

}  // namespace

// Only builds and rests the scene; the frame handler, the taps, the reader and the backlog wait
// for _start(). findLayout() has to come first, because every later step goes through the part
// pointers it fills.
LogTalkScene::LogTalkScene(const rt::ClipArgs& args)
    : MovieClip(args), main_(*Main::getInstance()) {
    findLayout();

    restLayout();
    textWrite = std::make_unique<TextWrite>(*meganeTalkText);
    // Takes the name field's text as the layout wrote it, so this must run before any speaker's
    // name is put there.
    nameReplace = std::make_unique<TextReplace>(*talkName, talkName->text());

    // The request is copied out of Pro here, and the scene plays from its own copies afterwards;
    // _remove() can therefore clear Pro's replay mark without touching this scene's.
    Pro& pro = *main_.pro;
    charaNo = pro.selectLogCharaNo;
    selectNo = pro.selectLogStoryNo;
    isHuman = pro.selectHuman;
    isLogMode = pro.isLogMode;
    // Girls and chapters both count from 1, and the numbers index the tables of titles and rows,
    // so a request out of range is pulled to the nearest valid one: chapter 0 of girl 2 plays
    // chapter 1 of girl 2.
    if (charaNo < 1 || charaNo > Pro::MAX_CHARACTER || selectNo < 1 ||
        selectNo > Pro::MAX_LEVEL_COUNT) {
        // Written down before the clamping, so that the log shows the numbers that were really
        // asked for.
        std::string asked = std::to_string(selectNo) + " of girl " + std::to_string(charaNo);
        charaNo = std::clamp(charaNo, 1, Pro::MAX_CHARACTER);
        selectNo = std::clamp(selectNo, 1, Pro::MAX_LEVEL_COUNT);
        rt::logError("LogTalkScene: no chapter " + asked + "; playing chapter " +
                     std::to_string(selectNo) + " of girl " + std::to_string(charaNo));
    }
    titleText->setText(story_rules::chapterFrameTitle(pro, charaNo, selectNo, isHuman));
    // The card drives the scene through these two calls: the first starts the talk and the chapter
    // frame, the second puts the card away. A replay skips the card, and _start() does the first
    // call's work itself.
    nextStoryView->_iniForTalk(
        {[this] { startBackgroundAnimation(); }, [this] { finishCloseAnimationForNextStoryPop(); }},
        charaNo, selectNo);
    // Moves parts relative to where they stand, so it may run only once per scene; a second call
    // would shift them again.
    fitLayout();
    if (main_.myMovie && main_.myMovie->movie_url.empty())
        main_.myMovie->_get_movie_url(main_.domain, main_.appID);
}

LogTalkScene::~LogTalkScene() {
    // _remove() sets loop_ to 0, so this acts only when the scene is destroyed without it. The
    // handler captures this scene and must not stay on the stage after it.
    if (loop_) main_.mainStage().removeFrameHandler(loop_);
}

// The pointers filled here are plain ones that own nothing; the display tree keeps the parts
// alive. A dotted name walks down through nested clips.
void LogTalkScene::findLayout() {
    backButton = need<rt::MovieClip>(*this, "backButton");
    talkPop = need<rt::MovieClip>(*this, "talkPop");
    talkAria = need<rt::MovieClip>(*this, "talkPop.talkAria");
    meganeTalkText = need<rt::TextField>(*this, "talkPop.talkAria.meganeTalkText");
    talkName = need<rt::TextField>(*this, "talkPop.talkAria.talkName");
    talkNameBack = need<rt::DisplayObject>(*this, "talkPop.talkAria.talkNameBack");
    talkTouchAria = need<rt::DisplayObject>(*this, "talkPop.talkTouchAria");
    tweetButton = need<rt::MovieClip>(*this, "talkPop.tweetButton");
    selectPop = need<rt::MovieClip>(*this, "selectPop");
    // The layout numbers the answers from 1 and the array from 0: selectAnime[0] is the clip
    // "selectAnime1".
    for (int i = 0; i < 3; ++i)
        selectAnime[i] =
            need<rt::MovieClip>(*this, "selectPop.selectAnime" + std::to_string(i + 1));
    fadeInOutView = need<rt::MovieClip>(*this, "fadeInOutView");
    whiteFadeInOutView = need<rt::MovieClip>(*this, "whiteFadeInOutView");
    background = need<rt::MovieClip>(*this, "background");
    chapterTalkBackground = need<rt::DisplayObject>(*this, "background.talkBackground");
    titleBackground = need<rt::MovieClip>(*this, "background.titleBackground");
    titleText = need<rt::TextField>(*this, "background.titleBackground.titleText");
    charaAnime = need<rt::MovieClip>(*this, "charaAnime");
    smallImageAnime = need<rt::MovieClip>(*this, "smallImageAnime");
    smallImageView = need<rt::MovieClip>(*this, "smallImageAnime.smallImageView");
    smallImage = need<rt::DisplayObjectContainer>(*this, "smallImageAnime.smallImageView.image");
    nextStoryView = need<NextStoryView>(*this, "nextStoryView");
    endBackground = need<rt::MovieClip>(*this, "endBackground");
    endImage = need<rt::DisplayObjectContainer>(*this, "endBackground.image");
    endBeforeImage = need<rt::DisplayObjectContainer>(*this, "endBackground.beforeImage");
    endTalkBackground = need<rt::DisplayObject>(*this, "endBackground.talkBackground");
    endWhite = need<rt::DisplayObject>(*this, "endBackground.white");
    noTouchView = need<rt::DisplayObject>(*this, "noTouchView");
    blackBackground = need<rt::DisplayObject>(*this, "blackBackground");
    dummy = need<rt::DisplayObject>(*this, "dummy");
    // Unlike the parts above, the placeholder may be absent. It is held with shared ownership
    // because changeFigure() later takes the current figure out of its holder and puts another in
    // its place.
    if (auto* placeholder = charaAnime->getChildByName("chara"))
        chara = placeholder->shared_from_this();
}

// Brings the layout to its state before the talk: clips stand still and hidden, so that no
// timeline runs and fires its cue before the scene asks for it.
void LogTalkScene::restLayout() {
    for (rt::MovieClip* clip : {talkPop, selectAnime[0], selectAnime[1], selectAnime[2],
                                fadeInOutView, whiteFadeInOutView, smallImageAnime, endBackground,
                                static_cast<rt::MovieClip*>(nextStoryView), backButton}) {
        clip->stop();
        clip->setVisible(false);
    }
    selectPop->stop();
    selectPop->setVisible(false);
    background->gotoAndStop(1);
    charaAnime->setVisible(false);
    endBeforeImage->removeChildren();
    for (rt::DisplayObject* hidden : {blackBackground, noTouchView, dummy})
        hidden->setVisible(false);
    setTouchable(talkAria, false);
    // The part is held as a plain display object, and only a container has children to shut off
    // from touches.
    if (auto* inner = dynamic_cast<rt::DisplayObjectContainer*>(noTouchView))
        inner->setMouseChildren(false);
    tweetButton->setMouseChildren(false);
    fadeInOutView->setMouseChildren(false);
}

void LogTalkScene::fitLayout() {
    // Half of the height the display has beyond the stage, rounded up: 101 extra units give 51.
    // The back button then goes up by 51, the talk window and its backgrounds down by 51, and the
    // small picture down by 25.5. A display no taller than the stage changes nothing.
    double h = std::ceil((main_.displaynHeight - Main::stageHeight) / 2.0);
    if (h <= 0) return;
    backButton->setY(backButton->y() - h);
    for (rt::DisplayObject* o :
         {chapterTalkBackground, endTalkBackground, static_cast<rt::DisplayObject*>(talkPop)})
        o->setY(o->y() + h);
    smallImageAnime->setY(smallImageAnime->y() + h / 2);
}

void LogTalkScene::_start() {
    if (main_.ad_fotter) main_.ad_fotter->_start();
    loop_ = main_.mainStage().addFrameHandler([this] { play_loop(); });
    registerTaps();
    // The reader is given references to the text writer and the talk array, both members of this
    // scene, and steps the talk through the same setNextTalkText() as a tap does. Without reading
    // settings there is no reader, hence the null checks elsewhere.
    if (main_.reading)
        reader = std::make_unique<TalkReader>(
            *main_.reading,
            TalkReader::Window{*textWrite, currentTalkArray, *talkName, main_.mainStage(),
                               *talkTouchAria, [this] { setNextTalkText(); }});
    backlog = std::make_unique<TalkBacklog>(
        main_, TalkBacklog::Parts{*this, *talkPop, kBacklogButtonAt, *textWrite, currentTalkArray,
                                  *talkName, *meganeTalkText});
    if (reader)
        reader->addButtons(*talkPop, kReaderButtonsAt, main_.library(), *main_.myClickManager);
    if (isLogMode) {
        // The talk is started before the frame plays, because the frame's finishBackgroundAnime
        // cue already asks for the next line.
        startLevelUpTalk();
        background->setVisible(true);
        background->gotoAndPlay(2);
        endBackground->setVisible(false);
        endBackground->stop();
    } else {
        nextStoryView->setVisible(true);
        nextStoryView->gotoAndPlay(kCardStart);
        nextStoryView->showNextStoryView();
    }
}

void LogTalkScene::registerTaps() {
    MyClickManager& click = *main_.myClickManager;
    click.addEventListener(backButton, [this](MyEvent&) { onBackButton(); });
    click.addEventListener(talkTouchAria, [this](MyEvent&) { onTalkPop(); });
    click.setDownMeido(talkTouchAria, 0);
    click.addEventListener(tweetButton, [this](MyEvent&) { onTweetButton(); });
    click.addEventListener(nextStoryView, [this](MyEvent&) { onNextStoryView(); });
    click.setDownMeido(nextStoryView, 0);
    // All three answers share one handler, which does not look at which was tapped.
    for (rt::MovieClip* answer : selectAnime)
        click.addEventListener(answer, [this](MyEvent&) { onSelect(); });
}

void LogTalkScene::play_loop() {
    textWrite->writeLoop();
    if (reader) reader->tick();
}

// Undoes _start(): the frame handler goes before the reader it ticks, and the reader and backlog
// go while the text writer and talk array they refer to still exist.
void LogTalkScene::_remove() {
    if (main_.adManager) main_.adManager->_adStopAll();
    if (main_.soundMaster) {
        main_.soundMaster->stopBGM();
        main_.soundMaster->stopSEAll();
    }
    if (loop_) main_.mainStage().removeFrameHandler(loop_);
    loop_ = 0;
    reader.reset();
    backlog.reset();
    main_.myClickManager->removeEventListenerAll(this);
    // Cleared for the next story player, which reads this mark when it is built and would
    // otherwise open as a replay.
    main_.pro->isLogMode = false;
}

void LogTalkScene::playSE(const std::string& name) {
    if (main_.soundMaster) main_.soundMaster->playSE(name);
}

void LogTalkScene::toTop(rt::DisplayObject* obj) {
    // Children are drawn in index order, so the last index is the front.
    setChildIndex(obj, numChildren() - 1);
}

// ---- taps -----------------------------------------------------------------------------------

void LogTalkScene::onBackButton() {
    toScene();
}

void LogTalkScene::onTalkPop() {
    // While a fade or an animation runs, its own cue takes the next step.
    if (ending_ || currentTalkArray.waiting() || selectPop->visible()) return;
    if (!textWrite->isStart()) playSE("click");
    if (reader) reader->tapped();
    setNextTalkText();
}

void LogTalkScene::onTweetButton() {
    playSE("click");
    if (main_.myTW)
        main_.myTW->_send_for_image(talkShareText(talkName->text(), lastText), "TweetImage");
}

void LogTalkScene::onNextStoryView() {
    // Only lets the card's timeline run on; the talk itself begins through the calls handed over
    // in the constructor.
    nextStoryView->play();
}

void LogTalkScene::onSelect() {
    // Chapters hold no choices; should one stand there, any answer lets the chapter go on.
    if (!selectPop->visible()) return;
    // Hidden before the talk goes on, since onTalkPop() ignores taps for as long as the choices
    // are visible.
    selectPop->setVisible(false);
    selectExValue.clear();
    playSE("click");
    setNextTalkText();
}

void LogTalkScene::onCloseButton() {
    playSE("click");
    // Goes straight to the title, past toScene(), so a scene waiting below is not returned to
    // after the final chapter.
    main_.sceneController->toScene("TitleScene");
}

// ---- title card and chapter frame -------------------------------------------------------------

void LogTalkScene::startBackgroundAnimation() {
    startLevelUpTalk();
    background->setVisible(true);
    background->gotoAndPlay(2);
    endBackground->setVisible(false);
    endBackground->stop();
}

void LogTalkScene::finishCloseAnimationForNextStoryPop() {
    nextStoryView->setVisible(false);
    nextStoryView->gotoAndStop(1);
}

void LogTalkScene::finishBackgroundAnime() {
    // Brings the first line once the chapter frame has played. The back button appears only in a
    // replay, so a new chapter cannot be left by it halfway.
    setNextTalkText();
    if (isLogMode) backButton->setVisible(true);
}

// ---- the end --------------------------------------------------------------------------------

void LogTalkScene::finishTalkText() {
    if (ending_) return;
    // Set before anything else: from here taps on the talk are ignored, and the cues of the white
    // fade and the small picture no longer bring the talk window back.
    ending_ = true;
    setTalkPopVisible(false);
    if (!isLogMode) main_.soManager->removeInterceptLevelUpTalk(charaNo);
    // A new final chapter leaves by another road: the final fade's cue opens the new-game popup,
    // whose close button leads to the title. It returns before isFinishTalk is set, so
    // middleFade() does not leave the scene. A replay of that chapter ends like any other.
    if (!isLogMode && selectNo == Pro::MAX_LEVEL_COUNT) {
        whiteFadeInOutView->setVisible(true);
        toTop(whiteFadeInOutView);
        whiteFadeInOutView->gotoAndPlay("FinalFade");
        return;
    }
    currentTalkArray.reset({});
    selectExValue.clear();
    // Must stay below the test for the final chapter, which needs the number that was played.
    selectNo = 1;
    // Has to be true before the fade starts, because middleFade() reads it at the fade's darkest
    // point to decide between changing the picture and leaving through toScene().
    isFinishTalk = true;
    fadeInOutView->setVisible(true);
    toTop(fadeInOutView);
    fadeInOutView->gotoAndPlay(2);
    main_.myClickManager->setClickFlg(backButton, false);
}

void LogTalkScene::finishFinalFadeAnime() {
    // The popup is made once; a repeated cue finds it and does nothing.
    if (newgamePop) return;
    newgamePop = main_.library().createClip("NewgamePop");
    if (!newgamePop) {
        rt::logError("LogTalkScene: no new-game popup; back to the title");
        // The final road has no other way out of the scene, so without a popup the title is opened
        // at once.
        main_.sceneController->toScene("TitleScene");
        return;
    }
    newgamePop->setPosition(Main::stageWidth / 2.0, Main::stageHeight / 2.0);
    addChild(newgamePop);
    auto* view = newgamePop->childAs<rt::DisplayObjectContainer>("newgameView");
    // The clip holds one frame per girl, chosen by her number: girl 3 shows frame 3.
    if (auto* face = view ? view->childAs<rt::MovieClip>("charaChange") : nullptr)
        face->gotoAndStop(charaNo);
    newgamePop->gotoAndPlay(2);
    rt::DisplayObject* close = view ? view->getChildByName("closeButton") : nullptr;
    if (close)
        main_.myClickManager->addEventListener(close, [this](MyEvent&) { onCloseButton(); });
    else
        rt::logError("LogTalkScene: the new-game popup has no close button");
}

void LogTalkScene::toScene() {
    // Both the back button and the closing fade end here, and only the first of them may change
    // the scene.
    if (leaving_) return;
    leaving_ = true;
    SceneController& scenes = *main_.sceneController;
    main_.pro->selectHuman = false;
    // A scene waiting below is resumed; with none, the room is opened anew.
    if (!scenes.getTaikiClass().empty()) {
        if (main_.ad_rectan_420) main_.ad_rectan_420->_reload_sec_over();
        scenes.toTaikiFukki();
    } else {
        scenes.toScene("TraningScene");
    }
}

}  // namespace glintory::game
