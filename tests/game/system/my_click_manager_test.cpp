// Touch handling on the stage: press feedback, clicks, cancelled presses, keys and release by
// scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/system/my_click_manager.h"
#include "runtime/container.h"
#include "runtime/shape.h"
#include "runtime/stage.h"

namespace glintory::game {
namespace {

// Sends pointer events to a stage and checks what the click manager makes of them. The fixture
// puts one button into a scene; each test registers handlers on it, presses, moves and releases at
// stage points, then reads the log the handlers fill and the colour the button is drawn with.
// Stage, manager, button and log are shared within a test, so one that runs several registrations
// in turn has to clear the log and the button's listeners between them.
constexpr std::uint32_t kFill = 0xFF6496C8;

// The rectangle starts at the shape's own origin and only the position moves it, so local
// coordinates count from the top left corner. A plate passed straight to addChild is kept alive by
// its parent alone.
std::shared_ptr<rt::Shape> plate(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<rt::Shape>();
    s->setName(name);
    s->addRect({0, 0, w, h}, kFill);
    s->setPosition(x, y);
    return s;
}

// The button covers x 100 to 300 and y 100 to 180 on the stage. So (150, 140) is on its left
// picture, (250, 140) on its right one, and (50, 50) and (500, 500) are off it.
class MyClickManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = std::make_shared<rt::Sprite>();
        scene->setName("scene");
        stage.root().addChild(scene);
        // A button of two pictures side by side, as editor buttons are made.
        button = std::make_shared<rt::Sprite>();
        button->setName("button");
        button->setPosition(100, 100);
        button->addChild(plate("left", 0, 0, 100, 80));
        button->addChild(plate("right", 100, 0, 100, 80));
        scene->addChild(button);
    }

    /// Records "<type>:<target name>" for the game's events arriving at `o`.
    void probe(rt::DisplayObject& o) {
        for (const char* type : {MyEvent::MY_DOWN, MyEvent::MY_CLICK, MyEvent::MY_MOVE,
                                 MyEvent::MY_OUT, MyEvent::MY_OVER})
            o.addEventListener(type, [this, type](rt::Event& e) {
                // Logs the event's target and not `o`, so the log shows that the manager raises
                // events on the registered button and not on the picture under the pointer.
                log.push_back(std::string(type) + ":" + e.target->name());
            });
    }
    // The tag is captured by value, because the handler is called long after the argument is gone.
    MyClickManager::Handler record(const std::string& tag) {
        return [this, tag](MyEvent&) { log.push_back(tag); };
    }
    /// The colour the button's left picture is drawn with.
    std::uint32_t drawnColour() {
        // The first shape in the render list is the left picture, the first child of the only
        // button. Going through the render list shows that brightness set on the button reaches
        // its pictures. A result of 0 means that no shape was drawn.
        for (auto& cmd : stage.buildRenderList())
            if (cmd.kind == rt::RenderKind::Shape) return cmd.colour.apply(kFill);
        return 0;
    }

    rt::Stage stage;
    // -0.3 is the brightness while pressed: colours are multiplied by 1 - 0.3 = 0.7.
    MyClickManager clicks{-0.3};
    std::shared_ptr<rt::Sprite> scene, button;
    std::vector<std::string> log;
};

TEST_F(MyClickManagerTest, PressDrawsTheButtonAtSevenTenthsUntilRelease) {
    clicks.addEventListener(button.get(), record("click"));
    stage.pointerDown({150, 140});
    EXPECT_EQ(drawnColour(), 0xFF46698Cu);  // 100,150,200 times 0.7
    stage.pointerUp({150, 140});
    EXPECT_EQ(drawnColour(), kFill);
    EXPECT_EQ(log, std::vector<std::string>{"click"});
}

