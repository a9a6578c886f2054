// Pointer routing and event dispatch: targets, bubbling, enter/leave, and tree edits mid-dispatch.
#include <gtest/gtest.h>

#include "runtime/container.h"
#include "runtime/shape.h"
#include "runtime/stage.h"

namespace glintory::rt {
namespace {

// Feeds pointer input and custom events to a small scene and checks which listeners hear them, in
// what order and in which coordinates. The fixture puts a button, holding a face and a smaller
// label, over a large backdrop. Tests attach listeners, then call the stage's pointer methods or
// dispatchEvent, and compare the strings the listeners logged. The last test uses a stage with no
// children instead.
std::shared_ptr<Shape> box(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->setName(name);
    s->addRect({0, 0, w, h}, 0xFF336699);
    s->setPosition(x, y);
    return s;
}

/// Records "<type>:<currentTarget>" for every listened event.
struct Probe {
    std::vector<std::string> log;
    // The listeners keep this and the bare type pointer, so the Probe must stay in place while
    // they can still be called, and the type strings must last as long.
    void listen(DisplayObject& o, std::initializer_list<const char*> types) {
        for (const char* t : types)
            o.addEventListener(t, [this, t](Event& e) {
                // currentTarget is the object whose listener is running, not the one that was hit,
                // so a bubbling event leaves one entry for each listening object on its way up.
                log.push_back(std::string(t) + ":" + e.currentTarget->name());
            });
    }
};

// In stage coordinates the face spans x 100 to 200 and y 100 to 150, and the label x 110 to 150
// and y 110 to 130.
class EventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // TargetRulesTable calls SetUp() again for each case, so the previous scene has to be
        // cleared before new objects replace the ones a case altered.
        stage.root().removeChildren();
        button = std::make_shared<Sprite>();
        button->setName("button");
        button->setPosition(100, 100);
        face = box("face", 0, 0, 100, 50);
        label = box("label", 10, 10, 40, 20);
        button->addChild(face);
        button->addChild(label);
        under = box("under", 0, 0, 640, 960);
        // Added before the button so that it lies beneath it.
        stage.root().addChild(under);
        stage.root().addChild(button);
    }
    Stage stage;
    std::shared_ptr<Sprite> button;
    std::shared_ptr<Shape> face, label, under;
    Probe probe;
};

TEST_F(EventsTest, PressAndReleaseGoToTheTopmostObjectAndBubble) {
    probe.listen(*label, {PointerEvent::DOWN, PointerEvent::UP});
    probe.listen(*button, {PointerEvent::DOWN, PointerEvent::UP});
    probe.listen(*under, {PointerEvent::DOWN, PointerEvent::UP});
    stage.pointerDown({115, 115});  // on the label, above the face
    stage.pointerUp({150, 140});    // on the face only
    // The release goes to what is under the pointer at that moment, not to the label that was
    // pressed. The face has no listener, so only the button logs it. The backdrop is a sibling and
    // not on the bubbling path.
    EXPECT_EQ(probe.log, (std::vector<std::string>{"pointerDown:label", "pointerDown:button",
                                                   "pointerUp:button"}));
}

TEST_F(EventsTest, TargetRulesTable) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        // In stage coordinates. With the button scaled by 2, (295, 195) maps to (97.5, 47.5)
        // inside it, just within the face's 100 by 50; unscaled, the point would miss the button.
        Point at;
        const char* target;
    };
    Case cases[] = {
        {"plain", [] {}, {115, 115}, "label"},
        {"label not mouse-enabled: the face below takes it",
         [&] { label->setMouseEnabled(false); },
         {115, 115},
         "face"},
        {"no mouse children: the container takes it",
         [&] { button->setMouseChildren(false); },
         {115, 115},
         "button"},
        {"no mouse children and not enabled: passes to what is beneath",
         [&] {
             button->setMouseChildren(false);
             button->setMouseEnabled(false);
         },
         {115, 115},
         "under"},
        {"fully transparent still takes touches", [&] { label->setAlpha(0); }, {115, 115}, "label"},
        {"invisible takes none", [&] { label->setVisible(false); }, {115, 115}, "face"},
        {"invisible container hides its children",
         [&] { button->setVisible(false); },
         {115, 115},
         "under"},
        {"scaled container maps the point", [&] { button->setScale(2); }, {295, 195}, "face"},
        {"outside everything but the backdrop", [] {}, {5, 5}, "under"},
    };
    for (auto& c : cases) {
        SetUp();
        // The lambdas reach the button and label through the fixture, so they change the objects
        // SetUp() has just made.
        c.arrange();
        DisplayObject* t = stage.objectUnder(c.at);
        EXPECT_EQ(t ? t->name() : "(none)", c.target) << c.what;
    }
}

