// Placement, bounds, coordinate conversion, colour transforms, child lists and paths.
#include <gtest/gtest.h>

#include "runtime/container.h"
#include "runtime/shape.h"
#include "runtime/stage.h"

namespace glintory::rt {
namespace {

// Builds small display trees by hand and checks the points, bounds, hit tests, colours and child
// order they give back. The tests share no state. Expected coordinates follow from placement being
// applied from the child outwards: its own position first, then the parent's scale and position.
TEST(DisplayObject, BoundsAndPointConversionFollowTheParentChain) {
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Shape>();
    inner->addRect({0, 0, 50, 20}, 0xFFFFFFFF);
    outer->addChild(inner);
    outer->setPosition(100, 200);
    outer->setScale(2);
    inner->setPosition(10, 5);
    // The parent's scale also applies to the child's offset: 100 + 2 * 10 = 120 and 200 + 2 * 5 =
    // 210.
    EXPECT_EQ(inner->localToGlobal({0, 0}), (Point{120, 210}));
    EXPECT_EQ(inner->globalToLocal({220, 250}), (Point{50, 20}));
    EXPECT_DOUBLE_EQ(outer->width(), 100);
    EXPECT_DOUBLE_EQ(outer->height(), 40);
    EXPECT_EQ(inner->boundsIn(nullptr), (Rect{120, 210, 100, 40}));
    inner->setRotation(90);
    // The quarter turn swaps the 50 by 20 sides. Width is measured in the parent's space, so
    // outer's scale of 2 does not make it 40.
    EXPECT_NEAR(inner->width(), 20, 1e-9);
    outer->setWidth(50);  // scales the container to draw 50 wide
    EXPECT_NEAR(outer->width(), 50, 1e-9);
}

TEST(DisplayObject, HitTestUsesTheDrawnShape) {
    Stage stage;
    auto dot = std::make_shared<Shape>();
    dot->addEllipse({0, 0, 100, 100}, 0xFF000000);
    stage.root().addChild(dot);
    EXPECT_TRUE(dot->hitTestPoint({50, 50}));
    EXPECT_FALSE(dot->hitTestPoint({5, 5}));        // in the box, outside the circle
    EXPECT_TRUE(dot->hitTestPoint({5, 5}, false));  // the box counts without the shape flag
    dot->setVisible(false);
    EXPECT_FALSE(dot->hitTestPoint({50, 50}));
}

TEST(ColorTransform, ConcatenationAppliesInnerFirst) {
    ColorTransform darker{0.7, 0.7, 0.7, 1, 0, 0, 0, 0};
    ColorTransform lighter{0.5, 0.5, 0.5, 1, 127.5, 127.5, 127.5, 0};
    // darker is the inner transform, so a colour channel x becomes 0.7x first, then 0.5 * 0.7x +
    // 127.5.
    ColorTransform both = lighter.concat(darker);
    std::uint32_t c = 0xFF8040C0;
    std::uint32_t once = both.apply(c), twice = lighter.apply(darker.apply(c));
    for (int shift : {0, 8, 16, 24})  // the two-step path rounds in between
        EXPECT_NEAR(int((once >> shift) & 0xFF), int((twice >> shift) & 0xFF), 1) << shift;
    // 0x64 is 100, and 100 * 0.7 = 70 is 0x46.
    EXPECT_EQ(darker.apply(0xFF646464), 0xFF464646u);
    EXPECT_TRUE(ColorTransform{}.isIdentity());
}

TEST(Container, ChildListOperationsAndPaths) {
    auto root = std::make_shared<Sprite>();
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(),
         c = std::make_shared<Sprite>();
    a->setName("talkPop"), b->setName("talkAria"), c->setName("meganeTalkText");
    root->addChild(a);
    a->addChild(b);
    b->addChild(c);
    EXPECT_EQ(root->childByPath("talkPop.talkAria.meganeTalkText"), c.get());
    EXPECT_EQ(root->childByPath("talkPop.nothing"), nullptr);
    EXPECT_EQ(root->childByPath("talkPop.talkAria.meganeTalkText.deeper"), nullptr);

    auto x = std::make_shared<Sprite>(), y = std::make_shared<Sprite>();
    root->addChild(x);
    root->addChildAt(y, 0);
    EXPECT_EQ(root->childIndex(y.get()), 0);
    // An index past the end is clamped to the last place; the order goes from y, a, x to a, x, y.
    root->setChildIndex(y.get(), 99);
    EXPECT_EQ(root->childIndex(y.get()), 2);
    root->addChild(a);  // re-adding moves to the top
    EXPECT_EQ(root->childIndex(a.get()), 2);
    b->addChild(x);  // moving between parents
    EXPECT_EQ(x->parent(), b.get());
    // x has left for b, so only y and a remain.
    EXPECT_EQ(root->numChildren(), 2);
    EXPECT_EQ(a->addChild(root), nullptr);           // no cycles
    EXPECT_EQ(root->removeChild(c.get()), nullptr);  // not a direct child
}

}  // namespace
}  // namespace glintory::rt
