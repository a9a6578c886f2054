// The room's layout at work: the footer, the icons, the background, the talk character swap and
// the two fades.
#include <string>

#include "game/lib/pro.h"
#include "game/lib/script_arguments.h"
#include "game/lib/sound_master.h"
#include "game/main.h"
#include "game/popup_view.h"
#include "game/room/date_event_icon.h"
#include "game/room/level_mater.h"
#include "game/room/room_display.h"
#include "game/room/talk_result_view.h"
#include "game/room/traning_scene.h"
#include "game/system/ad.h"
#include "game/system/ad_manager.h"
#include "game/system/my_click_manager.h"
#include "game/system/scene_controller.h"
#include "runtime/log.h"

namespace glintory::game {

namespace {

// Frames of the footer clips: they come in from 2 and rest at 13, and the way out begins behind
// the resting frame.
constexpr int kFooterEntrance = 2;
constexpr int kFooterExit = 13;
// The frame at which the black fade can be held to keep the screen dark.
constexpr int kBlackFadeDark = 13;

}  // namespace

// Showing restarts the entrance from frame 2, even for a clip already at rest. Hiding depends on
// the frame: at 13 the clip plays on, at 7 it jumps to 14 and leaves, and at 1 or 20 it is left
// alone.
void TraningScene::setVisibleForFooterButton(bool show) {
    for (rt::MovieClip* clip :
         {talkButton, presentButton, jobButton, footerBackAnime, talkIntervalTimeAnime}) {
        int frame = clip->currentFrame();
        if (show)
            clip->gotoAndPlay(kFooterEntrance);
        else if (frame == kFooterExit)
            clip->play();  // the exit runs on from the resting frame
        else if (frame > 1 && frame < kFooterExit)
            clip->gotoAndPlay(kFooterExit + 1);  // coming in: it leaves from where it rests
        // Not in yet, leaving or gone: it stays so (a jump to the resting frame, which stops
        // the clip, would bring it back).
    }
    // The wipe alert gives way to an open bubble: while `isThunkPop` is set it is not brought back
    // with the footer.
    if (show && !isThunkPop) {
        wipeAlert->setVisible(true);
        wipeAlert->gotoAndPlay(2);
    } else if (!show && wipeAlert->visible()) {
        wipeAlert->gotoAndPlay("wipeAlertClose");
    }
}

void TraningScene::setVisibleForFooterButtonNoMove(bool show) {
    // Works one way only: a call with true changes nothing. Hiding parks the clips on frame 2
    // without playing the exit, for use under a fade.
    if (show) return;
    for (rt::MovieClip* clip :
         {talkButton, presentButton, jobButton, footerBackAnime, talkIntervalTimeAnime})
        clip->gotoAndStop(2);
    wipeAlert->setVisible(false);
}

void TraningScene::setEnableForFooterButton(bool enabled) {
    // The resting brightness, so that a press on the job button does not undo the dimming.
    for (rt::MovieClip* clip : {talkButton, presentButton, jobButton})
        main_.myClickManager->setDefaultMeido(clip, enabled ? 0 : -0.6);
    // The job button is dimmed with the others but goes on taking touches.
    setTouchable(talkButton, enabled);
    setTouchable(presentButton, enabled);
}

void TraningScene::setVisibleForIcons(bool show) {
    // Showing brings back the presents and nothing else. The balloon, bubble and alert return by
    // their own paths.
    if (show) {
        presentAria->setVisible(true);
        return;
    }
    // With the wish flags down, `finishLevelMaterAnimation` does not bring the balloon back.
    isShowDateEvent = isShowPresentEvent = false;
    isThunkPop = false;
    thunkTimerCount = 0;
    thunksPop->setVisible(false);
    dateEventIcon->setVisible(false);
    wipeAlert->setVisible(false);
    stopWideAd();
}

void TraningScene::setMouseEnableForTalkPop(bool enabled) {
    setTouchable(talkPop, enabled);
    setTouchable(tweetButton2, enabled);
}

void TraningScene::onTalkPopOpened() {
    // While a choice is open the talk box and its button take no touches, so a tap belongs to the
    // choice.
    if (selectPop->visible()) setMouseEnableForTalkPop(false);
}

void TraningScene::setVisibleForCleanerAria(bool show) {
    cleanerAria->setVisible(show);
}

void TraningScene::setBackgroundImage(const std::string& name) {
    // Black is no picture: the fade view is held at its dark frame over the room, and the talk
    // box, choice, meter and header are raised above it to stay readable.
    if (name == script_arg::BLACK) {
        fadeInOutView->setVisible(true);
        fadeInOutView->gotoAndStop(kBlackFadeDark);
        raiseToTop(fadeInOutView);
        for (rt::DisplayObject* o :
             {static_cast<rt::DisplayObject*>(talkPop), static_cast<rt::DisplayObject*>(selectPop),
              static_cast<rt::DisplayObject*>(levelMaterAnime),
              static_cast<rt::DisplayObject*>(headerAnimation)})
            raiseToTop(o);
        return;
    }
    if (name == script_arg::REMOVE_BLACK) {
        fadeInOutView->setVisible(false);
        fadeInOutView->gotoAndStop(1);
        raiseToTop(fadeInOutView);
        return;
    }
    // The white fade's word can arrive in place of a picture name, and then means the room's usual
    // background.
    std::string asset = name == script_arg::WHITE_FADE ? DEFAULT_BACKGROUND : name;
    auto picture = main_.library().create(asset);
    if (!picture) {
        rt::logWarning("TraningScene: no background \"" + asset + "\"; the room keeps its own");
        return;
    }
    replaceContents(background, picture);
    // The bag is part of the usual room in the glasses form, and would be out of place before
    // another picture.
    bag->setVisible(asset == DEFAULT_BACKGROUND && !isHuman);
}

void TraningScene::changeBackgroundInTalk(const std::string& name) {
    rt::MovieClip* fade = name == script_arg::WHITE_FADE ? whiteFadeInOutView : fadeInOutView;
    fade->setVisible(true);
    fade->gotoAndPlay(2);
    // Under a white fade the picture changes at once, and `finishWhiteFade` goes on with the talk.
    // The test is on visibility, so a black change asked for while the white view is showing takes
    // this way too.
    if (whiteFadeInOutView->visible()) {
        setBackgroundImage(name);
        return;
    }
    raiseToTop(fadeInOutView);
    // Under a black fade the picture waits here until `middleFade`, when the screen is dark.
    nextBackground = name;
    isChangingBackground = true;
}

void TraningScene::changeTalkCharacter(const std::string& assetName) {
    // Her own figure is hidden first, and stays hidden even if the guest's asset is not found.
    chara->setVisible(false);
    if (auto figure = main_.library().create(assetName)) {
        figure->setScale(0.6);
        setTouchable(figure.get(), false);
        charaAnime->addChild(figure);
    } else {
        rt::logWarning("TraningScene: no talk character \"" + assetName + "\"");
    }
    setBackgroundImage("WhiteBG");
    // Still needed after `setBackgroundImage`, which returns before it reaches the bag when the
    // picture is missing.
    bag->setVisible(false);
}

void TraningScene::changeTalkAriaMotion(const std::string& label) {
    // An unknown label is logged and the talk box goes on as it was.
    if (talkPop->symbol() && talkPop->symbol()->labels.count(label))
        talkPop->gotoAndPlay(label);
    else
        rt::logWarning("TraningScene: the talk box has no motion \"" + label + "\"");
}

void TraningScene::setCharaImage() {
    if (levelMater->charaNameList) levelMater->charaNameList->gotoAndStop(charaNo);
}

void TraningScene::middleFade() {
    // A background change in a talk comes first, then a level-up, then the start or end of a date.
    if (isChangingBackground) {
        setBackgroundImage(nextBackground);
        // Lowered before `setNextTalkText`, because the next row may ask for another background
        // and raise it again.
        isChangingBackground = false;
        setNextTalkText();
    } else if (isLevelUpStart) {
        startLevelUpTalk();
        isLevelUpStart = false;
    } else if (!isLevelUp) {
        if (isStartDate)
            beginDateInRoom();
        else if (isFinishDate)
            endDateInRoom();
    }
}

void TraningScene::finishFadeOutAnimation() {
    // A further background change is still waiting for its own dark moment, so this fade's end
    // closes nothing.
    if (isChangingBackground) return;
    if (isFinishDate) {
        isFinishDate = false;
        popupView->pushNewView(talkResultPop);
        // The bonus is handed to the result view and then cleared, so that it does not count for
        // the next date.
        talkResultView->showTalkResultView(upValue, bonusStatus);
        bonusStatus = 0;
    } else if (isStartDate) {
        isStartDate = false;
        dateNameAnime->setVisible(true);
        dateNameAnime->gotoAndPlay(2);
    }
}

void TraningScene::whiteMiddleFade() {
    // The dream uses the same white view, so it is asked first. Outside it, `talkID` decides
    // between a new figure and a new picture.
    if (inDream()) {
        dreamMiddleFade();
        return;
    }
    if (talkID == 7) {
        changeTalkCharacter(nextCharaName);
    } else if (talkID == 8) {
        setBackgroundImage(nextBackground);
        bag->setVisible(false);
        charaAnime->setVisible(false);
    }
}

void TraningScene::finishWhiteFade() {
    // Hidden before anything else runs: both `dreamFinishFade` and the next row of a talk can
    // start a new white fade, which hiding afterwards would cover up.
    whiteFadeInOutView->setVisible(false);
    if (inDream()) {
        dreamFinishFade();
        return;
    }
    setNextTalkText();
}

}  // namespace glintory::game