TEST_F(MyClickManagerTest, PressSlideOffSlideBackAndReleaseIsNoClick) {
    clicks.addEventListener(button.get(), record("click"));
    stage.pointerDown({150, 140});
    stage.pointerMove({250, 140});  // from the left picture to the right one: still on the button
    EXPECT_EQ(drawnColour(), 0xFF46698Cu);
    EXPECT_TRUE(clicks.is_down(button.get()));
    stage.pointerMove({500, 500});
    EXPECT_EQ(drawnColour(), kFill) << "back at rest as soon as the pointer leaves";
    EXPECT_FALSE(clicks.is_down(button.get()));
    // Coming back does not revive the press: leaving ended it, so the release over the button logs
    // nothing.
    stage.pointerMove({150, 140});
    stage.pointerUp({150, 140});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(drawnColour(), kFill);
}

// The handlers in the table are empty on purpose. The log is filled by the probe on the button,
// which shows the events raised and not the handlers called.
TEST_F(MyClickManagerTest, WhichEventsEachRegistrationRaises) {
    struct Case {
        const char* what;
        std::function<void(MyClickManager&, rt::DisplayObject*)> registration;
        std::vector<std::string> pressMoveRelease;
    };
    const Case cases[] = {
        {"click only",
         [](MyClickManager& m, rt::DisplayObject* o) { m.addEventListener(o, [](MyEvent&) {}); },
         {"MY_CLICK:button"}},
        {"press only",
         [](MyClickManager& m, rt::DisplayObject* o) {
             m.addEventListenerDown(o, [](MyEvent&) {});
         },
         {"MY_DOWN:button"}},
        {"press and click",
         [](MyClickManager& m, rt::DisplayObject* o) {
             m.addEventListenerDownUp(
                 o, [](MyEvent&) {}, [](MyEvent&) {});
         },
         {"MY_DOWN:button", "MY_CLICK:button"}},
        {"click, then press: press replaces click",
         [](MyClickManager& m, rt::DisplayObject* o) {
             // The later registration wins: the same press and release now raises MY_DOWN and no
             // MY_CLICK.
             m.addEventListener(o, [](MyEvent&) {});
             m.addEventListenerDown(o, [](MyEvent&) {});
         },
         {"MY_DOWN:button"}},
        {"move only: moves while pressed",
         [](MyClickManager& m, rt::DisplayObject* o) {
             m.addEventListenerMove(o, [](MyEvent&) {});
         },
         {"MY_MOVE:button"}},
        {"enter",
         [](MyClickManager& m, rt::DisplayObject* o) {
             m.addEventListenerOver(o, [](MyEvent&) {});
         },
         {"MY_OVER:button"}},
    };
    // Each row sees the same path: outside, press, one move, release, one move inside, outside.
    // One move while pressed gives one MY_MOVE, and one entry gives one MY_OVER however often the
    // pointer moves on inside.
    for (const Case& c : cases) {
        log.clear();
        // A manager of its own for each row, so that registrations do not add up from row to row.
        MyClickManager manager(-0.3);
        c.registration(manager, button.get());
        probe(*button);
        stage.pointerMove({50, 50});  // a move before the press raises nothing
        stage.pointerDown({150, 140});
        stage.pointerMove({160, 140});
        stage.pointerUp({160, 140});
        stage.pointerMove({170, 140});  // nor one after the release
        stage.pointerMove({50, 50});
        EXPECT_EQ(log, c.pressMoveRelease) << c.what;
        button->removeAllEventListeners();  // the probe; the manager's record goes with it
        // The button outlives this row's manager and serves the next row, so its registration is
        // taken back before the manager goes out of scope.
        manager.removeEventListener(button.get());
    }
}

// A registration for moves alone gives no press feedback: the colour stays full while the pointer
// is down, where a click registration would draw it at 0.7.
TEST_F(MyClickManagerTest, MoveOnlyRegistrationChangesNoBrightness) {
    clicks.addEventListenerMove(button.get(), record("move"));
    stage.pointerDown({150, 140});
    EXPECT_EQ(drawnColour(), kFill);
    stage.pointerMove({160, 140});
    stage.pointerUp({160, 140});
    EXPECT_EQ(log, std::vector<std::string>{"move"});
}

