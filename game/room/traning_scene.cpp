// The room: building it in either form, its life cycle and the per-frame dispatcher.
#include "game/room/traning_scene.h"

#include <stdexcept>

#include "game/common/my_tweet.h"
#include "game/common/reading_comforts.h"
#include "game/common/talk_backlog.h"
#include "game/common/talk_reader.h"
#include "game/common/text_write.h"
#include "game/lib/pro.h"
#include "game/lib/sound_master.h"
#include "game/main.h"
#include "game/popup_view.h"
#include "game/room/album_view.h"
#include "game/room/album_view_for_chara.h"
#include "game/room/back_story_view.h"
#include "game/room/date_event_icon.h"
#include "game/room/date_view.h"
#include "game/room/header_for_room.h"
#include "game/room/level_mater.h"
#include "game/room/next_story_view.h"
#include "game/room/present_detail_view.h"
#include "game/room/room_display.h"
#include "game/room/room_rules.h"
#include "game/room/setting_view.h"
#include "game/room/story_view.h"
#include "game/room/talk_result_view.h"
#include "game/shared_object_manager.h"
#include "game/system/ad.h"
#include "game/system/ad_manager.h"
#include "game/system/my_click_manager.h"
#include "game/system/my_movie.h"
#include "game/system/scene_controller.h"
#include "runtime/log.h"

