// The glasses change: the human buttons' lock and the clear marks, the profile for either form,
// and what choosing a girl resets, keeps and starts.
#include <gtest/gtest.h>

#include "game/glasses_change/megane_change_scene.h"
#include "game/lib/pro.h"
#include "game/opening/megane_profile_view.h"
#include "game/popup_view.h"
#include "game/shared_object_manager.h"
#include "game/system/scene_controller.h"
#include "support/game_harness.h"

namespace glintory::game {
namespace {

using A = platform::StoreValue::Array;
using Arrange = std::function<void(platform::KeyValueStore&)>;

/// The got-story marks of girls 1..4: stories 1..`through[girl]` obtained.
A storiesThrough(std::array<int, 5> through) {
    // Index 0 is a filler in both levels, so girls and stories are addressed by their numbers from
    // 1. With 7 for girl 2, her marks 1 to 7 are true and 8 to 14 false.
    A all{0};
    for (int girl = 1; girl <= 4; ++girl) {
        A marks(15, platform::StoreValue{false});
        for (int s = 1; s <= through[girl]; ++s)
            marks[s] = true;
        all.push_back(marks);
    }
    return all;
}

class GlassesChange {
public:
    /// Starts the game past its first run with the save arranged and enters the scene.
    MeganeChangeScene& enter(const Arrange& arrange) {
        // The arrangement runs last, so a test can override the three values set before it.
        // isReplay starts as true so that a choice which clears it can be seen to do so.
        h.restartWith([&](platform::KeyValueStore& so) {
            so.set("op", 1);
            so.set("showedPush", true);
            so.set("isReplay", true);
            arrange(so);
        });
        h.main->sceneController->toScene("MeganeChangeScene");
        // The loading takes a number of steps, and scene() stays null until the controller has
        // started the new scene.
        h.stepUntil([&] { return scene() != nullptr; }, 400);
        h.step(40);  // the loading cover has opened
        return *scene();
    }
    MeganeChangeScene* scene() const {
        // Before is_start there may be no scene to ask for, so the controller is not asked.
        if (!h.main->sceneController->is_start) return nullptr;
        return dynamic_cast<MeganeChangeScene*>(h.main->sceneController->getStartScene());
    }
    // Counts over all the records kept, not since the last call: a second play of the same sound
    // in one test would make it 2.
    int plays(const std::string& assetClass) const {
        int n = 0;
        for (const auto& r : h.sim.audio.records())
            n += r.kind == platform::SimAudio::Kind::Play && r.assetClass == assetClass;
        return n;
    }
    /// Taps and lets the popup open.
    void tapAndOpen(rt::DisplayObject* o) {
        h.tap(o);
        h.step(12);
    }
    SharedObjectManager& so() { return *h.main->soManager; }
    test::GameHarness h;
};

TEST(MeganeChange, HumanFormsAreLockedUntilTheGlassesRouteIsClearedAndMarksShowWhatIs) {
    GlassesChange g;
    // Girl 2 has cleared her glasses route, girl 3 both routes, girls 1 and 4 neither.
    MeganeChangeScene& s = g.enter([](auto& so) {
        // Stories 1 to 7 are the glasses route and 8 to 14 the human one. Girl 1 with five has
        // cleared neither, girl 2 with seven just the first, and girl 3 with fourteen both.
        so.set("gotStory", storiesThrough({0, 5, 7, 14, 0}));
    });
    struct Case {
        int girl;
        int humanFrame;
        bool glassesMark, humanMark;
    };
    for (Case c : {Case{1, 1, false, false}, Case{2, 2, true, false}, Case{3, 2, true, true},
                   Case{4, 1, false, false}}) {
        // Frame 1 of the human button is the locked look and frame 2 the open one.
        EXPECT_EQ(s.charaButton2[c.girl]->currentFrame(), c.humanFrame) << c.girl;
        EXPECT_EQ(s.clearIcon[c.girl]->visible(), c.glassesMark) << c.girl;
        // The marks share one array: 1 to 4 for the glasses routes, 5 to 8 for the human ones, so
        // girl 3 has marks 3 and 7.
        EXPECT_EQ(s.clearIcon[c.girl + 4]->visible(), c.humanMark) << c.girl;
        EXPECT_FALSE(s.newIcon[c.girl]->visible());
        EXPECT_FALSE(s.clearIcon[c.girl]->mouseEnabled());
    }
    EXPECT_EQ(s.childAs<rt::TextField>("name3.nameText")->text(), g.h.main->pro->charaNames[3]);

    g.tapAndOpen(s.charaButton2[1]);
    EXPECT_EQ(g.plays("NGSound"), 1) << "a locked form refuses";
    EXPECT_TRUE(s.popupView->viewQueue.empty());

    g.tapAndOpen(s.charaButton2[2]);
    ASSERT_EQ(s.popupView->viewQueue.size(), 1u);
    EXPECT_TRUE(s.meganeProfileView->girlImage->visible());
    EXPECT_FALSE(s.meganeProfileView->charaImage->visible());
    EXPECT_EQ(s.meganeProfileView->girlImage->currentFrame(), 2);
    EXPECT_TRUE(s.selectedHuman);
    g.h.tap(s.meganeProfileView->closeButton);
    // The popup does not have to leave the queue on the tap itself; it is given up to 30 steps to
    // close.
    EXPECT_TRUE(g.h.stepUntil([&] { return s.popupView->viewQueue.empty(); }, 30));
    EXPECT_EQ(g.plays("CancelSound"), 1);

    g.tapAndOpen(s.charaButton[4]);
    EXPECT_TRUE(s.meganeProfileView->charaImage->visible());
    EXPECT_FALSE(s.meganeProfileView->girlImage->visible());
    // Choosing a glasses form after a human one must replace both the number and the form
    // remembered from the first popup.
    EXPECT_EQ(s.selectedCharaNo, 4);
    EXPECT_FALSE(s.selectedHuman);
}

TEST(MeganeChange, ChoosingAGirlStartsHerOverInThatFormAndKeepsTheOtherFormsTalks) {
    struct Case {
        int girl;
        bool human;
        bool wasHuman;  ///< the form of the girl played before
    };
    // In both cases the form played before is the opposite of the one chosen, so the saved flag
    // has to change for the test to pass.
    for (Case c : {Case{2, true, false}, Case{1, false, true}}) {
        GlassesChange g;
        // Talks are kept by form: slots 1 to 4 for glasses, 5 to 8 for humans. Girl 2 as a human
        // uses slot 6 and must leave slot 2 alone; girl 1 in glasses uses slot 1 and must leave
        // slot 5.
        const int slot = c.human ? c.girl + 4 : c.girl;
        const int otherSlot = c.human ? c.girl : c.girl + 4;
        MeganeChangeScene& s = g.enter([&](auto& so) {
            // Seven stories clear the glasses route of girl 2, without which her human button
            // would refuse the tap.
            so.set("gotStory", storiesThrough({0, 7, 7, 0, 0}));
            so.set("isHuman", c.wasHuman);
            so.set("selectCharaNo", 3);
            // The level and experience differ from what a fresh start gives, 2 and 0, so a reset
            // that did not happen would show.
            A levels{0, 7, 7, 3, 0}, exps{0, 90, 90, 12, 0}, moods{0, 30, 30, 30, 30};
            so.set("meganeLevel", levels);
            so.set("meganeExperience", exps);
            so.set("meganeEmotion", moods);
            // Each slot is filled with 7, so a cleared one reads 0 and an untouched one is still
            // recognised.
            A collection(9, A(8, platform::StoreValue{7}));
            so.set("talkCollection", collection);
            so.set("presentIcons", A{0, 1, 0, 3, 0, 0, 0, 0, 0, 0});
        });
        g.tapAndOpen(c.human ? s.charaButton2[c.girl] : s.charaButton[c.girl]);
        g.h.tap(s.meganeProfileView->desideButton);
        g.h.step();
        SharedObjectManager& so = g.so();
        EXPECT_EQ(so.getIsHuman(), c.human);
        EXPECT_EQ(so.getSelectCharaNo(), c.girl);
        EXPECT_EQ(so.getMeganeLevel(c.girl), 2);
        EXPECT_EQ(so.getMeganeExperience(c.girl), 0);
        EXPECT_EQ(so.getMeganeEmotion(c.girl), 30) << "her mood is left as it was";
        for (int level = 1; level <= 7; ++level) {
            EXPECT_EQ(so.getTalkCollection(slot, level), 0) << level;
            EXPECT_EQ(so.getTalkCollection(otherSlot, level), 7) << level;
        }
        // The first story of the chosen route is marked as obtained: number 8 for a human, 1 for
        // glasses. For girl 2 this is a new mark, as her save stopped at 7.
        EXPECT_TRUE(so.getGotStory(c.girl, c.human ? 8 : 1));
        EXPECT_FALSE(so.getReplay());
        EXPECT_TRUE(so.getNewStory());
        for (int i = 1; i <= 9; ++i)
            EXPECT_EQ(so.getPresentIcons().at(i), 0) << i;
        Pro& pro = *g.h.main->pro;
        EXPECT_EQ(pro.selectHuman, c.human);
        EXPECT_EQ(pro.selectLogCharaNo, c.girl);
        // The story number handed to the talk scene counts within the route, so it is 1 for a
        // human too; selectHuman tells the routes apart.
        EXPECT_EQ(pro.selectLogStoryNo, 1);
        EXPECT_EQ(g.h.main->sceneController->targetClass, "LogTalkScene");
        EXPECT_EQ(g.plays("ExUpSound"), 1);
    }
}

TEST(MeganeChange, TheBackButtonLeadsToTheTitle) {
    GlassesChange g;
    MeganeChangeScene& s = g.enter([](auto&) {});
    g.h.tap(s.backButton);
    g.h.step();
    EXPECT_EQ(g.h.main->sceneController->targetClass, "TitleScene");
    EXPECT_EQ(g.plays("ClickSound"), 1);
}

}  // namespace
}  // namespace glintory::game
