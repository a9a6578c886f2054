// Timeline playback: frame scripts, stops, queued gotos, labels, cues, instance identity, tweens.
#include <gtest/gtest.h>

#include "runtime/asset_library.h"
#include "runtime/movie_clip.h"
#include "runtime/stage.h"
#include "tick_host.h"

namespace glintory::rt {
namespace {

// Frames count from 1 and the keys under "scripts" are frame numbers. The "from" and "to" of an
// instance are both inclusive: ghost, from 3 to 4, is on the display on frames 3 and 4 and gone on
// frame 6. A "class" entry names a C++ class that SetUp registers.
const char* kFixture = R"({"symbols": [
  {"name": "Dot", "layers": [{"name": "a", "instances": [{"shape": [{"rect": [0, 0, 10, 10], "fill": "#FF0000"}]}]}]},
  {"name": "Counter", "frames": 5, "labels": {"start": 1, "open": 3},
   "scripts": {"3": [{"cue": "onThree"}]}},
  {"name": "Holder", "frames": 5, "scripts": {"3": ["stop"]}},
  {"name": "Jumper", "frames": 6,
   "scripts": {"2": [{"gotoAndStop": 5}, {"cue": "afterGoto"}], "5": [{"cue": "onFive"}]}},
  {"name": "Mover", "frames": 10, "layers": [{"name": "dots", "instances": [
     {"name": "dot", "symbol": "Dot", "from": 1, "to": 10, "x": 0, "alpha": 1,
      "keyframes": [{"frame": 1, "tween": true}, {"frame": 5, "x": 100, "alpha": 0}, {"frame": 8, "x": 20}]},
     {"name": "ghost", "symbol": "Dot", "from": 3, "to": 4}]}]},
  {"name": "SelfHider", "scripts": {"1": ["hide"]}},
  {"name": "Sleeper", "frames": 6, "scripts": {"1": ["stop", "hide"]},
   "layers": [{"name": "a", "instances": [{"symbol": "Dot"}]}]},
  {"name": "Caller", "scripts": {"1": [{"cue": "callForSleeper"}]}},
  {"name": "Reaction", "frames": 4, "scripts": {"4": ["stop", "hide"]},
   "layers": [{"name": "a", "instances": [{"symbol": "Dot"}]}]},
  {"name": "Pose", "frames": 3, "layers": [{"name": "a", "instances": [
     {"name": "reaction", "symbol": "Reaction"}]}]},
  {"name": "Chara", "frames": 3, "scripts": {"1": ["stop"]}, "layers": [{"name": "a", "instances": [
     {"name": "pose", "symbol": "Pose", "from": 1, "to": 1},
     {"name": "other", "symbol": "Dot", "from": 2, "to": 3}]}]},
  {"name": "Faint", "class": "FaintClass", "frames": 2},
  {"name": "Lamp", "frames": 3, "labels": {"lit": 3}, "scripts": {"1": ["stop"]}},
  {"name": "Box", "layers": [{"name": "a", "instances": [{"name": "lamp", "symbol": "Lamp"}]}]},
  {"name": "Actor", "frames": 2, "layers": [{"name": "a", "instances": [
     {"name": "lamp", "symbol": "Lamp"}, {"name": "box", "symbol": "Box"}]}],
   "scripts": {"2": ["stop", {"alpha": 0.5}, {"gotoAndPlay": 2, "child": "lamp"},
                     {"gotoAndStop": "lit", "child": "box.lamp"}, {"gotoAndStop": 1, "child": "nobody"},
                     "removeSelf", {"cue": "afterRemoval"}]}},
  {"name": "FaintHolder", "frames": 4, "scripts": {"1": ["stop"]}, "layers": [{"name": "a", "instances": [
     {"name": "faint", "symbol": "Faint", "x": 10, "from": 1, "to": 2,
      "keyframes": [{"frame": 2, "y": 20}]}]}]},
  {"name": "Asker", "frames": 2, "scripts": {"2": [{"cue": "ping"}]}},
  {"name": "Middle", "layers": [{"name": "l", "instances": [{"name": "asker", "symbol": "Asker"}]}]},
  {"name": "Outer", "layers": [{"name": "l", "instances": [{"name": "middle", "symbol": "Middle"}]}]},
  {"name": "Greeter", "class": "GreeterClass", "scripts": {"1": [{"cue": "hello"}]}}
]})";

class Greeter : public MovieClip {
public:
    explicit Greeter(const ClipArgs& a) : MovieClip(a) {}
    void greet() { ++greeted; }
    // Ties the cue name to a method, so the class answers "hello" without an answerCue call. The
    // registry takes the names from here, and a test reads them back.
    static constexpr Cue<Greeter> kCues[] = {{"hello", &Greeter::greet}};
    int greeted = 0;
};