TEST_F(MyClickManagerTest, LeavingWhilePressedRaisesOutAndTheReleaseElsewhereNothing) {
    clicks.addEventListenerDownUp(button.get(), record("down"), record("up"));
    // Adds to the down and up handlers on the same button and does not replace them, unlike a
    // press registration made after a click one.
    clicks.addEventListenerOut(button.get(), record("out"));
    stage.pointerDown({150, 140});
    stage.pointerUp({500, 500});  // lifted off the button without a move in between
    EXPECT_EQ(log, (std::vector<std::string>{"down", "out"}));
}

// The listener sits on the parent scene, so it hears the click only if the event bubbles. The
// point (230, 130) less the button's position (100, 100) gives (130, 30). It lies on the right
// picture, where x would be 30, so 130 proves that the button's coordinates are used.
TEST_F(MyClickManagerTest, EventsBubbleWithThePointerInTheButtonsCoordinates) {
    clicks.addEventListener(button.get(), record("click"));
    double x = -1, y = -1;
    rt::DisplayObject* target = nullptr;
    scene->addEventListener(MyEvent::MY_CLICK, [&](rt::Event& e) {
        auto& my = dynamic_cast<MyEvent&>(e);
        x = my.localX, y = my.localY, target = e.target;
    });
    stage.pointerDown({230, 130});
    stage.pointerUp({230, 130});
    EXPECT_EQ(target, button.get());
    EXPECT_EQ(x, 130);
    EXPECT_EQ(y, 30);
}

TEST_F(MyClickManagerTest, SharedHandlerTellsButtonsApartByKey) {
    auto second = plate("second", 100, 300, 200, 80);
    scene->addChild(second);
    std::vector<int> keys;
    auto onChoice = [&](MyEvent& e) {
        // Packs both keys into one number, the key as tens and the sub key as units. The first
        // button has key 1 and no sub key, which reads as 0, and gives 10; the second has 2 and 5
        // and gives 25.
        keys.push_back(clicks.getKey(e) * 10 + clicks.getKeySUB(e));
    };
    clicks.addEventListener(button.get(), onChoice);
    clicks.addEventListener(second.get(), onChoice);
    clicks.addEventListener(second.get(), onChoice);  // again: still one call per click
    clicks.setKey(button.get(), 1);
    clicks.setKey(second.get(), 2);
    clicks.setKeySUB(second.get(), 5);
    for (rt::Point p : {rt::Point{150, 140}, rt::Point{150, 340}}) {
        stage.pointerDown(p);
        stage.pointerUp(p);
    }
    EXPECT_EQ(keys, (std::vector<int>{10, 25}));

    // An event made by hand, because a removed button raises none. Its key must read 0 and not the
    // 2 set earlier, as the keys went with the record.
    rt::Event raisedBySecond("x");
    raisedBySecond.target = second.get();
    clicks.removeEventListener(second.get());
    EXPECT_EQ(clicks.getKey(raisedBySecond), 0);
    EXPECT_FALSE(clicks.hitCheck(second.get()));
}

TEST_F(MyClickManagerTest, SwitchedOffButtonIgnoresPressesEntirely) {
    clicks.addEventListenerDownUp(button.get(), record("down"), record("up"));
    clicks.setClickFlg(button.get(), false);
    EXPECT_EQ(clicks.getClickFlg(button.get()), false);
    stage.pointerDown({150, 140});
    EXPECT_EQ(drawnColour(), kFill);
    EXPECT_FALSE(clicks.is_down(button.get()));
    stage.pointerUp({150, 140});
    EXPECT_TRUE(log.empty());

    auto stranger = plate("stranger", 0, 0, 10, 10);
    // For an object without a record these setters do nothing and create none. getClickFlg then
    // gives nullopt, which differs from the false of a button switched off. setKey, in contrast,
    // does create a record.
    clicks.setClickFlg(stranger.get(), false);
    clicks.setDefaultMeido(stranger.get(), -0.6);
    EXPECT_EQ(clicks.getClickFlg(stranger.get()), std::nullopt);
    EXPECT_FALSE(clicks.hitCheck(stranger.get()));
    EXPECT_TRUE(stranger->colorTransform().isIdentity());
}

