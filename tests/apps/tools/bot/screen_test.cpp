// The bot's screen: the scene by its class, objects by name and path, the point a tap reaches
// past what covers part of an object, what takes no touches, the loading cover and an ad over
// everything.
#include "apps/tools/bot/screen.h"

#include <gtest/gtest.h>

#include "runtime/asset_library.h"
#include "runtime/movie_clip.h"
#include "runtime/shape.h"
#include "runtime/symbol.h"
#include "runtime/text_field.h"

namespace glintory::bot {
namespace {

// The rectangle is drawn at the shape's own origin and the shape is then moved, so `r` reads in
// the parent's coordinates and r.x is not counted twice.
std::shared_ptr<rt::Shape> box(const std::string& name, rt::Rect r) {
    auto s = std::make_shared<rt::Shape>();
    s->setName(name);
    s->addRect({0, 0, r.width, r.height}, 0xFF336699);
    s->setPosition(r.x, r.y);
    return s;
}

class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() {
        // Registered before the first clip() call, which dereferences the symbol it looks up. The
        // symbols are empty, so a clip brings its class name and the tests add the children by
        // hand.
        for (const char* name : {"ProbeScene", "Loading", "InterAdMC"}) {
            rt::Symbol s;
            s.name = name;
            library->addSymbol(std::move(s));
        }
        stage.root().addChild(root);
        scene = clip("ProbeScene");
        root->addChild(scene);
        scene->addChild(box("okButton", {100, 100, 100, 50}));
        // Covers the okButton but for its lowest tenth.
        scene->addChild(box("blocker", {100, 100, 100, 44}));
        // Added after the blocker, which spans y 100 to 144 and leaves okButton the strip from 144
        // to 150.
        auto popup = std::make_shared<rt::Sprite>();
        popup->setName("popup");
        popup->addChild(box("closeButton", {300, 300, 80, 40}));
        auto label = std::make_shared<rt::TextField>();
        label->setName("label");
        label->setText("你好");
        popup->addChild(label);
        scene->addChild(popup);
        // A second object of the same name, added after the popup and so in front of it: the bare
        // name must find this one and the path the other.
        scene->addChild(box("closeButton", {500, 800, 60, 60}));
        auto locked = std::make_shared<rt::Sprite>();
        locked->setName("locked");
        locked->setMouseChildren(false);
        locked->addChild(box("inner", {20, 700, 50, 50}));
        scene->addChild(locked);
        // Spans the whole 640 by 960 area in front of the rest. If an invisible object counted as
        // a cover, no tap in these tests would get through.
        auto hidden = box("hidden", {0, 0, 640, 960});
        hidden->setVisible(false);
        scene->addChild(hidden);
        cover = clip("Loading");
        cover->addChild(box("veil", {0, 0, 640, 960}));
        cover->setVisible(false);
        root->addChild(cover);
    }
    std::shared_ptr<rt::MovieClip> clip(const char* symbol) {
        return std::make_shared<rt::MovieClip>(rt::ClipArgs{*library->symbol(symbol), *library});
    }

    // Declared first because clip() needs it while the other members are filled, and members are
    // destroyed in reverse order, so it outlives the clips made from it.
    std::unique_ptr<rt::AssetLibrary> library = std::make_unique<rt::AssetLibrary>();
    rt::Stage stage;
    std::shared_ptr<rt::Sprite> root = std::make_shared<rt::Sprite>();  ///< the game's root
    std::shared_ptr<rt::MovieClip> scene, cover;
};

TEST_F(ScreenTest, SeesTheSceneAndTheObjectsATapReaches) {
    Screen s(stage);
    EXPECT_EQ(s.scene(), "ProbeScene");
    EXPECT_FALSE(s.covered());
    EXPECT_EQ(s.overlay(), "");

    auto ok = s.touchable("okButton");
    ASSERT_TRUE(ok);
    // The bounds stay the full 50 high although the blocker hides 44 of them; just the tap point
    // gives way.
    EXPECT_EQ(ok->bounds, (rt::Rect{100, 100, 100, 50}));
    EXPECT_GE(ok->tap.y, 144) << "only its lowest strip is not covered";
    EXPECT_EQ(stage.objectUnder(ok->tap)->name(), "okButton");

    auto close = s.touchable("closeButton", "popup");
    ASSERT_TRUE(close);
    EXPECT_EQ(close->path, "popup.closeButton");
    EXPECT_EQ(s.touchable("closeButton")->path, "closeButton") << "the frontmost of the name";
    EXPECT_EQ(s.touchable("popup.closeButton")->path, "popup.closeButton");
    EXPECT_FALSE(s.touchable("Button")) << "names match whole";

    EXPECT_TRUE(s.touchable("locked"));
    EXPECT_TRUE(s.find("inner"));
    EXPECT_FALSE(s.touchable("inner")) << "its parent takes its touches";
    EXPECT_FALSE(s.find("hidden"));
    EXPECT_EQ(s.text("label"), "你好");
    // The second argument limits the search: the label lies in the popup, not under okButton, so
    // the text comes back empty.
    EXPECT_EQ(s.text("label", "okButton"), "");
}

// A new Screen is made after each change to the stage, so the test does not depend on an older one
// following the change.
TEST_F(ScreenTest, TheLoadingCoverAndAnAdInFrontOfTheSceneAreSeen) {
    cover->setVisible(true);
    EXPECT_TRUE(Screen(stage).covered());
    EXPECT_FALSE(Screen(stage).touchable("okButton"));
    cover->setVisible(false);

    // Added after the cover, so it is the frontmost child of the root, and its own button must
    // still be reachable.
    auto ad = clip("InterAdMC");
    ad->addChild(box("close_btn", {560, 40, 40, 40}));
    root->addChild(ad);
    Screen s(stage);
    EXPECT_EQ(s.overlay(), "InterAdMC");
    EXPECT_TRUE(s.touchable("close_btn"));
}

}  // namespace
}  // namespace glintory::bot
