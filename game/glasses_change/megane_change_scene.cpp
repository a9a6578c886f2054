// The glasses change scene.
#include "game/glasses_change/megane_change_scene.h"

#include <string>

#include "game/common/display_parts.h"
#include "game/lib/pro.h"
#include "game/lib/sound_master.h"
#include "game/main.h"
#include "game/opening/megane_profile_view.h"
#include "game/popup_view.h"
#include "game/shared_object_manager.h"
#include "game/system/ad.h"
#include "game/system/ad_manager.h"
#include "game/system/my_click_manager.h"
#include "game/system/scene_controller.h"
#include "runtime/text_field.h"

namespace glintory::game {

namespace {

// Runs the screen where a girl is picked to start over with, in glasses or human form. A tap on a
// card records the girl and form and opens the shared profile popup; the popup's decide callback
// then resets her progress, marks the first chapter as obtained and asks for the talk scene. The
// popup queue and the `deciding_` flag together gate the taps, so one profile is open at a time
// and a decision runs once. Construction finds the children, `_start` attaches listeners and
// `_remove` detaches them.
constexpr int kHumanOffset = Pro::MAX_LEVEL_COUNT;  ///< story k of the human track is k + 7
constexpr int kLockedFrame = 1;
// Frames of the human-form card, chosen in `_start` by whether the glasses route is cleared.
constexpr int kUnlockedFrame = 2;

}  // namespace

// Looks up the children by instance name and sets the icons. The arrays are indexed by girl number
// from 1, so slot 0 stays null. `clearIcon` holds two runs: girl 3 has her glasses icon at 3 and
// her human icon at 3 + 4 = 7.
MeganeChangeScene::MeganeChangeScene(const rt::ClipArgs& args)
    : MovieClip(args), main_(*Main::getInstance()) {
    for (int n = 1; n <= Pro::MAX_CHARACTER; ++n) {
        std::string k = std::to_string(n);
        charaButton[n] = need<rt::MovieClip>(*this, "chara1_" + k);
        charaButton2[n] = need<rt::MovieClip>(*this, "chara2_" + k);
        clearIcon[n] = need<rt::MovieClip>(*this, "clearIcon" + k);
        clearIcon[n + 4] = need<rt::MovieClip>(*this, "clearIcon" + std::to_string(n + 4));
        newIcon[n] = need<rt::MovieClip>(*this, "newIcon" + k);
    }
    backButton = need<rt::MovieClip>(*this, "backButton");
    meganeProfilePop = need<rt::MovieClip>(*this, "meganeProfilePop");
    meganeProfileView = need<MeganeProfileView>(*this, "meganeProfilePop.meganeProfileView");
    popupView = need<PopupView>(*this, "popupView");
    popupView->_init(this, *main_.myClickManager);
    meganeProfilePop->gotoAndStop(1);
    meganeProfilePop->setVisible(false);
    // The profile view reports back through these two callbacks, decide first and close second;
    // swapping them would make closing reset her progress.
    meganeProfileView->connect({[this] { onDesideMeganeButton(); }, [this] { onCloseButton(); }});
    // Icons lie among the cards, so their touch is turned off; all start hidden, and the next loop
    // reveals those of cleared routes.
    for (int i = 1; i <= 2 * Pro::MAX_CHARACTER; ++i) {
        setTouchable(clearIcon[i], false);
        clearIcon[i]->setVisible(false);
    }
    for (int n = 1; n <= Pro::MAX_CHARACTER; ++n) {
        setTouchable(newIcon[n], false);
        newIcon[n]->setVisible(false);
        clearIcon[n]->setVisible(clearedGlasses(n));
        clearIcon[n + 4]->setVisible(clearedHuman(n));
    }
}

// Covers destruction without a prior `_remove`; after `_remove` the id is 0 and nothing is taken
// off twice.
MeganeChangeScene::~MeganeChangeScene() {
    if (loop_) main_.mainStage().removeFrameHandler(loop_);
}

bool MeganeChangeScene::clearedGlasses(int charaNo) const {
    return main_.soManager->getGotStory(charaNo, Pro::MAX_LEVEL_COUNT);
}

// The last human story is 7 + 7 = 14 in the shared story numbering.
bool MeganeChangeScene::clearedHuman(int charaNo) const {
    return main_.soManager->getGotStory(charaNo, Pro::MAX_LEVEL_COUNT + kHumanOffset);
}

void MeganeChangeScene::_start() {
    if (main_.ad_fotter) main_.ad_fotter->_start();
    // The handler does nothing per frame; its id is kept so that it can be taken off the stage
    // again.
    loop_ = main_.mainStage().addFrameHandler([] {});
    MyClickManager& click = *main_.myClickManager;
    click.addEventListener(backButton, [this](MyEvent&) { onBackButton(); });
    const Pro& pro = *main_.pro;
    for (int n = 1; n <= Pro::MAX_CHARACTER; ++n) {
        // A card takes its touches as a whole.
        charaButton[n]->setMouseChildren(false);
        charaButton2[n]->setMouseChildren(false);
        click.addEventListener(charaButton[n], [this, n](MyEvent&) { onCharaButton(n); });
        // The key carries the girl's number, the same value the lambda has captured.
        click.setKey(charaButton[n], n);
        click.addEventListener(charaButton2[n], [this, n](MyEvent&) { onCharaButton2(n); });
        click.setKey(charaButton2[n], n);
        // A locked card still has its listener: the tap reaches `onCharaButton2`, which answers
        // with the refusal sound.
        charaButton2[n]->gotoAndStop(clearedGlasses(n) ? kUnlockedFrame : kLockedFrame);
        // The name field is optional, unlike the children fetched in the constructor; a card
        // without one is skipped.
        if (auto* name = childAs<rt::TextField>("name" + std::to_string(n) + ".nameText"))
            name->setText(pro.charaNames[n]);
    }
}

void MeganeChangeScene::_remove() {
    if (main_.adManager) main_.adManager->_adStopAll();
    if (loop_) main_.mainStage().removeFrameHandler(loop_);
    loop_ = 0;
    main_.myClickManager->removeEventListenerAll(this);
}

void MeganeChangeScene::playSE(const char* name) {
    if (main_.soundMaster) main_.soundMaster->playSE(name);
}

// Ignored while a popup is queued or a decision has been made. The selection is stored here
// because the decide callback carries no arguments.
void MeganeChangeScene::onCharaButton(int charaNo) {
    if (deciding_ || !popupView->viewQueue.empty()) return;
    selectedCharaNo = charaNo;
    selectedHuman = false;
    popupView->pushNewView(meganeProfilePop);
    meganeProfileView->showMeganeProfielview(charaNo, false);
    playSE("click");
}

void MeganeChangeScene::onCharaButton2(int charaNo) {
    if (deciding_ || !popupView->viewQueue.empty()) return;
    // Checked again at the tap, since the card's frame is just a display and does not block
    // touches.
    if (!clearedGlasses(charaNo)) {
        playSE("ng");
        return;
    }
    selectedCharaNo = charaNo;
    selectedHuman = true;
    popupView->pushNewView(meganeProfilePop);
    meganeProfileView->showMeganeProfielview(charaNo, true);
    playSE("click");
}

void MeganeChangeScene::onCloseButton() {
    if (deciding_) return;
    popupView->popView();
    playSE("cancel");
}

void MeganeChangeScene::finishClosePopAnimation() {
    popupView->removeLastView();
}

void MeganeChangeScene::removeLastView() {
    popupView->removeLastView();
}

// Turns the stored selection into a fresh start. `deciding_` is set first and not cleared in this
// class, so a second tap cannot reset the save again, and the card, close and back buttons go dead
// while the scene changes.
void MeganeChangeScene::onDesideMeganeButton() {
    if (deciding_) return;
    deciding_ = true;
    const int c = selectedCharaNo;
    const bool human = selectedHuman;
    SharedObjectManager& so = *main_.soManager;
    so.setIsHuman(human);
    so.setSelectCharaNo(c);
    so.resetMeganeLevel(c);
    so.resetTalkCollection(c, human);
    so.setMeganeExperience(c, 0);
    // The level is raised twice after its reset, so both calls are needed for the starting level.
    so.upMeganeLevel(c);
    so.upMeganeLevel(c);
    Pro& pro = *main_.pro;
    pro.selectHuman = human;
    pro.selectLogCharaNo = c;
    // Chapter 1 for both forms: the form travels separately in `selectHuman`. The obtained flag
    // below uses the joint numbering instead, where the human first chapter is 1 + 7 = 8.
    pro.selectLogStoryNo = 1;
    pro.isLogMode = false;
    so.resetPresentIcons();
    so.setGotStory(c, human ? 1 + kHumanOffset : 1, true);
    main_.sceneController->toScene("LogTalkScene");
    so.setReplay(false);
    so.setNewStory(true);
    // Flushed after the last setter, so that the replay and new-story flags are set by then too.
    main_.so->flush();
    playSE("exUp");
}

void MeganeChangeScene::onBackButton() {
    // Back does not leave the scene while a profile is open; the popup has to be closed first.
    if (deciding_ || !popupView->viewQueue.empty()) return;
    playSE("click");
    main_.sceneController->toScene("TitleScene");
}

}  // namespace glintory::game