/// A class that sets its own opacity and visibility, as invisible touch areas do.
class Faint : public MovieClip {
public:
    // The position is read in the constructor body to show what is already set by then. The
    // opacity set here is one that neither the placement nor a keyframe in the fixture mentions,
    // so the timeline has to leave it alone.
    explicit Faint(const ClipArgs& a) : MovieClip(a) {
        placedX = x();
        setAlpha(0.25);
    }
    double placedX = -1;
};

class TimelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        lib.classes().add<Greeter>("GreeterClass");
        lib.classes().add<Faint>("FaintClass");
        ASSERT_TRUE(lib.addSymbolsFromJson(kFixture, "fixture", errors)) << errors.front();
    }
    // Creates the symbol's clip and attaches it to the root, where ticks reach it. Frame 1's
    // script has not run on return; it waits for a tick. The returned pointer also keeps the clip
    // alive after a script removes it from its parent.
    std::shared_ptr<MovieClip> place(const std::string& name) {
        auto clip = lib.createClip(name);
        stage.root().addChild(clip);
        return clip;
    }
    AssetLibrary lib;
    Stage stage;
    test::TickHost host;
};

TEST_F(TimelineTest, ScriptRunsOnceEachTimeItsFrameIsEntered) {
    auto clip = place("Counter");
    int hits = 0;
    stage.root().answerCue("onThree", [&] { ++hits; });
    host.ticks(stage, 3);  // frames 1 (first drawn), 2, 3
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(hits, 1);
    host.ticks(stage, 5);  // 4 5 1 2 3
    EXPECT_EQ(hits, 2);
    clip->gotoAndStop(3);  // already there: not entered again
    EXPECT_EQ(hits, 2);
    // Leaves frame 3 first, so that the goto to "open", which is frame 3 as well, counts as an
    // entry.
    clip->gotoAndStop(1);
    clip->gotoAndStop("open");  // reached by a goto: runs at once
    EXPECT_EQ(hits, 3);
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(TimelineTest, StopInAScriptHoldsTheClip) {
    auto clip = place("Holder");
    host.ticks(stage, 10);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_FALSE(clip->isPlaying());
    // Playing on from the stopped frame does not run its script again, or the clip would stop at 3
    // once more.
    clip->play();
    host.ticks(stage, 1);
    EXPECT_EQ(clip->currentFrame(), 4);
}

// Frame 2's script asks for frame 5 and then sends a cue. The cue still sees frame 2, because the
// jump waits for the script's end; then frame 5 is entered and its own script runs within the same
// second tick.
TEST_F(TimelineTest, GotoFromAScriptIsQueuedUntilTheScriptEnds) {
    auto clip = place("Jumper");
    std::vector<std::string> order;
    stage.root().answerCue(
        "afterGoto", [&] { order.push_back("after@" + std::to_string(clip->currentFrame())); });
    stage.root().answerCue(
        "onFive", [&] { order.push_back("five@" + std::to_string(clip->currentFrame())); });
    host.ticks(stage, 2);
    EXPECT_EQ(order, (std::vector<std::string>{"after@2", "five@5"}));
    EXPECT_EQ(clip->currentFrame(), 5);
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(TimelineTest, GotoFromCodeCalledByACueIsQueuedToo) {
    auto clip = place("Counter");
    stage.root().answerCue("onThree", [&] {
        // The handler runs inside frame 3's script, so the goto is held back just as one written
        // in the script would be. The clip reads 3 here and 5 once the tick is over.
        clip->gotoAndStop(5);
        EXPECT_EQ(clip->currentFrame(), 3);
    });
    host.ticks(stage, 3);
    EXPECT_EQ(clip->currentFrame(), 5);
}

TEST_F(TimelineTest, LabelsResolveAndTheCurrentLabelCarriesOver) {
    auto clip = place("Counter");
    struct Case {
        int frame;
        const char* label;
        const char* exact;
    };
    // Frame 2 has no label of its own: currentLabel falls back to "start" from frame 1, while
    // currentFrameLabel is empty. Frame 5 falls back to "open" from frame 3 in the same way.
    for (Case c : {Case{1, "start", "start"}, Case{2, "start", ""}, Case{3, "open", "open"},
                   Case{5, "open", ""}}) {
        clip->gotoAndStop(c.frame);
        EXPECT_EQ(clip->currentLabel(), c.label) << c.frame;
        EXPECT_EQ(clip->currentFrameLabel(), c.exact) << c.frame;
    }
    test::LogCapture log;
    // An unknown label is logged and the clip stays on the frame where the last case left it.
    clip->gotoAndStop("nowhere");
    EXPECT_EQ(clip->currentFrame(), 5);
    EXPECT_TRUE(log.contains("no label \"nowhere\""));
}

TEST_F(TimelineTest, FramesAreClampedAndStepped) {
    auto clip = place("Counter");
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 5);
    // Stepping past the last frame stays there, unlike playback, which wraps from 5 to 1.
    clip->nextFrame();
    EXPECT_EQ(clip->currentFrame(), 5);
    clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), 4);
    clip->gotoAndPlay(0);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_EQ(clip->totalFrames(), 5);
}

