// Changing scenes: replacing, stacking, returning, requests made while a change is under way,
// faulty requests, scenes that cannot be built, the cover's touch shield, the interstitial
// holding a scene, suspend during a change, and finding the enclosing scene.
#include <gtest/gtest.h>

#include <map>

#include "game/lib/inter_ad_mc.h"
#include "game/main.h"
#include "game/system/ad_manager.h"
#include "game/system/scene_controller.h"
#include "runtime/event.h"
#include "support/game_harness.h"
#include "tick_host.h"

namespace glintory::game {
namespace {

/// What the controller did to one scene object, in order.
struct Life {
    // Serves as an identity to compare with and is not dereferenced. The address of a destroyed
    // scene may be reused by a newer one, so destroyed has to be tested before comparing.
    const rt::MovieClip* object = nullptr;
    std::string name;
    std::vector<std::string> calls;
    // Set by the destructor of ProbeScene; the record itself lives in a static map and so outlasts
    // the object.
    bool destroyed = false;
};

/// Records every call the controller makes, as "<symbol>:<operation>" and per object.
class ProbeScene : public rt::MovieClip, public IFScene {
public:
    // The serial number keeps two scenes of the same symbol apart, as when a ProbeA is replaced by
    // another ProbeA. Because numbers only grow, lives() is ordered by creation.
    explicit ProbeScene(const rt::ClipArgs& a) : MovieClip(a), id_(++serial()) {
        lives()[id_] = {this, symbol()->name};
    }
    ~ProbeScene() override {
        // A test may have cleared lives() while this scene was still alive; its entry is then
        // gone, and its end is deliberately not recorded.
        if (auto it = lives().find(id_); it != lives().end()) it->second.destroyed = true;
    }
    // Writes to both logs: calls() gets the order across all scenes, such as "ProbeB:_taiki",
    // while the object's own record gets just "_taiki". The second is skipped when the entry has
    // been cleared.
    void note(const char* what) {
        calls().push_back(symbol()->name + ":" + what);
        if (auto it = lives().find(id_); it != lives().end()) it->second.calls.push_back(what);
    }
    void _start() override { note("_start"); }
    void _remove() override { note("_remove"); }
    void _delete() override { note("_delete"); }
    void _taiki() override { note("_taiki"); }
    void _fukki() override { note("_fukki"); }
    // Records first and throws afterwards, so a test can see that the call arrived even though it
    // failed. ThrowingScene inherits this behaviour.
    void _chudan() override {
        note("_chudan");
        throw std::runtime_error("a scene's suspend may fail");
    }
    void _active() override { note("_active"); }
    // Static, so shared by all probes and kept from one test to the next; SetUp() empties it, and
    // take() empties it on each reading.
    static std::vector<std::string>& calls() {
        static std::vector<std::string> c;
        return c;
    }
    // Keyed by serial number. SetUp() does not clear it, so a test that calls
    // expectEveryScenePlaced() must clear it first, or scenes of earlier tests would be judged
    // too.
    static std::map<int, Life>& lives() {
        static std::map<int, Life> l;
        return l;
    }

private:
    static int& serial() {
        static int s = 0;
        return s;
    }
    int id_;
};

/// A scene whose every operation fails.
class ThrowingScene : public ProbeScene {
public:
    using ProbeScene::ProbeScene;
    // Five operations are overridden here. _chudan already throws in ProbeScene, and _active only
    // records.
    void _start() override { fail("_start"); }
    void _remove() override { fail("_remove"); }
    void _delete() override { fail("_delete"); }
    void _taiki() override { fail("_taiki"); }
    void _fukki() override { fail("_fukki"); }

private:
    // The note comes before the throw, so failed operations still show up in take(). The message,
    // for example "_taiki failed", is what the controller's log line has to end with.
    void fail(const char* what) {
        note(what);
        throw std::runtime_error(std::string(what) + " failed");
    }
};

class SceneControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        // The class names in this JSON are plain strings that are tied to code by the
        // registrations below. ProbeA has a child for the enclosing-scene test, and the button of
        // ProbeT is 640 by 960 so that all points tapped later fall on it.
        ASSERT_TRUE(h.library->addSymbolsFromJson(
            R"({"symbols": [
              {"name": "ProbeA", "class": "ProbeScene", "layers": [{"name": "l", "instances": [{"name": "inner", "shape": []}]}]},
              {"name": "ProbeB", "class": "ProbeScene"}, {"name": "ProbeC", "class": "ProbeScene"},
              {"name": "ProbeD", "class": "ProbeScene"}, {"name": "ProbeU", "class": "ProbeScene"},
              {"name": "ProbeT", "class": "ProbeScene", "layers": [{"name": "l", "instances": [
                {"name": "button", "shape": [{"rect": [0, 0, 640, 960], "fill": "#412A13"}]}]}]},
              {"name": "ProbeThrowing", "class": "ThrowingScene"},
              {"name": "ProbeBroken", "class": "BrokenScene"},
              {"name": "ProbePlain"}]})",
            "probes", errors));
        h.library->classes().add<ProbeScene>("ProbeScene");
        h.library->classes().add<ThrowingScene>("ThrowingScene");
        // Stands for a scene that is registered and has a symbol, yet fails while being
        // constructed. It therefore passes the checks made at the request and fails only when the
        // change is under way.
        h.library->classes().add("BrokenScene",
                                 [](const rt::ClipArgs&) -> std::shared_ptr<rt::MovieClip> {
                                     throw std::logic_error("★ERROR:ProbeBroken misses a child");
                                 });
        Main& m = h.start(false);
        // The ad manager has to exist first, because the controller's constructor takes a
        // reference to it.
        m.adManager = std::make_unique<AdManager>(m, m.domain, m.appID, m.appPrefix, m.vNo);
        m.sceneController = std::make_unique<SceneController>(m, *m.adManager);
        // A borrowed pointer: Main owns the controller, and the harness owns Main.
        sc = m.sceneController.get();
        // ProbeU stays unregistered; NotBuilt has no symbol; ProbePlain has no code class.
        for (const char* s : {"ProbeA", "ProbeB", "ProbeC", "ProbeD", "ProbeT", "ProbeThrowing",
                              "ProbeBroken", "ProbePlain", "NotBuilt"})
            sc->registScence(s);
        ProbeScene::calls().clear();
    }
    /// Runs the change in progress until its scene has been started (or `limit` frames).
    void settle(int limit = 60) {
        // Reaching the limit is not reported as a failure, so a test that depends on the change
        // being finished has to check changing() or the resulting scenes itself.
        h.stepUntil([&] { return !sc->changing(); }, limit);
    }
    // Hands over the calls recorded so far and leaves an empty list, so the next take() shows only
    // what happened in between.
    std::vector<std::string> take() { return std::exchange(ProbeScene::calls(), {}); }
    /// `depth` scenes: A; B over A; C over B over A.
    void stackUp(int depth) {
        // Accepts a depth of 1 to 3, the length of this array. The first scene comes through
        // toScene(), which discards whatever an earlier round left; the others are stacked, each
        // after the previous change has ended, since addScene() is refused during a change.
        const char* names[] = {"ProbeA", "ProbeB", "ProbeC"};
        sc->toScene(names[0]);
        settle();
        for (int i = 1; i < depth; ++i) {
            sc->addScene(names[i]);
            settle();
        }
    }
    /// The current scene's class, then the waiting ones, top down.
    std::vector<std::string> scenes() const {
        // There is always at least one entry, which is an empty string as long as no scene has
        // been entered.
        std::vector<std::string> s{sc->getStartClass()};
        if (sc->getTaikiScene()) s.push_back(sc->getTaikiClass());
        if (sc->getTaikiAndTaikiScene()) s.push_back(sc->getTaikiAndTaikiClass());
        return s;
    }
    /// Every scene recorded since lives() was cleared is current (started, on the display),
    /// waiting (stacked upon, off the display) or discarded (_remove, then _delete, last).
    void expectEveryScenePlaced(const std::string& context) {
        // Either pointer may be null when fewer than two scenes wait.
        std::vector<const rt::MovieClip*> waiting{sc->getTaikiScene(), sc->getTaikiAndTaikiScene()};
        // The slots fill from the top: a second waiting scene without a first one would be a gap
        // in the stack.
        EXPECT_TRUE(sc->getTaikiScene() || !sc->getTaikiAndTaikiScene()) << context;
        for (auto& [id, life] : ProbeScene::lives()) {
            const std::vector<std::string>& c = life.calls;
            std::string where = context + ", " + life.name + "#" + std::to_string(id);
            std::string last = c.empty() ? "" : c.back();
            // A destroyed scene must have been told so properly: its last two calls are _remove
            // and _delete, and _delete came exactly once. The size check guards the index c.size()
            // - 2 below.
            if (life.destroyed) {
                ASSERT_GE(c.size(), 2u) << where;
                EXPECT_EQ(c[c.size() - 2], "_remove") << where;
                EXPECT_EQ(last, "_delete") << where;
                EXPECT_EQ(std::count(c.begin(), c.end(), "_delete"), 1) << where;
            } else if (life.object != sc->getStartScene()) {
                // A living scene that is not current must sit in one of the two waiting slots;
                // otherwise the controller has lost track of it while something still keeps it
                // alive.
                EXPECT_NE(std::find(waiting.begin(), waiting.end(), life.object), waiting.end())
                    << where << " is alive but neither current nor waiting";
                EXPECT_EQ(last, "_taiki") << where;
            } else {
                // The current scene was either newly started or brought back. Any other last call
                // would mean the change stopped halfway.
                EXPECT_TRUE(last == "_start" || last == "_fukki") << where;
            }
        }
        int onDisplay = 0;
        // Main has other children too, such as the cover during a change; the cast counts just
        // those that are scenes.
        for (const auto& child : h.main->children())
            onDisplay += dynamic_cast<IFScene*>(child.get()) != nullptr;
        EXPECT_EQ(onDisplay, 1) << context << ": only the current scene is on the display";
        rt::MovieClip* current = sc->getStartScene();
        ASSERT_NE(current, nullptr) << context;
        EXPECT_EQ(current->parent(), h.main.get()) << context;
        for (const rt::MovieClip* w : waiting)
            EXPECT_TRUE(!w || !w->parent()) << context << ": waiting scenes are off the display";
    }

    test::GameHarness h;
    SceneController* sc = nullptr;
};

