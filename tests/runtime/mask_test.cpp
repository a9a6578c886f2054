// Masks: what is listed for drawing, where the mask stands as the timeline and code move it,
// touches and bounds of masked objects, and who may mask whom.
#include <gtest/gtest.h>

#include "runtime/asset_library.h"
#include "runtime/movie_clip.h"
#include "runtime/shape.h"
#include "runtime/stage.h"
#include "tick_host.h"

namespace glintory::rt {
namespace {

// A 100 × 100 fill whose sliding cover moves from x 0 to x 50 over frames 1 to 3.
const char* kFixture = R"({"symbols": [
  {"name": "Heart", "frames": 3, "layers": [
    {"name": "fill", "instances": [
      {"name": "fill", "mask": "cover", "shape": [{"rect": [0, 0, 100, 100], "fill": "#FF0000"}]}]},
    {"name": "cover", "instances": [
      {"name": "cover", "x": 0, "shape": [{"rect": [0, 0, 100, 100], "fill": "#00FF00"}],
       "keyframes": [{"frame": 1, "tween": true}, {"frame": 3, "x": 50}]}]}]}
]})";

/// The kinds of a command list: "[" a mask begins, "|" its target begins, "]" the bracket ends,
/// P (picture), S (shape), T (text).
std::string kinds(const RenderList& list) {
    std::string out;
    for (const RenderCommand& c : list)
        out += "PST[|]"[static_cast<int>(c.kind)];
    return out;
}

std::shared_ptr<Shape> square(double x, double y, double side) {
    auto s = std::make_shared<Shape>();
    s->addRect({0, 0, side, side}, 0xFFFF0000);
    s->setPosition(x, y);
    return s;
}

class MaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        ASSERT_TRUE(lib.addSymbolsFromJson(kFixture, "fixture", errors)) << errors.front();
        heart = lib.createClip("Heart");
        heart->setPosition(100, 100);
        stage.root().addChild(heart);
    }
    AssetLibrary lib;
    Stage stage;
    std::shared_ptr<MovieClip> heart;
};

TEST_F(MaskTest, TheMaskIsListedOnlyAsTheCoverageOfItsTarget) {
    RenderList list = stage.buildRenderList();
    ASSERT_EQ(kinds(list), "[S|S]");
    EXPECT_EQ(list[0].area, (Rect{100, 100, 100, 100}));
    EXPECT_EQ(list[1].shape->items[0].fill, 0xFF00FF00u);  // the cover, as coverage
    EXPECT_EQ(list[3].shape->items[0].fill, 0xFFFF0000u);  // the fill, as pixels
    // The mask's own visibility does not matter; its target's does.
    heart->getChildByName("cover")->setVisible(false);
    EXPECT_EQ(kinds(stage.buildRenderList()), "[S|S]");
    heart->getChildByName("fill")->setVisible(false);
    EXPECT_EQ(kinds(stage.buildRenderList()), "");
}

TEST_F(MaskTest, TheTimelineAndCodeMoveTheMask) {
    struct Case {
        int frame;
        double coverX;  // set by code after the frame was entered; NAN: left to the timeline
        double areaX;
    };
    for (Case c : {Case{2, NAN, 125}, Case{3, NAN, 150}, Case{3, -40, 60}, Case{1, NAN, 100}}) {
        heart->gotoAndStop(c.frame);
        if (!std::isnan(c.coverX)) heart->getChildByName("cover")->setX(c.coverX);
        RenderList list = stage.buildRenderList();
        ASSERT_EQ(kinds(list), "[S|S]") << c.frame;
        EXPECT_DOUBLE_EQ(list[0].area.x, c.areaX) << c.frame;
        EXPECT_DOUBLE_EQ(list[1].world.tx, c.areaX) << c.frame;
    }
}

TEST_F(MaskTest, MaskedOutAreasTakeNoTouchesAndTheMaskNone) {
    auto under = square(0, 0, 640);  // beneath the heart, takes what the heart does not
    stage.root().addChildAt(under, 0);
    heart->gotoAndStop(3);  // the cover spans x 150..250, the fill 100..200
    DisplayObject* fill = heart->getChildByName("fill");
    struct Case {
        Point p;
        DisplayObject* target;
    };
    for (Case c :
         {Case{{120, 150}, under.get()}, Case{{180, 150}, fill}, Case{{230, 150}, under.get()}}) {
        EXPECT_EQ(stage.objectUnder(c.p), c.target) << c.p.x;
        EXPECT_EQ(heart->hitTestPoint(c.p), c.target == fill) << c.p.x;
    }
    EXPECT_FALSE(fill->hitTestPoint({120, 150}));
    EXPECT_TRUE(fill->hitTestPoint({120, 150}, false));  // bounds alone ignore the mask
    // What the heart draws is the overlap of fill and cover.
    EXPECT_DOUBLE_EQ(heart->width(), 50);
}

TEST(Mask, WhoMayMaskWhom) {
    Stage stage;
    auto parent = std::make_shared<Sprite>();
    auto a = square(0, 0, 10), b = square(0, 0, 10), m = square(0, 0, 10);
    parent->addChild(a), parent->addChild(b), parent->addChild(m);
    stage.root().addChild(parent);
    {
        test::LogCapture log;
        a->setMask(a.get());
        a->setMask(parent.get());
        EXPECT_EQ(a->mask(), nullptr);
        EXPECT_EQ(log.lines.size(), 2u);
    }
    a->setMask(m.get());
    b->setMask(m.get());  // one target at a time: the mask leaves a
    EXPECT_EQ(a->mask(), nullptr);
    EXPECT_EQ(b->mask(), m.get());
    EXPECT_EQ(m->maskTarget(), b.get());
    EXPECT_EQ(kinds(stage.buildRenderList()), "S[S|S]");
    parent->removeChild(m.get());
    m.reset();  // a mask that is gone masks nothing
    EXPECT_EQ(b->mask(), nullptr);
    EXPECT_EQ(kinds(stage.buildRenderList()), "SS");
    auto empty = std::make_shared<Sprite>();
    b->setMask(empty.get());  // covers nothing: nothing of b shows
    EXPECT_EQ(kinds(stage.buildRenderList()), "S");
    parent->removeChild(b.get());
    b.reset();  // the target goes first
    EXPECT_EQ(empty->maskTarget(), nullptr);
}

TEST(Mask, AMaskAroundItsTargetDoesNotRecurse) {
    Stage stage;
    auto outer = std::make_shared<Sprite>();
    auto inner = square(0, 0, 10);
    auto target = square(0, 0, 10);
    outer->addChild(inner);
    stage.root().addChild(outer);
    stage.root().addChild(target);
    target->setMask(outer.get());
    outer->addChild(target);  // now the mask holds its target
    EXPECT_EQ(kinds(stage.buildRenderList()), "");
    EXPECT_FALSE(target->hitTestPoint({5, 5}));
    EXPECT_EQ(stage.objectUnder({5, 5}), nullptr);
    EXPECT_DOUBLE_EQ(outer->width(), 10);
}

}  // namespace
}  // namespace glintory::rt