namespace glintory::game {

namespace {

/// Where the talk window holds the backlog's button.
constexpr rt::Point kBacklogButtonAt{124, -145};
/// Where the talk window holds the skip and auto buttons.
constexpr rt::Point kReaderButtonsAt{-84, -145};

}  // namespace

// `findLayout` comes first because the steps after it use the pointers it fills. The constructor
// leaves the room still: music, touches and the frame handler wait for `_start`.
TraningScene::TraningScene(const rt::ClipArgs& args)
    : MovieClip(args), main_(*Main::getInstance()) {
    findLayout();

    SharedObjectManager& so = *main_.soManager;
    // 1. The popup stack stops the icon ad while a popup is open (outside iOS, where it exists).
    popupView->_init(this, *main_.myClickManager, main_.ad_icon, ad);
    // 2. The form, and the header with its buttons.
    isHuman = so.getIsHuman();
    // The header waits on its first frame until `_start` plays it from the second.
    headerAnimation->gotoAndStop(1);
    headerForRoom->_iniForTran(*this);
    // 3. Everything at rest.
    restLayout();
    // 4. The views know their room.
    levelMater->_ini(*this);
    // The views come after `restLayout` has hidden their popups, and before `_start`, which fills
    // the meter and may open the album's story.
    talkResultView->_ini(*this);
    dateView->_ini(*this);
    presentDetailView->_ini(*this);
    settingView->_ini(*this);
    albumView->_ini(*this);
    albumViewForChara->_ini(*this);
    storyView->_ini(*this);
    backStoryView->_ini(*this);
    nextStoryView->_ini(*this);
    // 5. Tall screens.
    fitLayout();
    // 6. The typewriter, the girl.
    textWrite = std::make_unique<TextWrite>(*meganeTalkText);
    // The girl's number has to be known before `placeCharacter`, which builds asset names from it,
    // and before the present area is set to her frame.
    charaNo = so.getSelectCharaNo();
    charaName = main_.pro->charaNames[charaNo];
    // 7-8. The form's assets and the character.
    placeCharacter();
    // 9. The talk order; the movie address when still unknown.
    talkRandom = so.getRandomArray().values();
    presentAria->gotoAndStop(charaNo);
    showPresentIcon();
    if (main_.myMovie && main_.myMovie->movie_url.empty())
        main_.myMovie->_get_movie_url(main_.domain, main_.appID);
    // 10. No half mark and no furniture in the human form.
    if (isHuman) {
        levelMater->kugiri->setVisible(false);
        bag->setVisible(false);
    }
    // 11. The wish an earlier run left.
    restoreEventIcon();
}

// The frame handler captures this scene, so it must be gone before the scene is. `_remove` sets
// `loop_` to 0, which keeps the handler from being removed twice.
TraningScene::~TraningScene() {
    if (loop_) main_.mainStage().removeFrameHandler(loop_);
}

// Binds the members to the layout by child path. Several popups are looked up twice under one
// path, such as `datePop`: once as a plain clip for its timeline and the popup stack, once as the
// view class with its own methods. Both pointers name the same object.
void TraningScene::findLayout() {
    headerAnimation = need<rt::MovieClip>(*this, "headerAnimation");
    headerForRoom = need<HeaderForRoom>(*this, "headerAnimation.headerForRoom");
    levelMaterAnime = need<rt::MovieClip>(*this, "levelMaterAnime");
    levelMater = need<LevelMater>(*this, "levelMaterAnime.levelMater");
    talkButton = need<rt::MovieClip>(*this, "talkButton");
    presentButton = need<rt::MovieClip>(*this, "presentButton");
    jobButton = need<rt::MovieClip>(*this, "jobButton");
    footerBackAnime = need<rt::MovieClip>(*this, "footerBackAnime");
    talkIntervalTimeAnime = need<rt::MovieClip>(*this, "talkIntervalTimeAnime");
    talkPop = need<rt::MovieClip>(*this, "talkPop");
    talkAria = need<rt::MovieClip>(*this, "talkPop.talkAria");
    meganeTalkText = need<rt::TextField>(*this, "talkPop.talkAria.meganeTalkText");
    talkName = need<rt::TextField>(*this, "talkPop.talkAria.talkName");
    talkBackground = need<rt::MovieClip>(*this, "talkPop.talkAria.talkBackground");
    talkFooter = need<rt::MovieClip>(*this, "talkPop.talkAria.talkFooterAnime.talkFooter");
    selectPop = need<rt::MovieClip>(*this, "selectPop");
    // Layout names count from 1 and the array from 0, so `selectAnime[0]` is `selectAnime1`. The
    // present icons and the goals below follow the same rule.
    for (int i = 0; i < 3; ++i)
        selectAnime[i] =
            need<rt::MovieClip>(*this, "selectPop.selectAnime" + std::to_string(i + 1));
    tweetButton2 = need<rt::MovieClip>(*this, "tweetButton2");
    charaAnime = need<rt::MovieClip>(*this, "charaAnime");
    kirakira = need<rt::MovieClip>(*this, "charaAnime.kirakira");
    heart = need<rt::MovieClip>(*this, "charaAnime.heart");
    thunksPop = need<rt::MovieClip>(*this, "charaAnime.thunksPop");
    wipeAlert = need<rt::MovieClip>(*this, "charaAnime.wipeAlert");
    meganeCleaner = need<rt::MovieClip>(*this, "meganeCleaner");
    cleanerAria = need<rt::DisplayObject>(*this, "cleanerAria");
    dateEventIcon = need<DateEventIcon>(*this, "dateEventIcon");
    presentAria = need<rt::MovieClip>(*this, "presentAria");
    for (int i = 0; i < 9; ++i)
        presentIcons[i] =
            need<rt::DisplayObject>(*this, "presentAria.presentIcon" + std::to_string(i + 1));
    datePop = need<rt::MovieClip>(*this, "datePop");
    dateView = need<DateView>(*this, "datePop");
    presentDetailPop = need<rt::MovieClip>(*this, "presentDetailPop");
    presentDetailView = need<PresentDetailView>(*this, "presentDetailPop");
    dateNameAnime = need<rt::MovieClip>(*this, "dateNameAnime");
    dateNameText = need<rt::TextField>(*this, "dateNameAnime.dateName.dateNameText");
    presentAnime = need<rt::MovieClip>(*this, "presentAnime");
    presentImage = need<rt::DisplayObjectContainer>(*this, "presentAnime.presentImage");
    eventPop = need<rt::MovieClip>(*this, "eventPop");
    moyaFadeAnime = need<rt::MovieClip>(*this, "moyaFadeAnime");
    sideL = need<rt::DisplayObject>(*this, "sideL");
    sideR = need<rt::DisplayObject>(*this, "sideR");
    bag = need<rt::MovieClip>(*this, "bag");
    background = need<rt::MovieClip>(*this, "background");
    for (int i = 0; i < 6; ++i)
        goals[i] = need<rt::DisplayObject>(*this, "goal" + std::to_string(i + 1));
    talkResultPop = need<rt::MovieClip>(*this, "talkResultPop");
    talkResultView = need<TalkResultView>(*this, "talkResultPop");
    finishChapterPop = need<rt::MovieClip>(*this, "finishChapterPop");
    settingPop = need<rt::MovieClip>(*this, "settingPop");
    settingView = need<SettingView>(*this, "settingPop");
    albumPop = need<rt::MovieClip>(*this, "albumPop");
    albumView = need<AlbumView>(*this, "albumPop");
    albumPopForChara = need<rt::MovieClip>(*this, "albumPopForChara");
    albumViewForChara = need<AlbumViewForChara>(*this, "albumPopForChara");
    storyPop = need<rt::MovieClip>(*this, "storyPop");
    storyView = need<StoryView>(*this, "storyPop");
    backStroyPop = need<rt::MovieClip>(*this, "backStroyPop");
    backStoryView = need<BackStoryView>(*this, "backStroyPop");
    nextStoryView = need<NextStoryView>(*this, "nextStoryView");
    fadeInOutView = need<rt::MovieClip>(*this, "fadeInOutView");
    whiteFadeInOutView = need<rt::MovieClip>(*this, "whiteFadeInOutView");
    noTouchView = need<rt::DisplayObject>(*this, "noTouchView");
    ad = need<rt::DisplayObject>(*this, "ad");
    adBack = need<rt::DisplayObject>(*this, "adBack");
    popupView = need<PopupView>(*this, "popupView");
}

// Puts the layout into its closed state: popups and fades on frame 1 and hidden, effects stopped,
// decorations closed to touches. It assumes nothing about the frames on which the clips were
// loaded.
void TraningScene::restLayout() {
    talkPop->gotoAndStop(1);
    talkPop->setVisible(false);
    setTouchable(talkPop, false);
    tweetButton2->setVisible(false);
    // The casts are there because a braced list in a range loop needs a single element type, and
    // `nextStoryView` has a class of its own.
    for (rt::MovieClip* pop :
         {selectPop, talkResultPop, finishChapterPop, static_cast<rt::MovieClip*>(nextStoryView),
          datePop, presentDetailPop, dateNameAnime, eventPop, moyaFadeAnime, settingPop, albumPop,
          albumPopForChara, storyPop, backStroyPop})
        pop->gotoAndStop(1), pop->setVisible(false);
    for (rt::MovieClip* fade : {fadeInOutView, whiteFadeInOutView})
        fade->gotoAndStop(1), fade->setVisible(false);
    presentAnime->setVisible(false);
    kirakira->gotoAndStop(1);
    kirakira->setVisible(false);
    // The heart rests on frame 2, the frame from which `updateWipeCount` later plays it.
    heart->gotoAndStop(2);
    for (rt::DisplayObject* o : {static_cast<rt::DisplayObject*>(talkIntervalTimeAnime),
                                 static_cast<rt::DisplayObject*>(thunksPop),
                                 static_cast<rt::DisplayObject*>(dateEventIcon)}) {
        o->setVisible(false);
        setTouchable(o, false);
    }
    noTouchView->setVisible(false);
    meganeCleaner->setVisible(false);
    // The cloth follows the finger and the girl stands within the wiping area; closed to touches,
    // they do not take them from `cleanerAria`.
    for (rt::DisplayObject* o : {static_cast<rt::DisplayObject*>(charaAnime),
                                 static_cast<rt::DisplayObject*>(meganeCleaner),
                                 static_cast<rt::DisplayObject*>(footerBackAnime),
                                 static_cast<rt::DisplayObject*>(presentAnime), adBack})
        setTouchable(o, false);
    // With the children switched off, a touch on a part of the button is reported for the button
    // itself.
    talkButton->setMouseChildren(false);
    presentButton->setMouseChildren(false);
}

// Moves the header group up and the footer group down by the same amount. A shift of 40 takes a
// header at y 0 to -40 and a button at 800 to 840. The moves are relative to the present position,
// so a second call would shift everything twice.
void TraningScene::fitLayout() {
    int shift = room_rules::tallScreenShift(main_.displaynHeight);
    for (rt::DisplayObject* o : {static_cast<rt::DisplayObject*>(headerAnimation),
                                 static_cast<rt::DisplayObject*>(levelMaterAnime),
                                 static_cast<rt::DisplayObject*>(dateNameAnime)})
        o->setY(o->y() - shift);
    for (rt::DisplayObject* o :
         {static_cast<rt::DisplayObject*>(talkButton),
          static_cast<rt::DisplayObject*>(presentButton),
          static_cast<rt::DisplayObject*>(jobButton), static_cast<rt::DisplayObject*>(tweetButton2),
          static_cast<rt::DisplayObject*>(talkPop),
          static_cast<rt::DisplayObject*>(footerBackAnime),
          static_cast<rt::DisplayObject*>(talkIntervalTimeAnime)})
        o->setY(o->y() + shift);
}

// Dresses the room for one of the two forms, then puts the girl where the placeholder was. Asset
// names end in her number: girl 3 is `CharaRoot3`, or `CharaHRoot3` in the human form.
void TraningScene::placeCharacter() {
    rt::AssetLibrary& library = main_.library();
    // The girl stands where the layout's placeholder stood.
    rt::Point stand;
    if (auto* placeholder = charaAnime->getChildByName("chara")) {
        // The position has to be read before the placeholder leaves the layout; the real figure
        // later takes over both its place and its name.
        stand = {placeholder->x(), placeholder->y()};
        charaAnime->removeChild(placeholder);
    }
    std::string figure = (isHuman ? "CharaHRoot" : "CharaRoot") + std::to_string(charaNo);
    if (!isHuman) {
        meganeCleaner->gotoAndStop(1);
        replaceContents(bag->childAs<rt::DisplayObjectContainer>("image"),
                        library.create("Furniture" + std::to_string(charaNo)));
        adBack->setVisible(true);
    } else {
        replaceContents(background, library.create("Background2ForTran" + std::to_string(charaNo)));
        meganeCleaner->gotoAndStop(2);
        // In the human form this clip replaces the sparkle under the same name and member, so the
        // wiping code drives either without asking which it is. If it cannot be created, the
        // layout's own clip stays in use.
        if (auto heartUp = library.createClip("HeartUp")) {
            heartUp->setPosition(heartUp->width() / 2 - 20, -heartUp->height() / 2);
            heartUp->gotoAndStop(2);
            setTouchable(heartUp.get(), false);
            heartUp->setName("kirakira");
            // The old clip must leave while `kirakira` still points to it. The member is a raw
            // pointer, so the new clip lives on through its parent's child list once the local
            // pointer is gone.
            charaAnime->removeChild(kirakira);
            charaAnime->addChild(heartUp);
            kirakira = heartUp.get();
            humanHeartUp_ = true;
        }
        DEFAULT_BACKGROUND = "Train2BG" + std::to_string(charaNo);
        adBack->setVisible(false);
        // She stands at the third goal, and the wish balloon is placed relative to her, so her
        // position has to be set first.
        charaAnime->setPosition(goals[2]->x(), goals[2]->y());
        dateEventIcon->setPosition(charaAnime->x() + EVENT_DIS_X, charaAnime->y() + EVENT_DIS_Y);
    }
    chara = library.createClip(figure);
    if (!chara) {
        rt::logError("TraningScene: no character \"" + figure + "\"; the room stands empty");
        // An empty clip stands in for the missing figure, so `chara` is not null and the lines
        // below, as well as later users, can work with it.
        chara = std::make_shared<rt::MovieClip>();
    }
    chara->setName("chara");
    chara->setPosition(stand.x, stand.y);
    // Index 0 puts her behind the other children of `charaAnime`, so sparkle, heart and balloons
    // are drawn over her.
    charaAnime->addChildAt(chara, 0);
}

// Brings the built room to life. Touches and the dispatcher come first, then the text tools, then
// the header and the displays filled from the save; an interrupted award and a waiting story come
// last, when what they act on is ready.
void TraningScene::_start() {
    SharedObjectManager& so = *main_.soManager;
    // 1. Music and ads.
    if (main_.soundMaster) main_.soundMaster->playBGM("room");
    if (main_.ad_feed_BlueM) main_.ad_feed_BlueM->_reload_sec_over();
    if (main_.ad_fotter) main_.ad_fotter->_start();
    startWideAd();
    // 2. The dispatcher and the touches.
    loop_ = main_.mainStage().addFrameHandler([this] { play_loop(); });
    // The listeners registered here belong to this scene and are taken away as a group in
    // `_remove`.
    registerTouches();
    // The reader exists only when `Main` has reading settings, which is why `play_loop` tests it;
    // the backlog is built either way. The reader is handed the scene's own `setNextTalkText` as
    // its way to turn a page.
    if (main_.reading)
        reader = std::make_unique<TalkReader>(
            *main_.reading,
            TalkReader::Window{*textWrite, currentTalkArray, *talkName, main_.mainStage(), *talkPop,
                               [this] { setNextTalkText(); }});
    backlog = std::make_unique<TalkBacklog>(
        main_, TalkBacklog::Parts{*this, *talkPop, kBacklogButtonAt, *textWrite, currentTalkArray,
                                  *talkName, *meganeTalkText});
    if (reader)
        reader->addButtons(*talkPop, kReaderButtonsAt, main_.library(), *main_.myClickManager);
    // 3. Header, meter, balloons, talk button.
    headerAnimation->gotoAndPlay(2);
    // These calls draw the saved state for the chosen girl, so they depend on the `charaNo` that
    // the constructor read.
    headerForRoom->setHeaderInfo();
    levelMater->setLevelInfo(charaNo);
    setCharaImage();
    setWipeAlert();
    setTalkIntervalTime();
    setTalkCollectionText();
    // 4. A review asked for once.
    showReviewPopIfDue();
    // 5. An award cut short by the end of the process, then the flag cleared.
    if (so.getLevelUpIntercept() &&
        room_rules::talksSeen(so.getTalkCollection(talkSlot(), level())) == 3)
        finishEXEffect();
    // Cleared after the check and whether or not an award was due, so the next start does not take
    // up the same interruption again.
    so.setLevelUpIntercept(false);
    // 6. The hearts that fly to the meter.
    buildHeartPool();
    // 7. A new story waits in the album.
    if (so.getNewStory()) openBackStoryPop();
}

// Handlers capture this scene by pointer, so they are valid only until `_remove` drops them.
// Buttons inside popups are registered if the layout has them; the scene's direct children were
// bound in `findLayout`.
void TraningScene::registerTouches() {
    MyClickManager& click = *main_.myClickManager;
    click.addEventListener(jobButton, [this](MyEvent&) { onJobButton(); });
    click.addEventListener(talkButton, [this](MyEvent&) { onTalkButton(); });
    click.addEventListener(presentButton, [this](MyEvent&) { onPresentButton(); });
    if (auto* next = finishChapterPop->childByPath("panel.nextButton"))
        click.addEventListener(next, [this](MyEvent&) { onNextChapter(); });
    if (auto* next = eventPop->childByPath("panel.nextButton"))
        click.addEventListener(next, [this](MyEvent&) { onNextButton(); });
    if (storyView->closeButton)
        click.addEventListener(storyView->closeButton,
                               [this](MyEvent&) { onCloseButtonForStory(); });
    if (storyView->playButton)
        click.addEventListener(storyView->playButton, [this](MyEvent&) { onStoryPlayButton(); });
    click.addEventListener(tweetButton2, [this](MyEvent&) { onTweetButtonWithText(); });
    click.addEventListener(talkPop, [this](MyEvent&) { onTalkPop(); });
    click.setDownMeido(talkPop, 0);
    // The wiping area needs four events: down starts the wipe, move rubs, and up or out ends it.
    // Leaving out the last one would keep the room in wipe mode when the finger slides off.
    click.addEventListenerDownUp(
        cleanerAria, [this](MyEvent& e) { onCleanerAria(e); },
        [this](MyEvent& e) { upCleanerAria(e); });
    click.addEventListenerOut(cleanerAria, [this](MyEvent& e) { outCleanerAria(e); });
    click.addEventListenerMove(cleanerAria, [this](MyEvent& e) { moveCleanerAria(e); });
    click.setDownMeido(cleanerAria, 0);
    // The index is captured by value, since the loop variable is gone when a touch arrives.
    // Handlers and keys count from 1, so the first choice calls `onSelect(1)`.
    for (int i = 0; i < 3; ++i) {
        click.addEventListener(selectAnime[i], [this, i](MyEvent&) { onSelect(i + 1); });
        click.setKey(selectAnime[i], i + 1);
    }
    // The present icons number the same way: the ninth, at index 8, calls `onPresentIcon(9)`.
    for (int i = 0; i < 9; ++i) {
        click.addEventListener(presentIcons[i], [this, i](MyEvent&) { onPresentIcon(i + 1); });
        click.setKey(presentIcons[i], i + 1);
    }
    click.addEventListener(dateEventIcon, [this](MyEvent&) { onDateEventIcon(); });
    // A touch anywhere on this view closes it through the popup stack.
    click.addEventListener(nextStoryView, [this](MyEvent&) { popupView->popView(); });
    click.setDownMeido(nextStoryView, 0);
}

// Makes the flying hearts in advance and empties the pool first, so a repeated call does not
// double it. The pool may end up smaller than `heartPoolSize`, so users should go by the size of
// `hearts`.
void TraningScene::buildHeartPool() {
    hearts.clear();
    for (int i = 0; i < heartPoolSize; ++i) {
        auto clip = main_.library().createClip("HeartAnime");
        // If the clip cannot be created once, the loop gives up instead of trying the remaining
        // rounds.
        if (!clip) break;
        auto picture = main_.library().create("Heart1");
        if (auto* holder = clip->childAs<rt::DisplayObjectContainer>("image"); holder && picture) {
            // Centres the picture on the holder's origin: one of 40 by 30 goes to -20, -15, so the
            // clip's position marks the middle of the heart.
            picture->setPosition(-picture->width() / 2, -picture->height() / 2);
            holder->addChild(picture);
        }
        // The hearts fly over the room and must not catch touches meant for what lies beneath
        // them.
        setTouchable(clip.get(), false);
        hearts.push_back(clip);
    }
}

// The room's single frame handler; its early returns set what may go on under an ad or a talk.
// Wishes are timed by the clock and not by frames, so one whose time ran out meanwhile is retired
// on the first frame that gets through to `updateEvent`.
void TraningScene::play_loop() {
    // 1. The countdown counts even under an ad.
    setTalkIntervalTime();
    // 2. Nothing else moves while the interstitial or the own-app wall covers the room.
    if (main_.adManager &&
        (main_.adManager->_is_disp_interAdMC() || main_.adManager->_is_disp_jishaWall()))
        return;
    // 3-4. The typewriter and the meter.
    textWrite->writeLoop();
    // Reader and meter run before the talk box test, so they keep working during a talk.
    if (reader) reader->tick();
    levelMater->play_loop();
    // 5. The room itself stands still while the talk box is up.
    if (talkPop->visible()) return;
    // The order carries state within one frame: `updateEvent` and `updateHeartMoving` come before
    // `updateWipeCount`, which tests `isMoveHeart`, and the thanks timer comes after the step that
    // starts the balloon.
    updateCharaMotion();
    updateEvent();
    updateHeartMoving();
    updateWipeCount();
    updateThunkPopCount();
    if (isHeartLighting) updateHeartLightCount();
}

// Takes down what `_start` set up. The frame handler goes first, so no further frame is dispatched
// while the reader and the backlog are freed. Zeroing `loop_` tells the destructor that nothing is
// left to remove.
void TraningScene::_remove() {
    if (main_.adManager) main_.adManager->_adStopAll();
    if (loop_) main_.mainStage().removeFrameHandler(loop_);
    loop_ = 0;
    reader.reset();
    backlog.reset();
    main_.myClickManager->removeEventListenerAll(this);
    popupView->_remove();
    if (main_.soundMaster) main_.soundMaster->stopBGM();
    // Stamps the time for the girl of this room; `_chudan` does the same when the room is merely
    // interrupted, without taking anything down.
    main_.soManager->setEmotionTime(charaNo);
}

void TraningScene::_chudan() {
    main_.soManager->setEmotionTime(charaNo);
}

// Runs on the way back from an interruption or from a scene shown over the room, and tells them
// apart by the class that ended. Without a scene controller the name is empty, so neither special
// case applies. `finishLevelUpStory` needs both the talk scene's name and the `levelUp` status, so
// that an ordinary replay does not trigger it.
void TraningScene::_fukki() {
    if (main_.ad_fotter) main_.ad_fotter->_start();
    if (main_.ad_feed_BlueM) main_.ad_feed_BlueM->_reload_sec_over();
    if (main_.soundMaster) main_.soundMaster->playBGM("room");
    setWipeAlert();
    std::string ended = main_.sceneController ? main_.sceneController->getBeforeClass() : "";
    if (ended == "OPScene") {
        // The opening replayed from the album, which is still open.
        if (main_.ad_fotter) main_.ad_fotter->_start();
        // An entry in the popup queue means the album is still open beneath, so its ad is started
        // again in the album's own area.
        if (adsLive() && !popupView->viewQueue.empty() && main_.ad_feed_BlueM && albumView->ad)
            main_.ad_feed_BlueM->_start(albumView->ad);
    } else if (ended == "LogTalkScene" && talkingStatus == "levelUp") {
        finishLevelUpStory();
    }
}

// False without an ad manager, so callers can use it as their one test before starting an ad or
// showing its frame.
bool TraningScene::adsLive() const {
    return main_.adManager && main_.adManager->sinsaCheck();
}

void TraningScene::startWideAd() {
    if (adsLive() && main_.ad_wide) main_.ad_wide->_start(ad);
}

// Does not ask `adsLive`, so a slot that was started can be stopped even if the answer has changed
// since.
void TraningScene::stopWideAd() {
    if (main_.ad_wide) main_.ad_wide->_stop();
}

void TraningScene::share(const std::string& text, const std::string& pictureAsset) {
    if (main_.myTW) main_.myTW->_send_for_image(text, pictureAsset);
}

// The null test lives here, so callers such as the wiping code can ask for a sound without
// checking for a sound master.
void TraningScene::playSE(const std::string& name) {
    if (main_.soundMaster) main_.soundMaster->playSE(name);
}

// Read from the save at each call and not kept in the scene, so a level gained shows at once in
// the wish choices and the meter's maximum.
int TraningScene::level() const {
    return main_.soManager->getMeganeLevel(charaNo);
}

// The maximum belongs to the current level and changes with it, so a value kept across a level-up
// would be out of date.
int TraningScene::maxExperience() const {
    return room_rules::levelMaximum(*main_.pro, level());
}

// The parent test matters because `setChildIndex` works on this scene's own children; a null or an
// object held elsewhere is left alone. The last index is drawn on top: with 30 children that is
// 29.
void TraningScene::raiseToTop(rt::DisplayObject* obj) {
    if (obj && obj->parent() == this) setChildIndex(obj, numChildren() - 1);
}

}  // namespace glintory::game
