// Wiping the girl's lenses (in the human form: touching her): the cloth under the finger, the
// count of rubbing frames, the point it earns, her reactions and the two balloons.
#include "game/lib/pro.h"
#include "game/main.h"
#include "game/room/date_event_icon.h"
#include "game/room/level_mater.h"
#include "game/room/room_display.h"
#include "game/room/room_rules.h"
#include "game/room/traning_scene.h"
#include "game/shared_object_manager.h"
#include "game/system/my_event.h"

namespace glintory::game {

namespace {

/// The hit point lies this far below the finger, where the cloth rubs.
constexpr double kRubBelowFinger = 30;
// Compared with `wipeCount` after its increment, so the first rubbing sound falls on the second
// counted frame of a round.
constexpr unsigned kFirstWipeSound = 2;

// A balloon that has no such text field is left as it is.
void setBalloonText(rt::MovieClip* balloon, const std::string& text) {
    if (auto* field = balloon->childAs<rt::TextField>("imagePop.fukidashiText"))
        field->setText(text);
}

}  // namespace

// Both the press and each drag over the wiping area come through here, so the cloth follows one
// rule: stage point to room coordinates, then the form's own offset.
void TraningScene::placeCloth(rt::Point stagePoint) {
    rt::Point p = room_rules::clothPosition(globalToLocal(stagePoint), isHuman);
    meganeCleaner->setPosition(p.x, p.y);
}

// Tests the point where the cloth rubs, not the finger. `charaAnime` counts as centred on its x
// but starting at its y. With x 300, width 200, y 400 and height 300, the rubbing point must lie
// strictly within 200..400 across and 400..650 down, so the finger itself within 370..620 down.
bool TraningScene::cursorOverGirl(rt::Point stagePoint) const {
    rt::Point p = globalToLocal(stagePoint);
    p.y += kRubBelowFinger;
    double x = charaAnime->x(), y = charaAnime->y();
    double w = charaAnime->width(), h = charaAnime->height();
    return p.x > x - w / 2 && p.x < x + w / 2 && p.y > y && p.y < y + h / 2 + 100;
}

// Starts a wipe, or ends one that is still running when pressed again. Nothing is counted yet:
// `isWipeInAria` is set by the first move over the girl. What is switched off here (footer,
// present area, wish balloon) is given back by `finishWipeMode`, so the two must stay matched.
void TraningScene::onCleanerAria(MyEvent& e) {
    meganeCleaner->setAlpha(1);
    placeCloth(e.stagePoint);
    if (isWipeMode) {
        finishWipeMode();
        playSE("cancel");
        return;
    }
    isWipeMode = true;
    setEnableForFooterButton(false);
    meganeCleaner->setVisible(true);
    setVisibleForCleanerAria(true);
    wipeAlert->setVisible(false);
    thunksPop->setVisible(false);
    thunksPop->gotoAndStop(2);
    isThunkPop = false;
    dateEventIcon->setVisible(false);
    setTouchable(presentAria, false);
}

// Leaving the girl pauses the count without clearing it, so rubbing resumes where it stopped.
// `isFirstJump` survives too, and on her return she flutters instead of jumping again.
void TraningScene::moveCleanerAria(MyEvent& e) {
    if (!isWipeMode) return;
    placeCloth(e.stagePoint);
    if (!cursorOverGirl(e.stagePoint)) {
        isWipeInAria = false;
        changeCharaMotionInTalk("NORMAL");
        return;
    }
    isWipeInAria = true;
    reactToRubbing();
}

// Runs on moves and on counted frames alike, so its guards matter: without them the sparkle and
// the motion would restart at each call and not play through.
void TraningScene::reactToRubbing() {
    if (!kirakira->isPlaying()) kirakira->gotoAndPlay(2);
    kirakira->setVisible(true);
    if (!isFirstJump) {
        isFirstJump = true;
        changeCharaMotionInTalk("JUMP", true);
    } else if (!isCharaMotion) {
        changeCharaMotionInTalk("PATAPATA");
    }
}

void TraningScene::upCleanerAria(MyEvent&) {
    meganeCleaner->setAlpha(0.5);
    finishWipeMode();
}

void TraningScene::outCleanerAria(MyEvent&) {
    finishWipeMode();
}

// Press, release and leaving the area can each end the same wipe; the guard lets the first one do
// the work. An unfinished count is dropped, so a new wipe starts from zero.
void TraningScene::finishWipeMode() {
    if (!isWipeMode) return;
    isWipeMode = false;
    isWipeInAria = false;
    setEnableForFooterButton(true);
    meganeCleaner->setVisible(false);
    wipeCount = 0;
    isFirstJump = false;
    changeCharaMotionInTalk("NORMAL");
    setTouchable(presentAria, true);
    // The wish may have expired while its balloon was hidden, so the flags decide whether it comes
    // back.
    if (isShowDateEvent || isShowPresentEvent) {
        dateEventIcon->setVisible(true);
        dateEventIcon->gotoAndPlay(2);
    }
}

// Called once a frame by `play_loop`, so a finger resting on the girl counts as much as a moving
// one. Were `MAX_WIPE_COUNT` 60, the second sound would come at 56 and the point on the 61st
// frame; the count then restarts without the finger being lifted.
void TraningScene::updateWipeCount() {
    if (!isWipeMode || !isWipeInAria || isMoveHeart) return;
    ++wipeCount;
    if (wipeCount > MAX_WIPE_COUNT) {
        wipeCount = 0;
        isUpExInWipe = true;
        playSE("exUp");
        setEXMater(main_.soManager->getMeganeExperience(charaNo), 1, false);
        kirakira->gotoAndPlay(2);
        kirakira->setVisible(true);
        if (!heart->isPlaying()) heart->gotoAndPlay(2);
        levelMater->setExMater(charaNo, false);
        setWipeAlert();
        isThunkPop = true;
        thunksPop->setVisible(true);
        thunksPop->gotoAndPlay(2);
        return;
    }
    reactToRubbing();
    if (wipeCount == kFirstWipeSound || wipeCount == MAX_WIPE_COUNT - 4)
        playSE(isHuman ? "wipe2" : "wipe1");
}

// Lets the thanks balloon stand before its timeline runs on. With `MaxThunkTimer` at 90, the 91st
// call releases it and rearms the timer.
void TraningScene::updateThunkPopCount() {
    if (!isThunkPop) return;
    if (++thunkTimerCount <= MaxThunkTimer) return;
    thunkTimerCount = 0;
    isThunkPop = false;
    thunksPop->play();
}

// One table holds three runs of lines, told apart by offset: for girl 2 the request is entry 2, or
// 10 in the human form, and the thanks is entry 6. It is called again after a point is earned, so
// the lines follow a change in `silentGirl`.
void TraningScene::setWipeAlert() {
    const auto& texts = main_.pro->girlsFukidashiText;
    bool silent = silentGirl();
    setBalloonText(wipeAlert, silent ? "……" : texts[isHuman ? charaNo + 8 : charaNo]);
    setBalloonText(thunksPop, silent ? "……" : texts[charaNo + 4]);
}

}  // namespace glintory::game
