// The girl in her room: her poses, the idle motion every ten seconds, and her walks about the
// room in the human form with the wish balloon beside her.
#include <algorithm>
#include <cmath>

#include "game/chara_motion_status.h"
#include "game/lib/pro.h"
#include "game/lib/script_arguments.h"
#include "game/main.h"
#include "game/room/date_event_icon.h"
#include "game/room/room_rules.h"
#include "game/room/traning_scene.h"

namespace glintory::game {

namespace {

// A walk is cut into 24 * 5 = 120 equal steps, one for each call of `updateWalk`.
constexpr double kWalkFrames = 24 * 5;
// How near the goal, in stage units on one axis, counts as there.
constexpr double kArrived = 15;

}  // namespace

// `isCharaMotion` takes `oneShot` before the motion is looked at, so even a visibility word or an
// unknown pose changes it. The two visibility words act on the holder `charaAnime` and leave the
// pose alone.
void TraningScene::changeCharaMotionInTalk(const std::string& motion, bool oneShot) {
    isCharaMotion = oneShot;
    chara->setVisible(true);
    if (motion == script_arg::VISIBLE || motion == script_arg::INVISIBLE) {
        charaAnime->setVisible(motion == script_arg::VISIBLE);
        return;
    }
    int frame = CharaMotionStatus::frameOf(motion);
    if (frame == 0) return;  // an unknown pose leaves the one shown
    chara->gotoAndStop(frame);
    currentMotion = motion;
    // This pose has an inner clip of its own, which is started again from frame 1 whenever the
    // pose is chosen.
    if (motion == "PATA1")
        if (auto* inner = chara->childAs<rt::MovieClip>("charaMotion")) inner->gotoAndPlay(1);
}

void TraningScene::finishCharaMotion() {
    isCharaMotion = false;
    changeCharaMotionInTalk("NORMAL");
}

// The two forms share `motionCount` but not the motion: one plays PATA1 in place, the human form
// walks.
void TraningScene::updateCharaMotion() {
    ++motionCount;
    bool quiet = !isCharaMotion && !isWipeMode && !talkPop->visible();
    if (!isHuman) {
        // The count has already gone up, so it runs on during these states and the motion may be
        // due on the first call after them.
        if (isThunkPop || isLevelUpStart || isHarfEX) {
            wipeAlert->setVisible(false);
            return;
        }
        if (motionCount <= motionPlayCount) return;
        // Reset before the quiet test: a motion that falls due during a talk or a wipe is dropped,
        // and a full wait follows.
        motionCount = 0;
        if (!quiet) return;
        wipeAlert->setVisible(true);
        wipeAlert->gotoAndPlay(2);
        changeCharaMotionInTalk("PATA1", true);
        return;
    }
    if (isLevelUpStart || isHarfEX) return;
    if (motionCount > motionPlayCount) {
        motionCount = 0;
        if (quiet) walkToNextGoal();
    }
    if (currentMotion == "WALK") {
        // Takes back the increment made above. The count stands still during the walk, and the
        // wait for the next one begins on arrival.
        --motionCount;
        updateWalk();
    }
}

void TraningScene::walkToNextGoal() {
    changeCharaMotionInTalk("WALK", true);
    if (goalList.empty()) {
        // A round is the three goals other than the last one, shuffled, so she is never sent to
        // the goal she has just reached. After goal 2 the list holds 1, 3 and 4 in some order.
        std::vector<int> others;
        for (int g = 1; g <= 4; ++g)
            if (g != nextGoalNumber) others.push_back(g);
        for (int i : main_.pro->getRandomArray(static_cast<int>(others.size())))
            goalList.push_back(others[i]);
    }
    nextGoalNumber = goalList.front();
    goalList.erase(goalList.begin());
    const rt::DisplayObject& goal = *goals[nextGoalNumber - 1];
    // The step is fixed at the start: a goal 240 to the right gives 2 per call, one 60 to the left
    // gives -0.5.
    walkStepX = (goal.x() - charaAnime->x()) / kWalkFrames;
    walkStepY = (goal.y() - charaAnime->y()) / kWalkFrames;
    chara->setScaleX(walkStepX > 0 ? -1 : 1);
    wipeAlert->setVisible(!isThunkPop);
    if (!isThunkPop) wipeAlert->gotoAndPlay(2);
}

// Each axis stops by itself within `kArrived`, and the walk ends when both are there. The balloon
// is placed after the move, on the arriving call too, so it keeps to her side.
void TraningScene::updateWalk() {
    const rt::DisplayObject& goal = *goals[nextGoalNumber - 1];
    bool closeX = std::abs(goal.x() - charaAnime->x()) <= kArrived;
    bool closeY = std::abs(goal.y() - charaAnime->y()) <= kArrived;
    if (closeX && closeY) {
        finishCharaMotion();
    } else {
        if (!closeX) charaAnime->setX(charaAnime->x() + walkStepX);
        if (!closeY) charaAnime->setY(charaAnime->y() + walkStepY);
    }
    rt::Point balloon = room_rules::wishBalloonPosition({charaAnime->x(), charaAnime->y()});
    dateEventIcon->setPosition(balloon.x, balloon.y);
}

}  // namespace glintory::game