TEST_F(SceneControllerTest, TheFirstChangeRemovesNothingAndWaitsForTheGate) {
    sc->toScene("ProbeA");
    // The cover stands at frame 2 right after a request, so seven steps take it to frame 9, one
    // short of the frame where the scene is created.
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
    // Kept to prove further down that the return brings back this very object and not a new
    // ProbeA.
    rt::MovieClip* a = sc->getStartScene();
    sc->addScene("ProbeB");
    settle();
    sc->addScene("ProbeC");
    settle();
    // The lower scene gets _taiki before the upper one gets _start, at both levels.
    EXPECT_EQ(take(), (std::vector<std::string>{"ProbeA:_start", "ProbeA:_taiki", "ProbeB:_start",
                                                "ProbeB:_taiki", "ProbeC:_start"}));
    EXPECT_EQ(sc->getTaikiClass(), "ProbeB");
    EXPECT_EQ(sc->getTaikiAndTaikiClass(), "ProbeA");
    EXPECT_EQ(a->parent(), nullptr);  // waiting scenes are off the display

    sc->toTaikiFukki();  // C → B; A keeps waiting
    settle();
    EXPECT_EQ(take(),
              (std::vector<std::string>{"ProbeC:_remove", "ProbeC:_delete", "ProbeB:_fukki"}));
    // With A still waiting below, getBeforeClass() names A and not the scene just left. After the
    // next return nothing waits any more, and it names the scene left, ProbeB.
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
    // Both discarded scenes get _remove, top down, before either gets _delete; only then does A
    // resume.
    EXPECT_EQ(take(),
              (std::vector<std::string>{"ProbeC:_remove", "ProbeB:_remove", "ProbeC:_delete",
                                        "ProbeB:_delete", "ProbeA:_fukki"}));
    EXPECT_EQ(sc->getTaikiClass(), "");
}

