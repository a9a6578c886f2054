// Changing scenes: replacing, stacking, returning, the errors, the interstitial holding a scene,
// suspend during a change, and finding the enclosing scene.
#include <gtest/gtest.h>

#include "game/lib/inter_ad_mc.h"
#include "game/main.h"
#include "game/system/ad_manager.h"
#include "game/system/scene_controller.h"
#include "support/game_harness.h"

namespace glintory::game {
namespace {

/// Records every call the controller makes, as "<symbol>:<operation>".
class ProbeScene : public rt::MovieClip, public IFScene {
public:
    explicit ProbeScene(const rt::ClipArgs& a) : MovieClip(a) {}
    void note(const char* what) { calls().push_back(symbol()->name + ":" + what); }
    void _start() override { note("_start"); }
    void _remove() override { note("_remove"); }
    void _delete() override { note("_delete"); }
    void _taiki() override { note("_taiki"); }
    void _fukki() override { note("_fukki"); }
    void _chudan() override {
        note("_chudan");
        throw std::runtime_error("a scene's suspend may fail");
    }
    void _active() override { note("_active"); }
    static std::vector<std::string>& calls() {
        static std::vector<std::string> c;
        return c;
    }
};

class SceneControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        ASSERT_TRUE(h.library->addSymbolsFromJson(
            R"({"symbols": [
              {"name": "ProbeA", "class": "ProbeScene", "layers": [{"name": "l", "instances": [{"name": "inner", "shape": []}]}]},
              {"name": "ProbeB", "class": "ProbeScene"}, {"name": "ProbeC", "class": "ProbeScene"},
              {"name": "ProbeD", "class": "ProbeScene"}]})",
            "probes", errors));
        h.library->classes().add<ProbeScene>("ProbeScene");
        Main& m = h.start(false);
        m.adManager = std::make_unique<AdManager>(m, m.domain, m.appID, m.appPrefix, m.vNo);
        m.sceneController = std::make_unique<SceneController>(m, *m.adManager);
        sc = m.sceneController.get();
        for (const char* s : {"ProbeA", "ProbeB", "ProbeC"})
            sc->registScence(s);
        ProbeScene::calls().clear();
    }
    /// Runs the change in progress until its scene has been started (or `limit` frames).
    void settle(int limit = 60) {
        h.stepUntil([&] { return sc->is_start; }, limit);
    }
    std::vector<std::string> take() { return std::exchange(ProbeScene::calls(), {}); }

    test::GameHarness h;
    SceneController* sc = nullptr;
};

TEST_F(SceneControllerTest, TheFirstChangeRemovesNothingAndWaitsForTheGate) {
    sc->toScene("ProbeA");
    h.step(7);
    EXPECT_TRUE(take().empty());  // created at cover frame 10 only
    EXPECT_EQ(sc->getStartClass(), "");
    settle();
    EXPECT_EQ(take(), (std::vector<std::string>{"ProbeA:_start"}));
    EXPECT_EQ(sc->getStartClass(), "ProbeA");
    h.step(10);
    EXPECT_EQ(sc->loading->parent(), nullptr);  // the cover opened and left
}

TEST_F(SceneControllerTest, StackingAndReturningOneAndTwoLevels) {
    sc->toScene("ProbeA");
    settle();
    rt::MovieClip* a = sc->getStartScene();
    sc->addScene("ProbeB");
    settle();
    sc->addScene("ProbeC");
    settle();
    EXPECT_EQ(take(), (std::vector<std::string>{"ProbeA:_start", "ProbeA:_taiki", "ProbeB:_start",
                                                "ProbeB:_taiki", "ProbeC:_start"}));
    EXPECT_EQ(sc->getTaikiClass(), "ProbeB");
    EXPECT_EQ(sc->getTaikiAndTaikiClass(), "ProbeA");
    EXPECT_EQ(a->parent(), nullptr);  // waiting scenes are off the display
    EXPECT_THROW(sc->addScene("ProbeA"), std::logic_error);
    try {
        sc->addScene("ProbeA");
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "★ERROR:addSceneは二回まで！！！");
    }

    sc->toTaikiFukki();  // C → B; A keeps waiting
    settle();
    EXPECT_EQ(take(),
              (std::vector<std::string>{"ProbeC:_remove", "ProbeC:_delete", "ProbeB:_fukki"}));
    EXPECT_EQ(sc->getBeforeClass(), "ProbeA");
    EXPECT_EQ(sc->getTaikiClass(), "ProbeA");
    sc->toTaikiFukki();  // B → A
    settle();
    EXPECT_EQ(take(),
              (std::vector<std::string>{"ProbeB:_remove", "ProbeB:_delete", "ProbeA:_fukki"}));
    EXPECT_EQ(sc->getStartScene(), a);
    EXPECT_EQ(sc->getBeforeClass(), "ProbeB");

    sc->addScene("ProbeB");
    settle();
    sc->addScene("ProbeC");
    settle();
    take();
    sc->toTaikiAndTaikiFukki();  // C → A, discarding B
    settle();
    EXPECT_EQ(take(),
              (std::vector<std::string>{"ProbeC:_remove", "ProbeB:_remove", "ProbeC:_delete",
                                        "ProbeB:_delete", "ProbeA:_fukki"}));
    EXPECT_EQ(sc->getTaikiClass(), "");
}