TEST_F(MyClickManagerTest, RestingBrightnessAppliesAtOnceAndAfterEachPress) {
    clicks.addEventListener(button.get(), record("click"));
    clicks.setDefaultMeido(button.get(), -0.6);
    const std::uint32_t grey = 0xFF6496C8;
    EXPECT_EQ(button->colorTransform().apply(grey), 0xFF283C50u);  // times 0.4
    // Replaces the manager's -0.3 for this button. A positive value moves towards white: 100
    // becomes 100 * 0.8 + 51 = 131, or 0x83.
    clicks.setDownMeido(button.get(), 0.2);
    stage.pointerDown({150, 140});
    EXPECT_EQ(button->colorTransform().apply(grey), 0xFF83ABD3u);  // times 0.8, plus 51
    stage.pointerUp({150, 140});
    // A release goes back to the resting brightness of -0.6, not to the plain colour.
    EXPECT_EQ(button->colorTransform().apply(grey), 0xFF283C50u);
}

// is_down looks at what is under the pointer when it is asked. Hiding the button changes the
// answer although no pointer event came in between.
TEST_F(MyClickManagerTest, IsDownNeedsThePointerOnTheVisibleShape) {
    clicks.addEventListener(button.get(), record("click"));
    stage.pointerDown({150, 140});
    EXPECT_TRUE(clicks.is_down(button.get()));
    button->setVisible(false);  // still pressed, but nothing of it is under the pointer
    EXPECT_FALSE(clicks.is_down(button.get()));
}

TEST_F(MyClickManagerTest, ReleaseBySceneKeepsButtonsElsewhere) {
    auto panel = std::make_shared<rt::Sprite>();
    auto deep = plate("deep", 100, 300, 200, 80);
    panel->addChild(deep);
    scene->addChild(panel);
    auto closeButton = plate("closeButton", 400, 800, 200, 80);  // on the root, beside the scene
    stage.root().addChild(closeButton);
    clicks.addEventListener(button.get(), record("button"));
    clicks.addEventListener(deep.get(), record("deep"));
    clicks.addEventListener(closeButton.get(), record("close"));
    clicks.setKey(scene.get(), 7);  // the scene itself is not inside itself

    // Four records exist here: button, deep, closeButton and the scene. The release takes those of
    // objects inside the scene at any depth, so button and deep go and two remain.
    clicks.removeEventListenerAll(scene.get());
    for (rt::Point p : {rt::Point{150, 140}, rt::Point{150, 340}, rt::Point{450, 840}}) {
        stage.pointerDown(p);
        stage.pointerUp(p);
    }
    EXPECT_EQ(log, std::vector<std::string>{"close"});
    EXPECT_TRUE(clicks.hitCheck(scene.get()));
    EXPECT_EQ(clicks.myClickArr.size(), 2u);
}

TEST_F(MyClickManagerTest, HandlerMayReleaseEveryButtonOfItsScene) {
    clicks.addEventListenerDownUp(button.get(), record("down"), [&](MyEvent&) {
        log.push_back("up");
        // Removes the very record whose handler is running, so the manager has to get through the
        // rest of the release without it. The second press then logs nothing.
        clicks.removeEventListenerAll(scene.get());  // a scene change from a button
    });
    stage.pointerDown({150, 140});
    stage.pointerUp({150, 140});
    stage.pointerDown({150, 140});
    stage.pointerUp({150, 140});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(clicks.myClickArr.empty());
}

TEST_F(MyClickManagerTest, RecordsDoNotKeepDestroyedObjects) {
    auto temporary = plate("temporary", 0, 0, 10, 10);
    clicks.setKey(temporary.get(), 3);
    // Watches without owning, so that reset() drops the last reference if the manager holds none
    // itself.
    std::weak_ptr<rt::Shape> watch = temporary;
    temporary.reset();
    EXPECT_TRUE(watch.expired());
    // The plate was never in the scene. Its record goes all the same, because a release by scene
    // also clears records whose object no longer exists.
    clicks.removeEventListenerAll(scene.get());
    EXPECT_TRUE(clicks.myClickArr.empty());
}

}  // namespace
}  // namespace glintory::game