TEST_F(SceneControllerTest, AReplacementDiscardsTheCurrentAndBothWaitingScenes) {
    stackUp(3);
    take();
    sc->toScene("ProbeA");
    // No step has run since the request: _remove is called inside toScene() itself, from the top
    // of the stack down. The matching _delete calls follow later, during the change.
    EXPECT_EQ(take(),
              (std::vector<std::string>{"ProbeC:_remove", "ProbeB:_remove", "ProbeA:_remove"}));
    settle();
    // The two ProbeA entries belong to different objects: the old one is deleted, then its
    // replacement starts.
    EXPECT_EQ(take(), (std::vector<std::string>{"ProbeC:_delete", "ProbeB:_delete",
                                                "ProbeA:_delete", "ProbeA:_start"}));
    EXPECT_EQ(sc->getTaikiClass(), "");
}

TEST_F(SceneControllerTest, AReplacementDuringAReplacementTakesItOver) {
    sc->toScene("ProbeA");
    settle();
    sc->toScene("ProbeB");
    // Nine steps from frame 2 bring the cover to frame 11, past the creation at 10 but before the
    // start.
    h.step(9);  // B created behind the cover, not started
    ASSERT_FALSE(sc->is_start);
    take();
    sc->toScene("ProbeC");
    // B was created but not started, and still has to get its _remove and later its _delete.
    EXPECT_EQ(take(), (std::vector<std::string>{"ProbeB:_remove"}));
    // The cover starts closing afresh instead of carrying on from frame 11, so C gets a full
    // change of its own.
    EXPECT_EQ(sc->loading->currentFrame(), 2);
    settle();
    EXPECT_EQ(take(), (std::vector<std::string>{"ProbeB:_delete", "ProbeC:_start"}));
}

