// The opening: building it, its life cycle, the per-frame routine, the card, skipping, sharing
// and the end.
#include "game/opening/op_scene.h"

#include "game/common/display_parts.h"
#include "game/common/my_tweet.h"
#include "game/common/text_write.h"
#include "game/lib/pro.h"
#include "game/lib/sound_master.h"
#include "game/main.h"
#include "game/opening/megane_profile_view.h"
#include "game/opening/op_frames.h"
#include "game/popup_view.h"
#include "game/room/next_story_view.h"
#include "game/room/room_rules.h"
#include "game/shared_object_manager.h"
#include "game/system/ad.h"
#include "game/system/ad_manager.h"
#include "game/system/my_click_manager.h"
#include "game/system/scene_controller.h"

namespace glintory::game {

namespace f = op_frames;

// Runs the opening from the frames of its animation op. On each stage frame play_loop lets the
// balloon's text write on and, when op stands on a new frame, actOnFrame plays a sound, opens or
// closes talk, or offers the glasses. The constructor prepares the clips, _start registers the
// frame handler and the touches, and _remove takes them off again. A touch completes the row being
// written or moves the talk on. The last touch and the skip button both lead to _end, which acts
// once, records a newly chosen girl and picks the next scene.
OPScene::OPScene(const rt::ClipArgs& args) : MovieClip(args), main_(*Main::getInstance()) {
    // Has to come first: everything below works through the pointers it fills.
    findLayout();

    setVisible(false);
    stop();
    popupView->_init(this, *main_.myClickManager);
    nextStoryView->_iniForOPScene({[this] { startBackgroundAnimation(); },
                                   [this] { finishCloseAnimationForNextStoryPop(); }});
    setTouchable(nextStoryView, false);
    setOpeningTouchable(false);
    talkPop->gotoAndStop(1);
    talkPop->setVisible(false);
    tweetButton->setVisible(false);
    meganeProfilePop->gotoAndStop(1);
    meganeProfilePop->setVisible(false);
    meganeProfileView->_ini(*this);
    SharedObjectManager& so = *main_.soManager;
    skipButton->setVisible(op_rules::skipButtonShown(so.getOp(), so.getReplay()));
    textWrite = std::make_unique<TextWrite>(*meganeTalkText);
    fitLayout();
}

OPScene::~OPScene() {
    // The handler captures this scene, so it must not outlast it. After _remove loop_ is 0 and
    // nothing is left to take off.
    if (loop_) main_.mainStage().removeFrameHandler(loop_);
}

void OPScene::findLayout() {
    op = need<rt::MovieClip>(*this, "op");
    talkPop = need<rt::MovieClip>(*this, "op.talkPop");
    talkAria = need<rt::MovieClip>(*this, "op.talkPop.talkAria");
    meganeTalkText = need<rt::TextField>(*this, "op.talkPop.talkAria.meganeTalkText");
    talkName = need<rt::TextField>(*this, "op.talkPop.talkAria.talkName");
    talkBackground = need<rt::MovieClip>(*this, "op.talkPop.talkAria.talkBackground");
    talkFooter = need<rt::MovieClip>(*this, "op.talkPop.talkAria.talkFooterAnime.talkFooter");
    autoDoor = need<rt::MovieClip>(*this, "op.autoDoor");
    for (int i = 0; i < 4; ++i)
        megane[i] = need<rt::MovieClip>(*this, "op.megane" + std::to_string(i + 1));
    selectMegane = need<rt::MovieClip>(*this, "op.selectMegane");
    // The result is not kept; onDesideMeganeButton fetches this container by name when it puts the
    // portrait in.
    need<rt::DisplayObjectContainer>(*this, "op.selectMegane.image");
    skipButton = need<rt::MovieClip>(*this, "skipButton");
    tweetButton = need<rt::MovieClip>(*this, "tweetButton");
    whiteBack = need<rt::DisplayObject>(*this, "whiteBack");
    nextStoryView = need<NextStoryView>(*this, "nextStoryView");
    popupView = need<PopupView>(*this, "popupView");
    meganeProfilePop = need<rt::MovieClip>(*this, "meganeProfilePop");
    meganeProfileView = need<MeganeProfileView>(*this, "meganeProfilePop.meganeProfileView");
}

void OPScene::fitLayout() {
    // The talk and the share button move down by the shift and the skip button up by the same
    // amount. The shift is added to the present positions, so a second call would move them twice.
    int shift = room_rules::tallScreenShift(main_.displaynHeight);
    talkPop->setY(talkPop->y() + shift);
    tweetButton->setY(tweetButton->y() + shift);
    skipButton->setY(skipButton->y() - shift);
}

void OPScene::_start() {
    // 1. Ads, the scene, its routine and touches; the glasses wait hidden.
    if (main_.ad_fotter) main_.ad_fotter->_start();
    setVisible(true);
    loop_ = main_.mainStage().addFrameHandler([this] { play_loop(); });
    MyClickManager& click = *main_.myClickManager;
    click.addEventListener(op, [this](MyEvent&) { onOpening(); });
    click.setDownMeido(op, 0);
    click.addEventListener(skipButton, [this](MyEvent&) { onSkipButton(); });
    click.addEventListener(tweetButton, [this](MyEvent&) { onTweetButton(); });
    click.addEventListener(nextStoryView, [this](MyEvent&) { onNextStoryView(); });
    click.setDownMeido(nextStoryView, 0);
    for (int i = 0; i < 4; ++i) {
        // i is copied into the listener, so each pair reports its own number: megane[0] calls
        // onMegane(1) and also gets key 1.
        click.addEventListener(megane[i], [this, i](MyEvent&) { onMegane(i + 1); });
        click.setKey(megane[i], i + 1);
    }
    showAllMegane(false);
    // 2. The first talk list; the animation at its first frame.
    currentTalkArray.reset(main_.pro->openingText);
    op->gotoAndStop(1);
    // 3. Over the room it starts at once; after the title the chapter card comes first.
    if (main_.sceneController->getTaikiClass() == "TraningScene") {
        playBGM("op1");
        nextStoryView->setVisible(false);
        whiteBack->setVisible(false);
        setOpeningTouchable(true);
    } else {
        nextStoryView->setVisible(true);
        nextStoryView->gotoAndPlay(38);
        nextStoryView->showOPStoryView();
        // The opening stays locked under the card until finishCloseAnimationForNextStoryPop
        // unlocks it.
        setOpeningTouchable(false);
    }
    // 4. The girls' names in their colours.
    setNameColours();
}

void OPScene::setNameColours() {
    const TextList& names = main_.pro->charaNames;
    // Girls are counted from 1, so entry 0 of the name list is not used here.
    for (int girl = 1; girl <= Pro::MAX_CHARACTER; ++girl)
        textWrite->setColor(names[girl], TextWrite::colorCode(Pro::meganeColor(girl)));
}

void OPScene::play_loop() {
    // Runs before the frame test, because the text must go on writing while op stands still on a
    // talk row.
    textWrite->writeLoop();
    int frame = op->currentFrame();
    // Each arrival on a frame is acted on once, however long op stays there. Without this test a
    // stopped frame would repeat its sound or reopen its talk on every stage frame.
    if (frame == lastOPFrame) return;
    lastOPFrame = frame;
    actOnFrame(frame);
    // A new frame makes op ready for the next touch; onOpening sets the flag so that one frame
    // takes a single step.
    isOnButton = false;
}

void OPScene::actOnFrame(int frame) {
    switch (frame) {
        case f::FIRST_TALK:
        case f::SHOP_TALK:
        case f::RETURN_TALK:
        case f::CHOICE_TALK:
            openTalk();
            return;
        case f::DOOR_OPENS:
            autoDoor->gotoAndPlay(2);
            closeTalk();
            return;
        case f::DOOR_SOUND:
            playSE("autoDoor");
            return;
        case f::TOUCHABLE:
            setOpeningTouchable(true);
            return;
        case f::NOTICE:
            playSE("notice");
            return;
        case f::KEYWORDS:
            for (const char* word : {"眼镜", "爱情", "人类"})
                textWrite->setColor(word, "#FFFF00");
            return;
        case f::FOOTSTEPS:
            playBGM("op2");
            playSE("footSteps");
            return;
        case f::SHOP_TALK_END:
        case f::RETURN_TALK_END:
        case f::CHOICE_TALK_END:
        case f::MEETING_TALK_END:
            closeTalk();
            return;
        case f::BACK_DOOR:
            playSE("door");
            return;
        case f::CASE_OPENS:
            playSE("paka");
            return;
        case f::PRESENT_SOUND:
            playSE("selectMegane");
            return;
        case f::CHOOSING:
            isSelectingMegane = true;
            showAllMegane(true);
            return;
        case f::LANDING:
            playSE("patan");
            return;
        case f::MEETING_TALK:
            openTalk();
            selectMegane->gotoAndPlay(2);
            return;
        case f::DASH:
            if (main_.soundMaster) main_.soundMaster->stopBGM();
            playSE("dash");
            return;
        case f::ENDING_MUSIC:
            playBGM("op3");
            return;
        case f::HOLD:
            // Sends op back from 281 to 279 until the count reaches opDelay, then lets it run on.
            // With an opDelay of 3, the first three arrivals go back and the fourth plays past.
            // The jump changes the frame, so play_loop sees each return to 281 as new.
            if (opDelayCount < opDelay) {
                ++opDelayCount;
                op->gotoAndPlay(f::HOLD - 2);
            } else {
                op->play();
            }
            return;
        case f::LAST:
            op->stop();
            return;
        default:
            return;
    }
}

void OPScene::onNextStoryView() {
    // A touch counts only while the card stands still; it then plays on towards its closing, and
    // the white background goes at once.
    if (nextStoryView->isPlaying()) return;
    nextStoryView->play();
    whiteBack->setVisible(false);
}

void OPScene::startBackgroundAnimation() {
    playBGM("op1");
}

void OPScene::finishCloseAnimationForNextStoryPop() {
    nextStoryView->setVisible(false);
    setOpeningTouchable(true);
}

void OPScene::onOpening() {
    // While op plays, touches are ignored, so the talk advances only from a frame where the
    // animation has stopped.
    if (op->isPlaying() || isOnButton || isEnd) return;
    if (op->currentFrame() != f::LAST) {
        // The first touch completes a row still being written and the next one moves on. Returning
        // before isOnButton is set keeps that next touch open on the same frame.
        if (textWrite->isStart()) {
            textWrite->textAllWrite();
            return;
        }
        // While the balloon opens its first row is not shown yet: a step now would pass it by.
        if (isSelectingMegane || isStartTalk) return;
        if (isTalk) {
            op->play();
            setNextTalkText();
            playSE("click");
        }
        isOnButton = true;
        return;
    }
    _end();
}

void OPScene::onSkipButton() {
    if (isEnd) return;
    playSE("click");
    // Stops op so that no later frame starts a sound or talk while the scene is being left.
    op->stop();
    _end();
}

void OPScene::setOpeningTouchable(bool enabled) {
    // The share button goes with the talk it shares: a key that cannot move the talk on while
    // it is locked must not find the share button in its place.
    setTouchable(op, enabled);
    setTouchable(tweetButton, enabled);
}

void OPScene::onTweetButton() {
    // The shared text is made from the speaker's name and the last row, so there is something to
    // share only while the balloon shows.
    if (!talkPop->visible()) return;
    playSE("click");
    if (main_.myTW)
        main_.myTW->_send_for_image(talkShareText(talkName->text(), lastText), "TweetImage");
}

void OPScene::_end() {
    if (isEnd) return;
    isEnd = true;
    SharedObjectManager& so = *main_.soManager;
    SceneController& scenes = *main_.sceneController;
    // Skipping before a decision leaves selectMeganeNo at 0, and the girl in the save data is used
    // instead.
    int girl = selectMeganeNo > 0 ? selectMeganeNo : so.getSelectCharaNo();
    // 1. A first opening, or one replayed once a route has ended, starts the chosen girl anew.
    bool startsAnew = selectMeganeNo > 0 && (so.getOp() == 0 || so.getReplay());
    // startsAnew was worked out before these calls change op and replay, and the steps below rely
    // on that earlier answer. With op at 1 and no replay, choosing girl 2 gives false, so the
    // saved girl and her progress stay untouched.
    if (startsAnew) {
        so.setOp(1);
        so.setReplay(false);
        so.setSelectCharaNo(girl);
        so.setMeganeDust(girl, 0);
        so.setMeganeEmotion(girl, 15);
        so.setMeganeExperience(girl, 0);
        so.resetMeganeLevel(girl);
        so.setIsHuman(false);
    }
    // 2. Watched again from the room, it gives the room back. A new start never returns there:
    // the room beneath still shows the girl of the route that ended.
    if (!startsAnew && !scenes.getTaikiClass().empty()) {
        scenes.toTaikiFukki();
        return;
    }
    // 3. Her first chapter, or the room when she has played on from there already.
    if (so.getMeganeLevel(girl) != 0) {
        scenes.toScene("TraningScene");
        return;
    }
    Pro& pro = *main_.pro;
    pro.selectHuman = so.getIsHuman();
    so.upMeganeLevel(girl);
    so.upMeganeLevel(girl);
    pro.selectLogCharaNo = girl;
    pro.selectLogStoryNo = 1;
    pro.isLogMode = false;
    // Chapters in human form are numbered after the MAX_LEVEL_COUNT chapters in glasses form, so
    // her first is 1 in glasses form and 1 + MAX_LEVEL_COUNT in human form. A new start has just
    // cleared isHuman and marks 1.
    so.setGotStory(girl, pro.selectHuman ? 1 + Pro::MAX_LEVEL_COUNT : 1, true);
    scenes.toScene("LogTalkScene");
    // From the switch on, only the save-data reference taken from the root is used, none of this
    // scene's members. The flush comes last so that it follows every change made above.
    so.setNewStory(true);
    so.flush();
}

void OPScene::_remove() {
    if (loop_) main_.mainStage().removeFrameHandler(loop_);
    // Zero marks the handler as gone, so the destructor does not remove it a second time.
    loop_ = 0;
    main_.myClickManager->removeEventListenerAll(this);
    popupView->_remove();
    if (main_.adManager) main_.adManager->_adStopAll();
    if (main_.soundMaster) main_.soundMaster->stopBGM();
}

void OPScene::playSE(const std::string& name) {
    // The root creates soundMaster only when there is an audio device; without one the opening
    // runs silently.
    if (main_.soundMaster) main_.soundMaster->playSE(name);
}

void OPScene::playBGM(const std::string& name) {
    if (main_.soundMaster) main_.soundMaster->playBGM(name);
}

namespace op_rules {

bool skipButtonShown(int op, bool replay) {
    return op == 1 && !replay;
}

int balloonFrame(int speaker) {
    // Speaker 0 or -3 gives 3, 2 stays 2, and 7 gives 4.
    if (speaker < 1) return 3;
    return speaker > 4 ? 4 : speaker;
}

std::string withGirlName(std::string text, std::string_view name) {
    static constexpr std::string_view kPlaceholder = "○○";
    std::size_t at = text.find(kPlaceholder);
    // The length is counted in bytes, as find and replace count, not in characters. Only the first
    // placeholder is filled, and a text without one comes back unchanged.
    if (at != std::string::npos) text.replace(at, kPlaceholder.size(), name);
    return text;
}

}  // namespace op_rules

}  // namespace glintory::game
