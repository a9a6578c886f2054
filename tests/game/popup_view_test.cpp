// The popup stack on the sim: views over the backdrop, closing by animation or at once, and the
// backdrop taking every touch beneath it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/extend_button.h"
#include "game/popup_view.h"
#include "platform/sim/sim_platform.h"
#include "runtime/asset_library.h"

namespace glintory::game {
namespace {

/// A view that opens over frames 2..3, stands open at 4, closes over 5..6 and cues its scene at 7.
const char* kFixtures = R"({"symbols": [
  {"name": "TestPop", "frames": 7,
   "layers": [{"name": "look", "instances": [
     {"name": "panel", "shape": [{"roundRect": [170, 330, 300, 300], "radius": 20, "fill": "#FAFDD4"}]},
     {"name": "okButton", "shape": [{"rect": [220, 500, 200, 60], "fill": "#FF9966"}]}]}],
   "scripts": {"1": ["stop", "mouseOff"], "2": ["mouseOff"], "4": ["stop", "mouseOn"],
               "5": ["mouseOff"], "7": ["stop", {"cue": "finishPopAnimation"}]}},
  {"name": "SinglePop",
   "layers": [{"name": "look", "instances": [
     {"name": "panel", "shape": [{"rect": [170, 330, 300, 300], "fill": "#FAFDD4"}]}]}]},
  {"name": "TestScene",
   "layers": [
     {"name": "buttons", "instances": [
       {"name": "sceneButton", "shape": [{"rect": [20, 20, 120, 60], "fill": "#412A13"}]},
       {"name": "headerButton", "shape": [{"rect": [20, -80, 120, 60], "fill": "#412A13"}]}]},
     {"name": "popups", "instances": [
       {"name": "popupView", "symbol": "PopupView"},
       {"name": "viewA", "symbol": "TestPop"},
       {"name": "viewB", "symbol": "TestPop"},
       {"name": "single", "symbol": "SinglePop"}]}]}
]})";

// A path that can't be opened yields an empty string, not an error, so a wrong asset directory
// shows up only in what the symbol loader makes of empty text.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes both calls into one list, so a test can check their order as well as their number. A null
// object is logged as "start:none", which keeps a start without a placeholder apart from one with
// it.
struct FakeAd : Ad {
    std::vector<std::string> calls;
    void _start(rt::DisplayObject* obj) override {
        calls.push_back("start:" + (obj ? obj->name() : std::string("none")));
    }
    void _stop() override { calls.push_back("stop"); }
};

// Puts the real popup stack in a small scene where it shares one parent with the views it opens,
// since depth among siblings decides what is drawn and touched first. The raw pointers are
// borrowed from the clip tree that `scene` holds; the tests don't free them.
class PopupViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        library.addSymbolsFromJson(readFile(GLINTORY_ASSET_DIR "/symbols/popup.json"), "popup.json",
                                   errors);
        library.addSymbolsFromJson(kFixtures, "fixtures", errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        // The classes have to be registered before the clip is built: createClip makes the
        // instances, and childAs<PopupView> finds one only if the symbol was built as that class.
        library.classes().add<PopupView>("PopupView");
        library.classes().add<ExtendButton>("ExtendButton");

        scene = library.createClip("TestScene");
        stage.root().addChild(scene);
        popup = scene->childAs<PopupView>("popupView");
        viewA = scene->childAs<rt::MovieClip>("viewA");
        viewB = scene->childAs<rt::MovieClip>("viewB");
        single = scene->childAs<rt::MovieClip>("single");
        // A fatal failure here also keeps the test body from running, so the tests use these
        // pointers without checking them again.
        ASSERT_TRUE(popup && viewA && viewB && single);
        // What a scene's constructor does: set up the stack, hide the views, answer the cue.
        popup->_init(scene.get(), clicks);
        for (rt::MovieClip* v : {viewA, viewB, single})
            v->setVisible(false);
        // An animated close leaves the view on the stack until its last frame cues this handler,
        // which takes it off. Without the answer the view would stay in viewQueue after its
        // closing frames had run.
        scene->answerCue("finishPopAnimation", [this] {
            ++finished;
            popup->removeLastView();
        });
        sim.step(stage);
    }

    int depth(const rt::DisplayObject* o) const { return scene->childIndex(o); }
    // The last child is drawn on top, so the highest index is the front.
    rt::DisplayObject* front() const { return scene->childAt(scene->numChildren() - 1); }
    bool backdropShown() const { return popup->background->visible(); }
    void tap(rt::Point p) {
        sim.tap(p);
        sim.step(stage);
    }
    // Registers with the same click manager the popup was given, so the backdrop and the logged
    // buttons compete for one touch as they do in a scene.
    void logClicks(rt::DisplayObject* obj, const std::string& tag) {
        clicks.addEventListener(obj, [this, tag](MyEvent&) { log.push_back(tag); });
    }

    platform::SimPlatform sim;
    rt::Stage stage;
    rt::AssetLibrary library;
    MyClickManager clicks{-0.3};
    rt::MovieClipPtr scene;
    PopupView* popup = nullptr;
    rt::MovieClip *viewA = nullptr, *viewB = nullptr, *single = nullptr;
    // Counts the closing cues; it stays 0 when a view is closed without its animation.
    int finished = 0;
    std::vector<std::string> log;
};