TEST_F(SceneControllerTest, AReplacementDuringAReturnDiscardsTheSceneBeingLeft) {
    stackUp(2);
    rt::MovieClip* b = sc->getStartScene();
    sc->toTaikiFukki();  // B is being left...
    h.step(3);
    take();
    sc->toScene("ProbeC");  // ...when the game restarts elsewhere
    settle();
    // Only the last entry has a fixed position: B and A must both be deleted somewhere in the
    // list, and C must be started at the end.
    auto calls = take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ProbeB:_delete"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ProbeA:_delete"), calls.end());
    EXPECT_EQ(calls.back(), "ProbeC:_start");
    EXPECT_EQ(h.main->childIndex(b), -1);
    EXPECT_EQ(sc->getStartClass(), "ProbeC");
}

/// Every pair of requests, the second made at every frame of the first change: a replacement
/// takes the change over, anything else is refused, and no scene is lost or left half-done.
TEST_F(SceneControllerTest, ASecondRequestAtAnyCoverFrameLeavesEverySceneInItsPlace) {
    enum class Req { ToScene, AddScene, Return, ReturnTwo };
    // New scenes are always ProbeD, which stackUp() never uses, so its presence in the result
    // shows which request won.
    auto ask = [&](Req r) {
        switch (r) {
            case Req::ToScene:
                return sc->toScene("ProbeD");
            case Req::AddScene:
                return sc->addScene("ProbeD");
            case Req::Return:
                return sc->toTaikiFukki();
            case Req::ReturnTwo:
                return sc->toTaikiAndTaikiFukki();
        }
    };
    struct First {
        const char* name;
        int depth;
        Req request;
        std::vector<std::string> after;  ///< current, then waiting, when nothing interferes
    };
    // The expected stacks follow from the depth. Stacking at depth 2 starts with B over A and ends
    // with D, B, A; a return at depth 3 drops C and ends with B, A.
    const First firsts[] = {
        {"replacement", 2, Req::ToScene, {"ProbeD"}},
        {"stacking", 2, Req::AddScene, {"ProbeD", "ProbeB", "ProbeA"}},
        {"return", 2, Req::Return, {"ProbeA"}},
        {"return with one left waiting", 3, Req::Return, {"ProbeB", "ProbeA"}},
        {"two-level return", 3, Req::ReturnTwo, {"ProbeA"}},
    };
    const std::pair<Req, const char*> seconds[] = {{Req::ToScene, "toScene"},
                                                   {Req::AddScene, "addScene"},
                                                   {Req::Return, "toTaikiFukki"},
                                                   {Req::ReturnTwo, "toTaikiAndTaikiFukki"}};
    test::LogCapture quiet;
    int trials = 0;
    for (const First& first : firsts) {
        for (auto [second, secondName] : seconds) {
            // Each round rebuilds the stack and lets the first change run k frames before
            // interfering. The loop ends at the first k for which the change has finished by
            // itself, so it covers every frame without knowing the length of a change.
            for (int k = 0;; ++k) {
                // Forgets the previous round before stackUp() replaces its scenes, so only objects
                // created in this round are judged.
                ProbeScene::lives().clear();
                stackUp(first.depth);
                ask(first.request);
                h.step(k);
                if (!sc->changing()) break;
                std::string context = std::string(first.name) + " then " + secondName +
                                      " at cover frame " +
                                      std::to_string(sc->loading->currentFrame());
                EXPECT_NO_THROW(ask(second)) << context;
                settle();
                ASSERT_FALSE(sc->changing()) << context;
                // A second toScene() must leave D alone whatever came first; any other second
                // request must leave the result of the first one unchanged.
                EXPECT_EQ(scenes(),
                          second == Req::ToScene ? std::vector<std::string>{"ProbeD"} : first.after)
                    << context;
                expectEveryScenePlaced(context);
                ++trials;
            }
        }
    }
    // Five first requests times four second ones times nine cover frames gives 180. The bound
    // keeps the test from passing when the inner loop breaks too early.
    EXPECT_GE(trials, 5 * 4 * 9);  // the cover closes over frames 2 to 10 at least
    EXPECT_FALSE(h.sim.app.quitCode.has_value());
}