// Asker sends its cue on frame 2, hence two ticks. The cue climbs from asker through middle to
// outer and ends at the first one that answers, so outer's handler is not called.
TEST_F(TimelineTest, CueReachesOnlyTheNearestOwnerThatAnswers) {
    auto outer = place("Outer");
    auto* middle = outer->childAs<MovieClip>("middle");
    ASSERT_NE(middle, nullptr);
    int outerHits = 0, middleHits = 0;
    outer->answerCue("ping", [&] { ++outerHits; });
    middle->answerCue("ping", [&] { ++middleHits; });
    host.ticks(stage, 2);
    EXPECT_EQ(middleHits, 1);
    EXPECT_EQ(outerHits, 0);

    // This Asker sits directly under the root, beside outer, so neither handler is above it. Its
    // cue finds no answer and is logged.
    auto lone = place("Asker");
    test::LogCapture log;
    host.ticks(stage, 2);
    EXPECT_TRUE(log.contains("cue \"ping\""));
}

TEST_F(TimelineTest, InstancesKeepTheirIdentity) {
    auto clip = place("Mover");
    DisplayObject* dot = clip->getChildByName("dot");
    // instance finds a timeline child by name even while it is off the display list.
    DisplayObject* ghost = clip->instance("ghost");
    ASSERT_NE(dot, nullptr);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->parent(), nullptr);  // not present on frame 1, yet reachable by name
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->getChildByName("ghost"), ghost);
    EXPECT_EQ(ghost->parent(), clip.get());
    clip->gotoAndStop(6);
    EXPECT_EQ(ghost->parent(), nullptr);
    clip->gotoAndStop(4);
    EXPECT_EQ(ghost->parent(), clip.get());
    EXPECT_EQ(clip->getChildByName("dot"), dot);
    // ghost was attached again after dot had been there throughout; it still goes in above dot, as
    // the fixture lists them.
    EXPECT_LT(clip->childIndex(dot), clip->childIndex(ghost));  // layer order is kept
}

TEST_F(TimelineTest, TweensInterpolateAndCodeChangesLastUntilTheNextKey) {
    auto clip = place("Mover");
    DisplayObject* dot = clip->getChildByName("dot");
    struct Case {
        int frame;
        double x, alpha;
    };
    // The tween from frame 1 to 5 has four steps, so frame 2 is a quarter of the way: x is 25 and
    // opacity 0.75. The key at 5 has no tween and holds through 7. The key at 8 sets x alone, so
    // the opacity stays 0.
    for (Case c : {Case{1, 0, 1}, Case{2, 25, 0.75}, Case{3, 50, 0.5}, Case{5, 100, 0},
                   Case{7, 100, 0}, Case{8, 20, 0}}) {
        clip->gotoAndStop(c.frame);
        EXPECT_DOUBLE_EQ(dot->x(), c.x) << "frame " << c.frame;
        EXPECT_DOUBLE_EQ(dot->alpha(), c.alpha) << "frame " << c.frame;
    }
    clip->gotoAndStop(5);
    dot->setX(333);
    clip->gotoAndStop(7);  // same keyframe: the timeline leaves it alone
    EXPECT_DOUBLE_EQ(dot->x(), 333);
    clip->gotoAndStop(8);
    EXPECT_DOUBLE_EQ(dot->x(), 20);
}

