// The level meter.
#include "game/room/level_mater.h"

#include "game/lib/pro.h"
#include "game/lib/sound_master.h"
#include "game/main.h"
#include "game/room/megane_pt_maters.h"
#include "game/room/room_rules.h"
#include "game/room/traning_scene.h"
#include "game/shared_object_manager.h"

namespace glintory::game {

namespace {

// Runs the level meter: texts, chapter counter and gauge are read from the save through `Main`,
// and an award is shown as a timed fill. `startMaterAnimation` stores the range and holds it, the
// caller sets `isAnimation`, and each `play_loop` call then draws one step. The last step ends in
// `finishMaterAnimation`, which redraws from the save and tells the room. The helper here gives a
// level's maximum experience, or 1 when `Main` or its `pro` is not there.
int maxExperience(int level) {
    Main* main = Main::getInstance();
    if (!main || !main->pro) return 1;
    return room_rules::levelMaximum(*main->pro, level);
}

}  // namespace

LevelMater::LevelMater(const rt::ClipArgs& args) : MovieClip(args) {
    charaNameList = childAs<rt::MovieClip>("charaNameList");
    storyNumber = childAs<rt::MovieClip>("storyNumber");
    kugiri = childAs<rt::MovieClip>("kugiri");
    nextStroyText = childAs<rt::TextField>("nextStroyText");
    exValueText = childAs<rt::TextField>("exValueText");
    mater = childAs<MeganePtMaters>("mater");
    if (kugiri) kugiri->gotoAndStop(1);
}

void LevelMater::_ini(TraningScene& room) {
    room_ = &room;
}

void LevelMater::play_loop() {
    if (!isAnimation) return;
    ++currentMaterAnimation;
    if (mater)
        mater->setMeganeMaterWithPar(double(currentMaterAnimation) / maxMaterAnimation,
                                     room_ && room_->isHuman);
    if (currentMaterAnimation >= maxMaterAnimation) finishMaterAnimation();
}

void LevelMater::startMaterAnimation(int start, int goal, int level) {
    // Negative values are raised to 0 first, since they would wrap to huge numbers as unsigned.
    startExValue = static_cast<unsigned>(std::max(start, 0));
    goalExValue = static_cast<unsigned>(std::max(goal, 0));
    startLevel = static_cast<unsigned>(std::max(level, 0));
    currentMaterAnimation = 0;
    isAnimation = false;
    if (mater) mater->startValue = startExValue, mater->goalValue = goalExValue;
}

void LevelMater::finishMaterAnimation() {
    // Cleared before the room is told, so a new fill started from `finishLevelMaterAnimation` is
    // not cancelled here.
    isAnimation = false;
    currentMaterAnimation = 0;
    setExMater(charaNo);
    setLevelInfo(charaNo);
    Main* main = Main::getInstance();
    if (main && main->soManager) {
        SharedObjectManager& so = *main->soManager;
        int exp = so.getMeganeExperience(charaNo);
        // The sound needs the saved experience to equal the maximum exactly, and stays silent in a
        // replay.
        if (exp == maxExperience(so.getMeganeLevel(charaNo)) && !so.getReplay() &&
            main->soundMaster)
            main->soundMaster->playSE("maxEx");
    }
    if (room_) room_->finishLevelMaterAnimation();
}

void LevelMater::setLevelInfo(int girl) {
    charaNo = girl;
    setLevelText(girl);
    setExMater(girl);
}

void LevelMater::setLevelText(int girl) {
    Main* main = Main::getInstance();
    if (!storyNumber || !main || !main->soManager) return;
    // The counter's frames run one behind the level: level 2 stops at frame 1, level 5 at frame 4.
    storyNumber->gotoAndStop(main->soManager->getMeganeLevel(girl) - 1);
}

void LevelMater::setExMater(int girl, bool redraw) {
    Main* main = Main::getInstance();
    if (!main || !main->soManager) return;
    SharedObjectManager& so = *main->soManager;
    bool human = room_ && room_->isHuman;
    auto texts = room_rules::meterTexts(so.getMeganeExperience(girl),
                                        maxExperience(so.getMeganeLevel(girl)), human);
    if (nextStroyText) nextStroyText->setText(texts.caption);
    if (exValueText) exValueText->setText(texts.value);
    // The texts follow `girl`, but the gauge reads the selected girl from the save, so the two
    // agree when `girl` is the selected one.
    if (redraw && mater) mater->setMeganeMater(human);
}

void LevelMater::startExMaxAnimation(int count) {
    // Only a count of exactly 2 plays the divider; a count of 4 lights the hearts alone.
    if (count == 2 && kugiri) kugiri->gotoAndPlay(1);
    if (mater) mater->lightHeartWithCount(count);
}

void LevelMater::stopExMaxAnimation() {
    if (kugiri) kugiri->gotoAndStop(1);
    if (mater) mater->stopHeartAnimetion();
}

}  // namespace glintory::game