TEST_F(SceneControllerTest, FaultyRequestsAreLoggedAndTheCurrentSceneStays) {
    struct Case {
        int depth;
        std::function<void()> request;
        const char* fault;
    };
    // The depth sets up the fault. At depth 3 both waiting slots are taken, so addScene() is
    // refused; at depth 1 nothing waits for toTaikiFukki(); at depth 2 one scene waits, but the
    // two-level return needs two.
    const Case cases[] = {
        {1, [&] { sc->toScene("ProbeU"); },
         "★ERROR:ProbeUはシーンコントローラーに登録されていません！！"},
        {1, [&] { sc->addScene("ProbeU"); },
         "★ERROR:ProbeUはシーンコントローラーに登録されていません！！"},
        {1, [&] { sc->toScene("NotBuilt"); },
         "★ERROR:NotBuilt is not a scene of the asset library"},
        {2, [&] { sc->addScene("ProbePlain"); },
         "★ERROR:ProbePlain is not a scene of the asset library"},
        {3, [&] { sc->addScene("ProbeD"); }, "★ERROR:addSceneは二回まで！！！"},
        {1, [&] { sc->toTaikiFukki(); }, "★ERROR:toTaikiFukki: no scene waits to return to"},
        {2, [&] { sc->toTaikiAndTaikiFukki(); },
         "★ERROR:toTaikiAndTaikiFukki: no scene waits to return to"},
    };
    for (const Case& c : cases) {
        stackUp(c.depth);
        std::vector<std::string> before = scenes();
        take();
        // Created after stackUp(), so the comparison below can demand exactly one line, the fault
        // itself.
        test::LogCapture log;
        EXPECT_NO_THROW(c.request()) << c.fault;
        EXPECT_EQ(log.lines, std::vector<std::string>{c.fault});
        // The request has to be refused on the spot, without starting the cover.
        EXPECT_FALSE(sc->changing()) << c.fault;
        EXPECT_TRUE(take().empty()) << c.fault << ": the current scene was not touched";
        EXPECT_EQ(scenes(), before) << c.fault;
    }
    EXPECT_FALSE(h.sim.app.quitCode.has_value());
}