TEST_F(SceneControllerTest, AReplacementDiscardsTheCurrentAndBothWaitingScenes) {
    sc->toScene("ProbeA");
    settle();
    sc->addScene("ProbeB");
    settle();
    sc->addScene("ProbeC");
    settle();
    take();
    sc->toScene("ProbeA");
    EXPECT_EQ(take(),
              (std::vector<std::string>{"ProbeC:_remove", "ProbeB:_remove", "ProbeA:_remove"}));
    settle();
    EXPECT_EQ(take(), (std::vector<std::string>{"ProbeC:_delete", "ProbeB:_delete",
                                                "ProbeA:_delete", "ProbeA:_start"}));
    EXPECT_EQ(sc->getTaikiClass(), "");
}

TEST_F(SceneControllerTest, AReplacementDuringAReplacementTakesItOver) {
    sc->toScene("ProbeA");
    settle();
    sc->toScene("ProbeB");
    h.step(9);  // B created behind the cover, not started
    ASSERT_FALSE(sc->is_start);
    take();
    sc->toScene("ProbeC");
    EXPECT_EQ(take(), (std::vector<std::string>{"ProbeB:_remove"}));
    EXPECT_EQ(sc->loading->currentFrame(), 2);
    settle();
    EXPECT_EQ(take(), (std::vector<std::string>{"ProbeB:_delete", "ProbeC:_start"}));
}

TEST_F(SceneControllerTest, AReturnWithNothingWaitingIsAFault) {
    sc->toScene("ProbeA");
    settle();
    EXPECT_THROW(sc->toTaikiFukki(), std::logic_error);
    sc->addScene("ProbeB");
    settle();
    EXPECT_THROW(sc->toTaikiAndTaikiFukki(), std::logic_error);
}

TEST_F(SceneControllerTest, AReplacementDuringAReturnDiscardsTheSceneBeingLeft) {
    sc->toScene("ProbeA");
    settle();
    sc->addScene("ProbeB");
    settle();
    rt::MovieClip* b = sc->getStartScene();
    sc->toTaikiFukki();  // B is being left...
    h.step(3);
    take();
    sc->toScene("ProbeC");  // ...when the game restarts elsewhere
    settle();
    auto calls = take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ProbeB:_delete"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ProbeA:_delete"), calls.end());
    EXPECT_EQ(calls.back(), "ProbeC:_start");
    EXPECT_EQ(h.main->childIndex(b), -1);
    EXPECT_EQ(sc->getStartClass(), "ProbeC");
}

TEST_F(SceneControllerTest, AnUnregisteredClassFailsBehindTheCover) {
    sc->toScene("ProbeD");
    EXPECT_THROW(h.step(10), std::logic_error);
    try {
        sc->toScene("ProbeD");
        h.step(10);
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "★ERROR:ProbeDはシーンコントローラーに登録されていません！！");
    }
}

TEST_F(SceneControllerTest, AnOpenInterstitialHoldsTheNewSceneUntilItCloses) {
    Main& m = *h.main;
    m.adManager->useInterAdMC();
    sc->toScene("ProbeA");
    m.adManager->interAdMC->dispFlg = 1;  // as if shown
    h.step(40);
    EXPECT_FALSE(sc->is_start);
    EXPECT_EQ(sc->loading->currentFrame(), 11);
    EXPECT_NE(sc->targetScene, nullptr);  // created, not started
    EXPECT_TRUE(take().empty());
    m.adManager->interAdMC->dispFlg = 0;
    settle();
    EXPECT_EQ(sc->getStartClass(), "ProbeA");
}

TEST_F(SceneControllerTest, SuspendDuringAChangeForwardsNothingAndSwallowsSceneErrors) {
    sc->toScene("ProbeA");
    h.step(3);
    sc->_chudan();
    sc->_active();
    settle();
    EXPECT_EQ(take(), (std::vector<std::string>{"ProbeA:_start"}));
    EXPECT_NO_THROW(sc->_chudan());  // the scene's handler throws; the controller goes on
    sc->_active();
    EXPECT_EQ(take(), (std::vector<std::string>{"ProbeA:_chudan", "ProbeA:_active"}));
}

TEST_F(SceneControllerTest, TheEnclosingSceneIsOnlyTheCurrentOne) {
    sc->toScene("ProbeA");
    settle();
    rt::MovieClip* a = sc->getStartScene();
    rt::DisplayObject* inner = a->getChildByName("inner");
    EXPECT_EQ(sc->getParentScene(inner), a);
    EXPECT_EQ(sc->getParentScene(h.main.get()), nullptr);
    sc->addScene("ProbeB");
    settle();
    EXPECT_EQ(sc->getParentScene(inner), nullptr);  // inside a waiting scene
}

TEST_F(SceneControllerTest, OnlyCountedChangesReachTheInterstitial) {
    Main& m = *h.main;
    m.adManager->useInterAdMC();
    InterAdMC& inter = *m.adManager->interAdMC;
    inter.setSceneChangeOn(true);
    inter.setSceneChangeDispCnt(99);
    inter.setSceneChangeDispSec(0);
    sc->toScene("ProbeA");  // no current scene: not counted
    settle();
    sc->toScene("ProbeB");
    settle();
    sc->toScene("ProbeA", false);
    settle();
    EXPECT_EQ(inter.kirikaeCntNow, 1);
}

}  // namespace
}  // namespace glintory::game
