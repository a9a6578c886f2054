// The title scene.
#include "game/title/title_scene.h"

#include <cmath>

#include "game/lib/pro.h"
#include "game/lib/sound_master.h"
#include "game/local_push.h"
#include "game/main.h"
#include "game/popup_view.h"
#include "game/shared_object_manager.h"
#include "game/system/ad_manager.h"
#include "game/system/my_click_manager.h"
#include "game/system/my_movie.h"
#include "game/system/scene_controller.h"

namespace glintory::game {

namespace {

// Runs the title screen from its waiting animation to the choice of the next scene. The
// constructor poses the clips and blocks touches, `_start` adds the frame handler and the
// listeners, and `play_loop` sets the animation going once no ad covers it; `finishTitleAnimation`
// then opens the buttons to touch. Saved progress steers the taps: `op()` and the replay flag
// decide between scenes and popups. `_taiki` and `_fukki` pause and resume the frame handler,
// while `_remove` also takes the listeners away.
rt::MovieClip* clipIn(rt::DisplayObjectContainer& parent, const char* path) {
    return parent.childAs<rt::MovieClip>(path);
}

}  // namespace

TitleScene::TitleScene(const rt::ClipArgs& args) : MovieClip(args), main_(*Main::getInstance()) {
    titleMC = clipIn(*this, "titleMC");
    megane = getChildByName("megane");
    popupView = childAs<PopupView>("popupView");
    pushView = clipIn(*this, "pushView");
    resetAlertPop = clipIn(*this, "resetAlertPop");
    myAppButton = getChildByName("myAppButton");
    opButton = getChildByName("opButton");

    // 1. Quiet, and a popup stack without a root slot.
    if (main_.soundMaster) main_.soundMaster->stopBGM();
    if (popupView) popupView->_init(this, *main_.myClickManager);
    // 2. The side button takes touches as a whole; the animation and the glasses take none yet.
    if (auto* side = dynamic_cast<rt::DisplayObjectContainer*>(myAppButton))
        side->setMouseChildren(false);
    // Both flags are needed: the first covers the clip itself, the second its buttons, which would
    // otherwise take taps before the animation has played.
    titleMC->setMouseEnabled(false);
    titleMC->setMouseChildren(false);
    megane->setMouseEnabled(false);
    // 3. This game shows neither the own-app button nor the opening replay here.
    opButton->setVisible(false);
    myAppButton->setVisible(false);
    // 4. The animation waits at frame 3, its buttons at frame 1.
    titleMC->gotoAndStop(3);
    auto* start = clipIn(*titleMC, "startButton");
    auto* init = clipIn(*titleMC, "initializeButton");
    init->gotoAndStop(1);
    start->gotoAndStop(1);
    // 5. Popups closed.
    resetAlertPop->setVisible(false);
    resetAlertPop->gotoAndStop(1);
    pushView->setVisible(false);
    // 6. Before the opening only the new-start button shows, higher up.
    if (op() == 0) {
        start->setVisible(false);
        init->setY(780);
    } else {
        start->setVisible(true);
        init->setY(900);
    }
    // 7. On tall screens both move into the lower margin.
    double shift = std::ceil((main_.displaynHeight - 960) / 2.0);
    // At a height of 1136 the shift is 88, which puts the new-start button at 868 before the
    // opening and 988 after it. Below 960 the shift is negative and both move up.
    start->setY(start->y() + shift);
    init->setY(init->y() + shift);
}

TitleScene::~TitleScene() {
    // The handler captures `this`, so it must not outlive the scene if `_remove` did not run.
    if (loop_) main_.mainStage().removeFrameHandler(loop_);
}

int TitleScene::op() const {
    return main_.soManager->getOp();
}

void TitleScene::_start() {
    loop_ = main_.mainStage().addFrameHandler([this] { play_loop(); });
    MyClickManager& click = *main_.myClickManager;
    click.addEventListener(myAppButton, [this](MyEvent&) {
        if (main_.adManager) main_.adManager->_start_jishaWall();
    });
    click.addEventListener(titleMC->getChildByName("startButton"), [this](MyEvent&) { onStart(); });
    click.addEventListener(megane, [this](MyEvent&) { onMegane(); });
    click.addEventListener(opButton,
                           [this](MyEvent&) { main_.sceneController->toScene("OPScene"); });
    click.addEventListener(titleMC->getChildByName("initializeButton"),
                           [this](MyEvent&) { onInitialize(); });
    click.addEventListener(resetAlertPop->childByPath("resetAlertView.yesButton"),
                           [this](MyEvent&) { onYes(); });
    click.addEventListener(resetAlertPop->childByPath("resetAlertView.noButton"),
                           [this](MyEvent&) { onNo(); });
    click.addEventListener(pushView->getChildByName("okButton"), [this](MyEvent&) { onOk(); });

    SharedObjectManager& so = *main_.soManager;
    // Tested before `markFirstLunch` is called below, so that call cannot affect the answer for
    // this visit.
    if (main_.adManager && main_.adManager->zengamenCnt == 0 && so.getIsFirstLunch() == 1)
        main_.adManager->_start_jishaZengamen();
    so.markFirstLunch();
    // Asks for the movie address only while none is held, so a return to the title does not fetch
    // it again.
    if (op() == 1 && main_.myMovie && main_.myMovie->movie_url.empty())
        main_.myMovie->_get_movie_url(main_.domain, main_.appID);
}

void TitleScene::play_loop() {
    // Checked every frame, so the animation waits for the ad to close. `isStart` then makes the
    // rest run once, although the handler stays registered.
    bool adShowing = main_.adManager && main_.adManager->_is_disp_jishaZengamen();
    if (adShowing || isStart) return;
    isStart = true;
    titleMC->play();
    clipIn(*titleMC, "initializeButton")->play();
    clipIn(*titleMC, "startButton")->play();
    if (main_.soundMaster) main_.soundMaster->playSE("title");
}

// Undoes the touch block set in the constructor. `titleMC` itself stays disabled; only its
// children and the glasses take touches.
void TitleScene::finishTitleAnimation() {
    titleMC->setMouseChildren(true);
    megane->setMouseEnabled(true);
}

void TitleScene::finishPopAnimation() {
    if (popupView) popupView->removeLastView();
}

void TitleScene::onStart() {
    SharedObjectManager& sm = *main_.soManager;
    int n = sm.getSelectCharaNo();
    int v = sm.getInterceptLevelUpTalkCharaLevel(n);
    // A level above 0 means a chapter talk is still to be played, and it comes before the other
    // choices. Character 3 with level 2 stores 3 and 2 in `pro`; they are set before the switch so
    // that they are in place for the next scene.
    if (v > 0) {
        main_.pro->selectLogCharaNo = n;
        main_.pro->selectLogStoryNo = v;
        main_.pro->selectHuman = sm.getIsHuman();
        main_.sceneController->toScene("LogTalkScene", false);
    } else if (sm.getReplay()) {
        main_.sceneController->toScene("MeganeChangeScene");
    } else {
        main_.sceneController->toScene("TraningScene");
    }
    if (main_.soundMaster) main_.soundMaster->playSE("click");
}

void TitleScene::onMegane() {
    // Two objects share this name: the scene's own child takes the tap, and the clip inside
    // `titleMC` plays.
    clipIn(*titleMC, "megane")->gotoAndPlay(2);
    titleMC->getChildByName("shadow")->setVisible(false);
    // Blocks further taps, which would restart the clip from frame 2.
    megane->setMouseEnabled(false);
}

void TitleScene::onInitialize() {
    if (main_.soundMaster) main_.soundMaster->playSE("click");
    // The notice comes first and ends this tap; `onOk` later takes up the choice that would have
    // followed here.
    if (!main_.soManager->getShowedPush()) {
        popupView->pushNewView(pushView);
        return;
    }
    // Before the opening there is no progress to confirm the loss of, so the game starts directly.
    if (op() == 0)
        main_.sceneController->toScene("OPScene", false);
    else
        popupView->pushNewView(resetAlertPop);
}

void TitleScene::onOk() {
    // Must agree with the branches at the end: true just when the last one opens `resetAlertPop`.
    // A change to either condition has to be made in both places.
    if (main_.localPush) main_.localPush->showAlertPushResist();
    // The confirmation opens on top right away; were the notice still closing then, its last
    // frame would take the confirmation off the stack instead of itself and leave the backdrop
    // up. So in that case the notice closes at once.
    bool confirmationNext = op() != 0 && !main_.soManager->getReplay();
    popupView->popView(!confirmationNext);
    main_.sceneController->push_display();
    // Stored before leaving the scene, so the next tap on the new-start button skips the notice.
    main_.soManager->setShowedPush(true);
    if (op() == 0)
        main_.sceneController->toScene("OPScene", false);
    else if (main_.soManager->getReplay())
        main_.sceneController->toScene("MeganeChangeScene");
    else
        popupView->pushNewView(resetAlertPop);
}

// Clears no saved data itself and leaves the popup on the stack, since the whole scene is being
// replaced.
void TitleScene::onYes() {
    if (main_.soundMaster) main_.soundMaster->playSE("click");
    main_.sceneController->toScene("MeganeChangeScene");
}

void TitleScene::onNo() {
    if (main_.soundMaster) main_.soundMaster->playSE("close");
    popupView->popView();
}

void TitleScene::_remove() {
    if (loop_) main_.mainStage().removeFrameHandler(loop_);
    // Zero marks the handler as gone, so the destructor does not remove it a second time.
    loop_ = 0;
    main_.myClickManager->removeEventListenerAll(this);
    if (main_.adManager) main_.adManager->_adStopAll();
    if (main_.soundMaster) {
        main_.soundMaster->stopBGM();
        main_.soundMaster->stopSE("title");
    }
}

// Unlike `_remove`, keeps the click listeners, because the scene is expected back through
// `_fukki`.
void TitleScene::_taiki() {
    if (loop_) main_.mainStage().removeFrameHandler(loop_);
    loop_ = 0;
    if (main_.adManager) main_.adManager->_adStopAll();
    if (main_.soundMaster) main_.soundMaster->stopBGM();
}

void TitleScene::_fukki() {
    // Needs `_taiki` first: a handler still registered would lose its id here and could no longer
    // be removed. `isStart` keeps its value, so an animation already started is not started again.
    loop_ = main_.mainStage().addFrameHandler([this] { play_loop(); });
    if (main_.soundMaster) main_.soundMaster->playBGM("room");
}

}  // namespace glintory::game