TEST_F(SceneControllerTest, ASceneThatCannotBeBuiltLeavesTheGameOnAScene) {
    stackUp(2);  // A is the first scene entered
    take();
    test::LogCapture log;
    sc->addScene("ProbeBroken");  // back to the scene it was to be stacked on
    settle();
    // B was already set aside when the construction failed, so it has to be resumed with _fukki;
    // A, waiting below, is not called at all.
    EXPECT_EQ(take(), (std::vector<std::string>{"ProbeB:_taiki", "ProbeB:_fukki"}));
    EXPECT_EQ(scenes(), (std::vector<std::string>{"ProbeB", "ProbeA"}));
    EXPECT_TRUE(log.contains("★ERROR:ProbeBroken misses a child"));
    sc->toScene("ProbeBroken");  // a replacement goes to the first scene entered
    settle();
    EXPECT_EQ(scenes(), std::vector<std::string>{"ProbeA"});
    // With lives() empty the per-object checks have nothing to visit. What remains is that one
    // scene is on the display, that it is the current one, and that waiting scenes are not.
    ProbeScene::lives().clear();
    expectEveryScenePlaced("after the fall-back");
    EXPECT_FALSE(h.sim.app.quitCode.has_value());
}

TEST_F(SceneControllerTest, WithNoSceneToShowTheGameEndsWithExitCode1) {
    // Covers both ways to end up without a scene: ProbeU is refused at the request, while
    // ProbeBroken fails during the change. In either case no earlier scene exists to fall back on.
    for (const char* first : {"ProbeU", "ProbeBroken"}) {
        test::LogCapture log;
        h.sim.app.quitCode.reset();
        // Creates an unsaved change, so that the check of hasPendingChanges() below can tell
        // whether the store was flushed on the way out.
        h.store().set("op", 1);
        sc->toScene(first);
        settle();
        EXPECT_EQ(h.sim.app.quitCode, 1) << first;
        EXPECT_TRUE(log.contains("★ERROR:")) << first;
        EXPECT_FALSE(h.store().hasPendingChanges()) << first << ": the save data was flushed";
    }
}

TEST_F(SceneControllerTest, WhatASceneOperationThrowsIsLoggedAndTheChangesGoOn) {
    test::LogCapture log;
    sc->toScene("ProbeThrowing");
    settle();
    sc->addScene("ProbeB");
    settle();
    sc->toTaikiFukki();
    settle();
    sc->toScene("ProbeA");
    settle();
    EXPECT_EQ(scenes(), std::vector<std::string>{"ProbeA"});
    // The sequence is the same as for scenes that do not fail: a throwing operation neither skips
    // the following one nor stops the change.
    EXPECT_EQ(take(), (std::vector<std::string>{"ProbeThrowing:_start", "ProbeThrowing:_taiki",
                                                "ProbeB:_start", "ProbeB:_remove", "ProbeB:_delete",
                                                "ProbeThrowing:_fukki", "ProbeThrowing:_remove",
                                                "ProbeThrowing:_delete", "ProbeA:_start"}));
    // One line for each throw of ProbeThrowing: _start, _taiki, _fukki, _remove and _delete.
    // ProbeB and ProbeA add none.
    EXPECT_EQ(log.lines.size(), 5u);
    EXPECT_TRUE(log.contains("★ERROR:ProbeThrowing._taiki: _taiki failed"));
}

