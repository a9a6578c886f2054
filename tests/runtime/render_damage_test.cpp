// The damage between two frames' command lists: where a change was and where it is, and nothing
// else, for moves, colour changes, hiding, removal, a moved parent and a new drawing order.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/render_damage.h"
#include "runtime/shape.h"
#include "runtime/stage.h"

namespace glintory::rt {
namespace {

// The bounds function handed to RenderDamage. It unites the item boxes in the shape's own space
// and maps the result through the world matrix afterwards, so a moved parent shifts the box too. A
// command without a shape starts from an empty rect, mapped in the same way.
Rect shapeBounds(const RenderCommand& cmd) {
    Rect r;
    if (cmd.shape)
        for (const ShapeItem& item : cmd.shape->items)
            r = r.united(item.bounds());
    return cmd.world.mapRect(r);
}

std::shared_ptr<Shape> square(double x, double y) {
    auto s = std::make_shared<Shape>();
    s->addRect({0, 0, 10, 10}, 0xFFFF0000);
    s->setPosition(x, y);
    return s;
}

// Before a change, a is at (0, 0), b at (100, 100) and c at (200, 200) through its parent, each 10
// by 10. They do not overlap, so an expected rect points at one shape.
struct Scene {
    Stage stage;
    std::shared_ptr<Shape> a = square(0, 0), b = square(100, 100), c = square(0, 0);
    std::shared_ptr<Sprite> parent = std::make_shared<Sprite>();
    Scene() {
        stage.root().addChild(a);
        stage.root().addChild(b);
        parent->setPosition(200, 200);
        parent->addChild(c);
        stage.root().addChild(parent);
    }
};

// One box around the areas, so a case does not depend on how the damage is split. Moving a from x
// 0 to 20 touches {0, 0, 10, 10} and {20, 0, 10, 10}, which unite to {0, 0, 30, 10}.
Rect united(const Damage& d) {
    Rect all;
    for (const Rect& r : d.areas)
        all = all.united(r);
    return all;
}

TEST(RenderDamage, AChangeDamagesWhereItWasAndWhereItIsAndNothingElse) {
    struct Case {
        std::string name;
        std::function<void(Scene&)> change;
        Rect expected;
    };
    const std::vector<Case> cases = {
        {"a move", [](Scene& s) { s.a->setX(20); }, {0, 0, 30, 10}},
        {"a colour change",
         [](Scene& s) {
             ColorTransform dark;
             dark.redMultiplier = 0.5;
             s.b->setColorTransform(dark);
         },
         {100, 100, 10, 10}},
        {"an opacity change", [](Scene& s) { s.b->setAlpha(0.5); }, {100, 100, 10, 10}},
        {"hiding", [](Scene& s) { s.a->setVisible(false); }, {0, 0, 10, 10}},
        {"a removal", [](Scene& s) { s.stage.root().removeChild(s.b.get()); }, {100, 100, 10, 10}},
        {"the parent of a child moved", [](Scene& s) { s.parent->setY(205); }, {200, 200, 10, 15}},
        {"a new shape in place",
         [](Scene& s) {
             // c now covers 10 by 10 and 20 by 5 from the same corner, which unite to 20 by 10.
             s.c->addRect({0, 0, 20, 5}, 0xFF00FF00);
         },
         {200, 200, 20, 10}},
        {"a new order",
         [](Scene& s) { s.stage.root().setChildIndex(s.b.get(), 0); },
         {100, 100, 10, 10}},
        {"nothing but a change undone",
         [](Scene& s) {
             // Both setters run between the two lists, so the lists compared are alike and no area
             // results.
             s.a->setX(5);
             s.a->setX(0);
         },
         {}},
    };
    for (const Case& c : cases) {
        Scene scene;
        RenderDamage damage(shapeBounds);
        // The first update has no earlier list to compare with and reports everything; it is the
        // baseline for the second.
        EXPECT_TRUE(damage.update(scene.stage.buildRenderList()).everything) << c.name;
        c.change(scene);
        Damage d = damage.update(scene.stage.buildRenderList());
        EXPECT_FALSE(d.everything) << c.name;
        EXPECT_EQ(united(d), c.expected) << c.name;
    }
}

TEST(RenderDamage, AMaskTakenAwayDamagesWhatItHid) {
    Scene scene;
    auto window = square(0, 0);
    scene.stage.root().addChild(window);
    auto wide = std::make_shared<Shape>();
    wide->addRect({0, 0, 50, 10}, 0xFF0000FF);
    scene.stage.root().addChild(wide);
    wide->setMask(window.get());
    RenderDamage damage(shapeBounds);
    damage.update(scene.stage.buildRenderList());
    wide->setMask(nullptr);  // the part right of the mask shows now
    Damage d = damage.update(scene.stage.buildRenderList());
    EXPECT_EQ(united(d), (Rect{0, 0, 50, 10}));
}

}  // namespace
}  // namespace glintory::rt