TEST_F(PopupViewTest, SecondViewLiesAboveTheBackdropAndClosingItBringsTheFirstBack) {
    EXPECT_FALSE(backdropShown());
    popup->pushNewView(viewA);
    // The push itself moves the view to frame 2, so two steps bring it to 3 and then to 4, where
    // its script stops it.
    sim.step(stage, 2);
    EXPECT_EQ(viewA->currentFrame(), 4);
    EXPECT_FALSE(viewA->isPlaying());
    popup->pushNewView(viewB);
    sim.step(stage, 2);

    EXPECT_TRUE(backdropShown());
    EXPECT_TRUE(viewA->visible()) << "the first view stays, dimmed beneath the backdrop";
    EXPECT_LT(depth(viewA), depth(popup));
    EXPECT_EQ(front(), viewB);
    logClicks(viewA->getChildByName("okButton"), "A");
    logClicks(viewB->getChildByName("okButton"), "B");
    // Both views come from one symbol, so their okButtons cover the same area (x 220 to 420, y 500
    // to 560). The point lies in both, and only the front one may answer.
    tap({320, 530});
    EXPECT_EQ(log, std::vector<std::string>{"B"});

    popup->popView();
    EXPECT_EQ(viewB->currentFrame(), 5);
    sim.step(stage, 2);  // 6, then 7, whose cue calls removeLastView
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(viewB->visible());
    EXPECT_TRUE(backdropShown());
    EXPECT_EQ(front(), viewA);
    // The backdrop has to sit directly beneath the front view: with the fixture's six children,
    // viewA ends at index 5 and the popup at 4.
    EXPECT_EQ(depth(popup), scene->numChildren() - 2);
    EXPECT_EQ(popup->viewQueue.size(), 1u);
}

TEST_F(PopupViewTest, PopWhileOpeningPlaysOnFromTheNextFrame) {
    popup->pushNewView(viewA);
    EXPECT_EQ(viewA->currentFrame(), 2);
    // Closing only plays on from the current frame, so from frame 2 it leads to 3 and into the
    // open frame's stop, not to the closing frames.
    popup->popView();
    EXPECT_EQ(viewA->currentFrame(), 3);
    EXPECT_TRUE(viewA->isPlaying());
    EXPECT_EQ(popup->viewQueue.size(), 1u) << "a closing view stays on the stack";
    // The view's own open frame stops it; a second close then runs the closing frames.
    sim.step(stage);
    EXPECT_EQ(viewA->currentFrame(), 4);
    popup->popView();
    sim.step(stage, 2);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(popup->viewQueue.empty());
    EXPECT_FALSE(viewA->visible());
    EXPECT_FALSE(backdropShown());
}

TEST_F(PopupViewTest, PopWithoutAnimationHidesAtOnce) {
    popup->pushNewView(viewA);
    sim.step(stage, 2);
    popup->popView(false);
    EXPECT_FALSE(viewA->visible());
    EXPECT_FALSE(backdropShown());
    EXPECT_TRUE(popup->viewQueue.empty());
    // Five steps are more than the three that lead from frame 4 to the cue at 7, so a close that
    // had started playing would be counted here.
    sim.step(stage, 5);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(viewA->currentFrame(), 4);
}

// With one frame there is no closing animation and no cue to finish it, so popView has to take the
// view off the stack itself, even with its default argument. No step is run in between.
TEST_F(PopupViewTest, SingleFrameViewOpensAndClosesAtOnce) {
    popup->pushNewView(single);
    EXPECT_TRUE(single->visible());
    EXPECT_EQ(front(), single);
    popup->popView();
    EXPECT_FALSE(single->visible());
    EXPECT_FALSE(backdropShown());
    EXPECT_TRUE(popup->viewQueue.empty());
}