TEST_F(SceneControllerTest, WhileTheCoverClosesNoTouchReachesTheSceneBeneath) {
    sc->toScene("ProbeT");
    settle();
    h.step(8);  // the cover has opened and left
    int presses = 0;
    sc->getStartScene()->getChildByName("button")->addEventListener(rt::PointerEvent::DOWN,
                                                                    [&](rt::Event&) { ++presses; });
    // Two opposite corners, the centre, and spots near the top and the bottom right, so that a
    // shield covering only part of the stage would be noticed.
    const rt::Point points[] = {{1, 1}, {639, 959}, {320, 480}, {320, 40}, {600, 900}};
    for (rt::Point p : points)
        h.sim.tap(p);
    h.step();
    // The control run: it proves that the taps do hit the button, so the zero further down can
    // only come from the cover.
    ASSERT_EQ(presses, 5) << "without a cover every point reaches the button";
    presses = 0;
    sc->addScene("ProbeB");  // the scene stacked upon stays on the display until frame 10
    std::vector<int> frames;
    // Taps all five points at each cover frame from 2 to 9, which makes 40 taps. It stops at 10,
    // where the scene beneath leaves the display.
    while (sc->loading->currentFrame() < 10) {
        frames.push_back(sc->loading->currentFrame());
        for (rt::Point p : points)
            h.sim.tap(p);
        h.step();
    }
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(frames.front(), 2);
    EXPECT_EQ(frames.back(), 9);
}

TEST_F(SceneControllerTest, AnOpenInterstitialHoldsTheNewSceneUntilItCloses) {
    Main& m = *h.main;
    // Has to come first, because the test reaches into interAdMC right after the request.
    m.adManager->useInterAdMC();
    sc->toScene("ProbeA");
    m.adManager->interAdMC->dispFlg = 1;  // as if shown
    // Far more than the nine steps needed to reach frame 11, so the cover is seen to wait there
    // and not merely to pass by.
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
    // The cover is at frame 5, before any scene has been created, so suspend and resume find
    // nobody to forward to.
    h.step(3);
    sc->_chudan();
    sc->_active();
    settle();
    EXPECT_EQ(take(), (std::vector<std::string>{"ProbeA:_start"}));
    test::LogCapture log;
    EXPECT_NO_THROW(sc->_chudan());  // the scene's handler throws; the controller goes on
    sc->_active();
    // The exception from _chudan does not keep the following _active from reaching the scene.
    EXPECT_EQ(take(), (std::vector<std::string>{"ProbeA:_chudan", "ProbeA:_active"}));
    EXPECT_TRUE(log.contains("★ERROR:ProbeA._chudan"));
}

TEST_F(SceneControllerTest, TheEnclosingSceneIsOnlyTheCurrentOne) {
    sc->toScene("ProbeA");
    settle();
    rt::MovieClip* a = sc->getStartScene();
    // The pointer stays valid after addScene() below, because A is only set aside and keeps its
    // children.
    rt::DisplayObject* inner = a->getChildByName("inner");
    EXPECT_EQ(sc->getParentScene(inner), a);
    // Main lies above the scenes, so no scene encloses it.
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
    // Set far above the three changes made here, so the counter can be read without the limit
    // being reached.
    inter.setSceneChangeDispCnt(99);
    inter.setSceneChangeDispSec(0);
    sc->toScene("ProbeA");  // no current scene: not counted
    settle();
    sc->toScene("ProbeB");
    settle();
    sc->toScene("ProbeA", false);
    settle();
    // Of three changes only the one to ProbeB counts: the first had no current scene to leave, and
    // the last opted out by passing false.
    EXPECT_EQ(inter.kirikaeCntNow, 1);
}

}  // namespace
}  // namespace glintory::game