TEST_F(TimelineTest, CodeClassAnswersItsFirstFrameCue) {
    auto g = std::dynamic_pointer_cast<Greeter>(lib.createClip("Greeter"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(lib.classes().find("GreeterClass")->cues, std::vector<std::string>{"hello"});
    stage.root().addChild(g);
    EXPECT_EQ(g->greeted, 0);  // frame 1's script waits for the stage's script phase
    host.ticks(stage, 1);
    EXPECT_EQ(g->greeted, 1);
}

TEST_F(TimelineTest, ClipCreatedByAFrameHandlerRunsItsFirstScriptBeforeItIsDrawn) {
    std::shared_ptr<MovieClip> made;
    // The handler attaches the clip in the middle of a tick. That same tick must still run the
    // clip's first script, which hides it.
    auto id = stage.addFrameHandler([&] {
        if (!made) made = place("SelfHider");
    });
    host.ticks(stage, 1);
    stage.removeFrameHandler(id);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->visible());
}

/// A host that attaches a clip in its timer or input phase.
struct AttachingHost : test::TickHost {
    // Each function runs once: std::exchange empties the member before the call, so later ticks
    // find nothing to run.
    std::function<void()> onTimers, onInput;
    void fireDueTimers() override {
        if (onTimers) std::exchange(onTimers, nullptr)();
    }
    void deliverInput(Stage&) override {
        if (onInput) std::exchange(onInput, nullptr)();
    }
};

TEST_F(TimelineTest, ANewClipRunsItsFirstFrameScriptBeforeItIsDrawnInEveryPhase) {
    for (std::string phase : {"before the first tick", "timers", "input", "frame handler",
                              "cue of a clip made by a frame handler"}) {
        // This stage and host shadow the fixture's, so a phase starts with nothing left over from
        // the one before.
        Stage stage;
        AttachingHost host;
        std::shared_ptr<MovieClip> made;
        // Sleeper has something to draw but stops and hides itself on frame 1. If a tick drew it
        // before running that script, the host's list would not be empty.
        auto attach = [&] { made = lib.createClip("Sleeper"), stage.root().addChild(made); };
        if (phase == "before the first tick") attach();
        if (phase == "timers") host.onTimers = attach;
        if (phase == "input") host.onInput = attach;
        bool handled = false;
        stage.addFrameHandler([&] {
            // Acts on the first frame and returns early afterwards, so the later ticks attach no
            // further clips.
            if (std::exchange(handled, true)) return;
            if (phase == "frame handler") attach();
            if (phase == "cue of a clip made by a frame handler")
                stage.root().addChild(lib.createClip("Caller"));
        });
        // Caller's first script sends this cue, so Sleeper is created while scripts are already
        // running. Its own first script must still run before that tick draws.
        stage.root().answerCue("callForSleeper", attach);
        host.ticks(stage, 1);
        ASSERT_NE(made, nullptr) << phase;
        EXPECT_TRUE(host.last.empty()) << phase << ": drawn before its first script ran";
        // Sleeper has six frames; staying on frame 1 through three more ticks shows that its stop
        // took effect too.
        host.ticks(stage, 3);
        EXPECT_EQ(made->currentFrame(), 1) << phase;
        EXPECT_FALSE(made->visible()) << phase;
    }
}

// chara stops on frame 1, so pose stays present and loops over its three frames. Its looping does
// not restart reaction, which spans them all and plays once to frame 4. A restart takes leaving
// the span and coming back.
TEST_F(TimelineTest, AChildThatComesBackIntoItsSpanStartsOver) {
    auto chara = place("Chara");
    auto* pose = chara->childAs<MovieClip>("pose");
    auto* reaction = pose->childAs<MovieClip>("reaction");
    host.ticks(stage, 6);  // the nested one-shot reaction plays out and hides itself
    EXPECT_EQ(reaction->currentFrame(), 4);
    EXPECT_FALSE(reaction->visible());
    pose->setX(77);  // code moved it while it was present
    // pose spans frame 1 alone, so frame 2 takes it off the display.
    chara->gotoAndStop(2);
    EXPECT_EQ(pose->parent(), nullptr);
    chara->gotoAndStop(1);  // the same instances, starting over from frame 1
    EXPECT_EQ(chara->childAs<MovieClip>("pose"), pose);
    EXPECT_EQ(pose->childAs<MovieClip>("reaction"), reaction);
    EXPECT_EQ(pose->currentFrame(), 1);
    EXPECT_EQ(reaction->currentFrame(), 1);
    EXPECT_TRUE(reaction->visible());
    // Coming back restores the placement from the timeline, so the 77 set by code is gone.
    EXPECT_DOUBLE_EQ(pose->x(), 0);
    host.ticks(stage, 1);  // first drawn on frame 1, then it plays again
    EXPECT_EQ(reaction->currentFrame(), 1);
    host.ticks(stage, 3);
    EXPECT_EQ(reaction->currentFrame(), 4);
    EXPECT_FALSE(reaction->visible());
}

TEST_F(TimelineTest, ACodeClassSeesItsPlacementAndKeepsWhatItSetsItself) {
    auto holder = place("FaintHolder");
    auto* faint = dynamic_cast<Faint*>(holder->getChildByName("faint"));
    ASSERT_NE(faint, nullptr);
    EXPECT_DOUBLE_EQ(faint->placedX, 10);  // placed before its constructor body ran
    struct Case {
        int frame;
        double y, alpha;
    };
    // Frame 2's keyframe moves it but does not change its opacity; after leaving its span and
    // coming back it is as it was built.
    for (Case c : {Case{1, 0, 0.25}, Case{2, 20, 0.25}, Case{4, 20, 0.25}, Case{1, 0, 0.25}}) {
        holder->gotoAndStop(c.frame);
        EXPECT_DOUBLE_EQ(faint->y(), c.y) << c.frame;
        EXPECT_DOUBLE_EQ(faint->alpha(), c.alpha) << c.frame;
        EXPECT_DOUBLE_EQ(faint->x(), 10) << c.frame;
    }
}

// Actor's second frame runs its steps in order. A step for a child that does not exist is logged
// and the next ones still run. A dotted name such as "box.lamp" is a path through nested clips.
// After removeSelf the script goes on, but its last cue has no parent to climb to, so the root's
// handler is not called.
TEST_F(TimelineTest, ScriptsSetOpacityMoveNamedChildrenAndRemoveTheClip) {
    auto actor = place("Actor");
    int heard = 0;
    stage.root().answerCue("afterRemoval", [&] { ++heard; });
    test::LogCapture log;
    host.ticks(stage, 2);
    EXPECT_DOUBLE_EQ(actor->alpha(), 0.5);
    EXPECT_EQ(actor->childAs<MovieClip>("lamp")->currentFrame(), 2);
    EXPECT_TRUE(actor->childAs<MovieClip>("lamp")->isPlaying());
    EXPECT_EQ(actor->childAs<MovieClip>("box.lamp")->currentFrame(), 3);
    EXPECT_TRUE(log.contains("no child clip \"nobody\""));
    EXPECT_EQ(actor->parent(), nullptr);
    EXPECT_EQ(heard, 0);  // off the display, a cue reaches only the clip itself
}

// The clip is never attached to the stage, so ticks do not reach it and it stays on frame 1.
TEST_F(TimelineTest, ClipsOffTheStageDoNotAdvance) {
    auto clip = lib.createClip("Counter");
    host.ticks(stage, 3);
    EXPECT_EQ(clip->currentFrame(), 1);
}

// Two faults fall in different ticks and phases: the cue throws on the third tick, when the clip
// enters frame 3, and the handler throws on its fourth call. Both are caught within the tick, and
// the six ticks take the clip through 1 2 3 4 5 1.
TEST_F(TimelineTest, AFaultInAPhaseIsLoggedAndTheTickGoesOn) {
    auto clip = place("Counter");
    int thrown = 0, handled = 0;
    stage.root().answerCue("onThree", [&] {
        ++thrown;
        throw std::logic_error("a fault in a cue");
    });
    stage.addFrameHandler([&] {
        // Counts before throwing, so the failing call is included in the total of 6. The handler
        // stays registered after its fault.
        if (++handled == 4) throw std::runtime_error("a fault in a loop");
    });
    test::LogCapture log;
    host.ticks(stage, 6);
    EXPECT_EQ(thrown, 1);
    EXPECT_EQ(handled, 6) << "the loop runs on every frame after its fault";
    EXPECT_EQ(clip->currentFrame(), 1)
        << "the timeline went on past the failing script and wrapped";
    EXPECT_EQ(stage.frameCount(), 6u);
    EXPECT_TRUE(log.contains("frame scripts phase stopped by an uncaught fault: a fault in a cue"));
    EXPECT_TRUE(log.contains("enter frame phase stopped by an uncaught fault: a fault in a loop"));
}

}  // namespace
}  // namespace glintory::rt

namespace glintory::rt {
namespace {

// Outside a tick nothing catches the fault, so it reaches the caller of gotoAndStop. The clip must
// still leave its state of running a script on the way out; otherwise the next goto would be
// queued and the clip would stay on frame 3.
TEST_F(TimelineTest, AThrowingCueLeavesLaterGotosImmediate) {
    auto clip = place("Counter");
    stage.root().answerCue("onThree", [] { throw std::logic_error("a fault in a handler"); });
    EXPECT_THROW(clip->gotoAndStop(3), std::logic_error);
    clip->gotoAndStop(5);  // not queued behind a script that never ended
    EXPECT_EQ(clip->currentFrame(), 5);
}

}  // namespace
}  // namespace glintory::rt