TEST_F(PopupViewTest, ClosingTheFrontViewResetsTheBackdropLookAndKeepsItUnderTheNextView) {
    // A look other than the first, so that the return to frame 1 can be seen. The removeAllView
    // test finds frame 2 still in place after the same two pushes, so it is the close that resets
    // it.
    popup->background->gotoAndStop(2);
    popup->pushNewView(viewA);
    popup->pushNewView(viewB);
    sim.step(stage, 2);
    popup->popView(false);
    EXPECT_EQ(popup->background->currentFrame(), 1);
    EXPECT_TRUE(backdropShown());
    EXPECT_TRUE(viewA->visible());
    EXPECT_EQ(front(), viewA);
}

TEST_F(PopupViewTest, RemoveAllHidesEveryViewAndTheBackdropInOneCall) {
    popup->background->gotoAndStop(2);
    popup->pushNewView(viewA);
    popup->pushNewView(viewB);
    sim.step(stage, 2);
    // Checked without a further step: the views go at once, with no closing frames and no cue.
    popup->removeAllView();
    EXPECT_FALSE(viewA->visible());
    EXPECT_FALSE(viewB->visible());
    EXPECT_FALSE(backdropShown());
    EXPECT_TRUE(popup->viewQueue.empty());
    EXPECT_EQ(popup->background->currentFrame(), 2) << "removing all leaves the backdrop's look";
}

TEST_F(PopupViewTest, TransparentStackStillTakesEveryTouchOutsideTheView) {
    auto* sceneButton = scene->getChildByName("sceneButton");
    auto* headerButton = scene->getChildByName("headerButton");  // moved up into a tall margin
    logClicks(sceneButton, "scene");
    logClicks(headerButton, "header");
    // Shows that the button answers while nothing is open; otherwise its later silence would prove
    // nothing.
    tap({80, 50});
    EXPECT_EQ(log, std::vector<std::string>{"scene"});

    popup->setAlpha(0);
    popup->pushNewView(viewA);
    sim.step(stage, 2);
    logClicks(viewA->getChildByName("okButton"), "ok");
    // Press and release are queued apart so that the pressed look can be checked between them; the
    // release is handled by the step inside the next tap.
    sim.queue(platform::SimPlatform::InputKind::Press, {80, 50});
    sim.step(stage);
    EXPECT_TRUE(sceneButton->colorTransform().isIdentity());
    EXPECT_TRUE(popup->background->colorTransform().isIdentity()) << "the backdrop shows no press";
    sim.queue(platform::SimPlatform::InputKind::Release, {80, 50});
    // Above the stage's top edge but inside headerButton (y -80 to -20), so the backdrop must
    // reach past the stage to take it.
    tap({80, -50});
    tap({320, 530});
    EXPECT_EQ(log, (std::vector<std::string>{"scene", "ok"}));
}

// The stack orders views by depth within its scene, and this clip hangs from the stage root
// instead. The push has to leave the queue, the clip and the backdrop as they were.
TEST_F(PopupViewTest, ViewOfAnotherParentIsNotOpened) {
    auto stray = library.createClip("TestPop");
    stray->setVisible(false);
    stage.root().addChild(stray);
    popup->pushNewView(stray.get());
    EXPECT_TRUE(popup->viewQueue.empty());
    EXPECT_FALSE(stray->visible());
    EXPECT_FALSE(backdropShown());
}

TEST_F(PopupViewTest, RootSlotIsHiddenWhileOpenAndShownWhenTheStackEmpties) {
    FakeAd ad;
    auto* aria = scene->getChildByName("sceneButton");
    popup->_init(scene.get(), clicks, &ad, aria);
    // Each push logs a stop. Removing viewA logs nothing because `single` is still open; removing
    // `single` empties the stack and logs the first start. removeAllView logs the second, though
    // the stack is already empty.
    popup->pushNewView(single);
    popup->pushNewView(viewA, false);
    popup->popView();  // viewA stands at frame 1 of 7 without animation: plays on
    popup->removeLastView();
    popup->removeLastView();
    popup->removeLastView();  // empty: only hides the backdrop
    popup->removeAllView();
    EXPECT_EQ(ad.calls,
              (std::vector<std::string>{"stop", "stop", "start:sceneButton", "start:sceneButton"}));

    // Without a placeholder to start over, the stack leaves the ad alone altogether: not even the
    // push logs a stop.
    FakeAd withoutPlaceholder;
    popup->_init(scene.get(), clicks, &withoutPlaceholder);
    popup->pushNewView(single);
    popup->popView();
    EXPECT_TRUE(withoutPlaceholder.calls.empty());
}

TEST_F(PopupViewTest, RemoveReleasesTheBackdropsClickRecord) {
    // The record was made by _init in SetUp, so _remove is its counterpart and has to be called to
    // take the backdrop out of the click manager.
    EXPECT_TRUE(clicks.hitCheck(popup->background));
    popup->_remove();
    EXPECT_FALSE(clicks.hitCheck(popup->background));
}

}  // namespace
}  // namespace glintory::game