TEST_F(EventsTest, EnterAndLeaveFollowTheChainWithoutBubbling) {
    probe.listen(*label, {PointerEvent::OVER, PointerEvent::OUT});
    probe.listen(*face, {PointerEvent::OVER, PointerEvent::OUT});
    probe.listen(*button, {PointerEvent::OVER, PointerEvent::OUT});
    stage.pointerMove({150, 140});  // face
    stage.pointerMove({115, 115});  // label: leaves face, stays in button
    stage.pointerMove({5, 5});      // leaves the button altogether
    // Entering is logged from the container inwards, leaving from the inside out. Going from face
    // to label logs nothing for the button, which is on both chains.
    EXPECT_EQ(probe.log, (std::vector<std::string>{"pointerOver:button", "pointerOver:face",
                                                   "pointerOut:face", "pointerOver:label",
                                                   "pointerOut:label", "pointerOut:button"}));
}

TEST_F(EventsTest, MoveIsReportedInTheListenersCoordinates) {
    Point local;
    button->addEventListener(PointerEvent::MOVE, [&](Event& e) { local = e.localPoint(); });
    stage.pointerMove({130, 120});
    // The point lies on the label, where it would be (20, 10), but the listener sits on the
    // button: 130 - 100 and 120 - 100.
    EXPECT_EQ(local, (Point{30, 20}));
}

TEST_F(EventsTest, HandlersThatChangeTheTreeDoNotBreakTheDispatch) {
    std::vector<std::string> seen;
    // Declared ahead of the first listener, which captures it by reference and reads the id only
    // once the press arrives.
    ListenerId second = 0;
    label->addEventListener(PointerEvent::DOWN, [&](Event&) {
        seen.push_back("label-1");
        button->removeChild(label.get());    // leaves the tree mid-dispatch
        label->removeEventListener(second);  // a later listener is skipped
        label->addEventListener(PointerEvent::DOWN, [&](Event&) { seen.push_back("added"); });
        stage.root().removeChild(button.get());
    });
    second =
        label->addEventListener(PointerEvent::DOWN, [&](Event&) { seen.push_back("label-2"); });
    button->addEventListener(PointerEvent::DOWN, [&](Event&) { seen.push_back("button"); });
    stage.root().addEventListener(PointerEvent::DOWN, [&](Event&) { seen.push_back("root"); });
    stage.pointerDown({115, 115});
    // The button and root still hear the press although the label and button were detached on the
    // way, while the listener added during the dispatch does not run for this event.
    EXPECT_EQ(seen, (std::vector<std::string>{"label-1", "button", "root"}));
}

TEST_F(EventsTest, CustomEventsBubbleUntilStopped) {
    std::vector<std::string> seen;
    button->addEventListener("MY_CLICK",
                             [&](Event& e) { seen.push_back("button"), e.stopPropagation(); });
    stage.root().addEventListener("MY_CLICK", [&](Event&) { seen.push_back("root"); });
    Event bubbling("MY_CLICK", true);
    label->dispatchEvent(bubbling);
    EXPECT_EQ(bubbling.target, label.get());
    Event direct("MY_CLICK", false);
    button->dispatchEvent(direct);
    // One entry comes from each dispatch: the first bubbled up from the label and was stopped at
    // the button, the second was sent to the button itself.
    EXPECT_EQ(seen, (std::vector<std::string>{"button", "button"}));
}

}  // namespace
}  // namespace glintory::rt

namespace glintory::rt {
namespace {

TEST(StageInput, APressOnNothingStillReachesTheRoot) {
    Stage stage;
    std::vector<std::string> seen;
    // type is captured by value because the loop variable is gone by the time the events arrive.
    for (const char* type : {PointerEvent::DOWN, PointerEvent::MOVE, PointerEvent::UP})
        stage.root().addEventListener(type, [&stage, &seen, type](Event& e) {
            seen.push_back(type);
            EXPECT_EQ(e.target, &stage.root());
        });
    stage.pointerDown({5, 5});
    stage.pointerMove({6, 6});
    stage.pointerUp({6, 6});
    EXPECT_EQ(seen,
              (std::vector<std::string>{PointerEvent::DOWN, PointerEvent::MOVE, PointerEvent::UP}));
}

}  // namespace
}  // namespace glintory::rt
