// Experience and level-ups: the one writer of experience, the hearts that fly to the meter, the
// half and full marks, the finish-chapter popup, and the level-up chapter with its return.
#include <cmath>

#include "game/common/my_util.h"
#include "game/lib/pro.h"
#include "game/lib/sound_master.h"
#include "game/main.h"
#include "game/popup_view.h"
#include "game/room/date_event_icon.h"
#include "game/room/level_mater.h"
#include "game/room/room_display.h"
#include "game/room/room_rules.h"
#include "game/room/talk_result_view.h"
#include "game/room/traning_scene.h"
#include "game/shared_object_manager.h"
#include "game/system/ad.h"
#include "game/system/scene_controller.h"
#include "game/talking_status.h"
#include "runtime/log.h"

namespace glintory::game {

// Plans the award, saves the result, and only then lets anything move. In a wipe the hearts fly at
// once. Otherwise they wait for `startLevelmaterAnimation`, which takes the amount from `upValue`.
void TraningScene::setEXMater(int start, double award, bool blockTouches) {
    noTouchView->setVisible(blockTouches);
    room_rules::AwardPlan plan = room_rules::planAward(start, award, maxExperience(), isHuman);
    // Only ever raised here. It stays up through the dream and is lowered when the dream's last
    // text ends, in `setNextMoya`.
    if (plan.harf) isHarfEX = true;
    if (plan.atMark) noTouchView->setVisible(true);
    levelMater->startMaterAnimation(start, plan.goal, level());
    raiseToTop(noTouchView);
    // Saved before anything shows it: the flag first, then the experience, in one flush.
    SharedObjectManager& so = *main_.soManager;
    // The flag stays up until `finishLevelMaterAnimation` lowers it, so it spans the whole time in
    // which the saved experience is ahead of what the meter shows.
    so.setLevelUpIntercept(true);
    so.setMeganeExperience(charaNo, plan.goal);
    // The planned award, not the `award` passed in: this is what the hearts and the result popup
    // go by.
    upValue = plan.award;
    // The blocker now lies over the cloth: the wipe ends as if the finger had left.
    if (plan.atMark) finishWipeMode();
    if (isUpExInWipe)
        startHeartMoving(upValue);
    else
        noTouchView->setVisible(false);
}

void TraningScene::startHeartMoving(int count) {
    // The number of hearts follows from the amount, and the loop below also stops at the clips
    // that exist.
    count = room_rules::heartCount(count);
    moveHearts.clear();
    for (int i = 0; i < count && i < static_cast<int>(hearts.size()); ++i) {
        const auto& h = hearts[i];
        addChild(h);
        // A random frame from 1 to 48 keeps the hearts from moving in step. They stay hidden until
        // `updateHeartMoving` finds them on their way.
        h->gotoAndPlay(MyUtil::xGetRandom(*main_.backends().random, 1, 48));
        h->setVisible(false);
        moveHearts.push_back(h);
    }
    moveCount = 0;
    isMoveHeart = true;
    // With no heart to fly, the meter is released at once instead of after an empty flight.
    if (moveHearts.empty()) landHearts();
}

// Ends the flight and sets the meter's `isAnimation`, so the meter starts after the hearts have
// gone.
void TraningScene::landHearts() {
    moveCount = 0;
    isMoveHeart = false;
    for (const auto& h : moveHearts)
        removeChild(h.get());
    moveHearts.clear();
    levelMater->isAnimation = true;
}

void TraningScene::updateHeartMoving() {
    if (!isMoveHeart) return;
    // The call that brings `moveCount` up to `moveHeartCount` moves nothing more: it lands the
    // hearts.
    if (++moveCount < moveHeartCount) {
        // Both ends are read again on each call, so the path follows her and the meter if they
        // move.
        rt::Point from{charaAnime->x(), charaAnime->y()};
        rt::Point to{levelMaterAnime->x() + 100, levelMaterAnime->y() + 25};
        for (std::size_t i = 0; i < moveHearts.size(); ++i) {
            // Progress depends on the heart's index as well as the count. A heart at 0 or below,
            // or at 1 or above, is hidden.
            double p = room_rules::heartProgress(moveCount, static_cast<int>(i));
            rt::MovieClip& h = *moveHearts[i];
            h.setVisible(p > 0 && p < 1);
            if (!h.visible()) continue;
            h.setPosition(from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p);
            // Shrinks on the way from nearly 1.2 to just over 0.2. Halfway, at p = 0.5, the heart
            // is midway between her and the meter with scale 0.7.
            h.setScale(1.2 - p);
        }
        return;
    }
    landHearts();
}

void TraningScene::startLevelmaterAnimation() {
    noTouchView->setVisible(true);
    raiseToTop(noTouchView);
    levelMater->setLevelText(charaNo);
    playSE("exUp");
    if (main_.soundMaster) main_.soundMaster->playBGM("room");
    // The result view and the hearts take the amount before it is set to 0 below. Clearing it
    // earlier would show nothing gained.
    talkResultView->processValue = upValue;
    startHeartMoving(upValue);
    upValue = 0;
    // In a wipe the header and footer stay as they are.
    if (isUpExInWipe) return;
    headerAnimation->gotoAndPlay("panHeader");
    setVisibleForFooterButton(false);
}

// The meter has stopped: the saved flag is lowered, the room's state goes back to normal, and
// `finishEXEffect` decides what the new experience leads to.
void TraningScene::finishLevelMaterAnimation() {
    main_.soManager->setLevelUpIntercept(false);
    noTouchView->setVisible(false);
    talkingStatus = TalkingStatus::NORMAL;
    presentAria->setVisible(true);
    // Reads `isUpExInWipe`, as `finishEXEffect` does, so the flag may be lowered only after both.
    if ((isShowDateEvent || isShowPresentEvent) && !isUpExInWipe) {
        dateEventIcon->setVisible(true);
        dateEventIcon->gotoAndPlay(2);
    }
    // Raised when a date or present was paid for. The pause between wishes starts now, replacing
    // the open-ended one set when the talk began.
    if (isResetEventCount) {
        isResetEventCount = false;
        main_.soManager->setEventRemoveCount(nowSeconds());
    }
    finishEXEffect();
    isUpExInWipe = false;
    if (isSettingTalkInterval) startTalkInterval();
}

void TraningScene::finishEXEffect() {
    // Touches are freed first. The two branches for a mark put the blocker back.
    noTouchView->setVisible(false);
    SharedObjectManager& so = *main_.soManager;
    auto comeBack = [this] {
        headerAnimation->gotoAndPlay(2);
        setVisibleForFooterButton(true);
        startWideAd();
    };
    // In replay no mark is looked at, and the room simply returns.
    if (so.getReplay()) {
        if (!isUpExInWipe) comeBack();
        return;
    }
    int l = level();
    // The full mark is tested before the half mark, so it wins if both hold. In either case the
    // header and footer stay away until the chapter or the dream has ended.
    if (so.getMeganeExperience(charaNo) >= maxExperience()) {
        isLevelUpStart = true;
        isHeartLighting = true;
        noTouchView->setVisible(true);
        raiseToTop(noTouchView);
        levelMater->startExMaxAnimation(4);
        setVisibleForIcons(false);
        so.setInterceptLevelUpTalk(charaNo, l);
        if (l == Pro::MAX_LEVEL_COUNT) so.setReplay(true);
        // The human form's stories are stored after seven others: level 3 is story 3 in the
        // glasses form and story 10 in the human form.
        so.setGotStory(charaNo, isHuman ? l + 7 : l, true);
    } else if (isHarfEX) {
        isHeartLighting = true;
        noTouchView->setVisible(true);
        raiseToTop(noTouchView);
        levelMater->startExMaxAnimation(2);
        playSE("maxEx");
        setVisibleForIcons(false);
    } else if (isUpExInWipe) {
        isUpExInWipe = false;
    } else {
        comeBack();
    }
}

void TraningScene::updateHeartLightCount() {
    // Nothing happens for the first `maxHeartLightCount` calls. The next one leads on and resets
    // the count.
    if (++heartLightCount <= maxHeartLightCount) return;
    if (main_.ad_rectan_450) main_.ad_rectan_450->_reload_sec_over();
    if (isLevelUpStart) {
        // With ads the popup comes first, and its `onNextChapter` starts the fade. Without ads the
        // fade starts here. Both ways meet in `middleFade`, which calls `startLevelUpTalk`.
        if (adsLive()) {
            startShowingFinishChapterPop();
        } else {
            fadeInOutView->setVisible(true);
            fadeInOutView->gotoAndPlay(2);
            raiseToTop(fadeInOutView);
        }
    } else if (isHarfEX) {
        openDream();
    }
    noTouchView->setVisible(false);
    isHeartLighting = false;
    heartLightCount = 0;
}

void TraningScene::startShowingFinishChapterPop() {
    popupView->pushNewView(finishChapterPop);
    stopWideAd();
    // The level has not been raised yet, so this shows the chapter just finished.
    if (auto* number = finishChapterPop->childAs<rt::MovieClip>("panel.chapterNumber"))
        number->gotoAndStop(level());
}

void TraningScene::showFinishChapterPop() {
    if (main_.ad_rectan_450)
        if (auto* area = finishChapterPop->childByPath("panel.ad"))
            main_.ad_rectan_450->_start(area);
}

void TraningScene::onNextChapter() {
    popupView->popView();
    if (main_.ad_rectan_450) main_.ad_rectan_450->_stop();
    fadeInOutView->setVisible(true);
    fadeInOutView->gotoAndPlay(2);
    raiseToTop(fadeInOutView);
    playSE("close");
}

void TraningScene::startLevelUpTalk() {
    // Read before `upMeganeLevel`, since the story belongs to the level just filled: a girl
    // completing level 3 gets story 3.
    int l = level();
    talkRandom.clear();
    isLevelUp = true;
    SharedObjectManager& so = *main_.soManager;
    so.setInterceptLevelUpTalk(charaNo, l);
    so.upMeganeLevel(charaNo);
    // Experience counts within a level, so it starts again from 0 once the level is raised.
    so.setMeganeExperience(charaNo, 0);
    so.setNewStory(true);
    selectExValue.clear();
    talkingStatus = TalkingStatus::LEVEL_UP;
    Pro& pro = *main_.pro;
    pro.selectLogCharaNo = charaNo;
    // The plain level, without the offset used in `setGotStory`: the form travels separately in
    // `selectHuman`.
    pro.selectLogStoryNo = l;
    pro.selectHuman = isHuman;
    pro.isLogMode = false;
    main_.sceneController->addScene("LogTalkScene", false);
    levelMater->stopExMaxAnimation();
    popupView->removeAllView();
    if (main_.soundMaster) main_.soundMaster->stopBGM();
}

// The return from the chapter: the meter and talk list are set to the raised level before the
// header and footer come back.
void TraningScene::finishLevelUpStory() {
    showReviewPopIfDue();
    finishTalkText();
    levelMater->setLevelInfo(charaNo);
    setTalkCollectionText();
    openBackStoryPop();
    headerAnimation->gotoAndPlay(2);
    setVisibleForFooterButton(true);
    setVisibleForIcons(true);
    // Until `isLevelUp` is lowered, `middleFade` ignores dates.
    isLevelUp = isLevelUpEnd = isLevelUpStart = false;
    randomDateNumber.clear();
    randomPresentNumber.clear();
}

}  // namespace glintory::game
