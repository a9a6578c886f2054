// Masks on pixels: the target shows only where its mask covers it, whatever the mask's shape,
// opacity, nesting or the device scale, and what follows the bracket is drawn as usual.
#include <gtest/gtest.h>

#include "render_probe.h"
#include "runtime/shape.h"
#include "runtime/stage.h"

namespace glintory::platform {
namespace {

using testing::Canvas;
using testing::Pixel;

const Pixel kTransparent{0, 0, 0, 0};
const Pixel kRed{255, 255, 0, 0};
const Pixel kBlue{255, 0, 0, 255};

std::shared_ptr<rt::Shape> rect(rt::Rect box, std::uint32_t argb) {
    auto s = std::make_shared<rt::Shape>();
    s->addRect(box, argb);
    return s;
}

struct Scene {
    rt::Stage stage;
    std::shared_ptr<rt::Shape> target = rect({0, 0, 100, 100}, 0xFFFF0000);
    Scene() { stage.root().addChild(target); }
};

/// Draws the stage at `scale` and checks stage points against the pixels expected there.
void expectPixels(Scene& scene, double scale, std::vector<std::pair<rt::Point, Pixel>> cases) {
    CairoRenderer renderer;
    Canvas canvas(int(100 * scale), int(100 * scale), scale);
    canvas.draw(renderer, scene.stage.buildRenderList());
    for (auto& [p, expected] : cases)
        EXPECT_TRUE(testing::near(canvas.at(int(p.x * scale), int(p.y * scale)), expected))
            << "at " << p.x << "," << p.y << " (scale " << scale
            << "): " << canvas.at(int(p.x * scale), int(p.y * scale));
}

TEST(MaskRender, ASlidingRectangleCutsTheTargetAtEveryScale) {
    for (double scale : {1.0, 2.0, 0.5}) {
        Scene scene;
        auto cover = rect({0, 0, 100, 100}, 0xFF00FF00);
        cover->setX(60);  // the fill shows from x 60 on
        scene.stage.root().addChild(cover);
        scene.target->setMask(cover.get());
        expectPixels(scene, scale, {{{30, 50}, kTransparent}, {{80, 50}, kRed}, {{64, 2}, kRed}});
    }
}

TEST(MaskRender, TheMaskShapeNotItsBoxAndNotItsOpacity) {
    Scene scene;
    auto circle = std::make_shared<rt::Shape>();
    circle->addEllipse({0, 0, 100, 100}, 0xFF00FF00);
    circle->setAlpha(0);  // a mask is never drawn, so its own opacity does not matter
    scene.stage.root().addChild(circle);
    scene.target->setMask(circle.get());
    expectPixels(scene, 1, {{{50, 50}, kRed}, {{3, 3}, kTransparent}, {{97, 97}, kTransparent}});
}

TEST(MaskRender, NestedMasksIntersectAndLaterObjectsAreUntouched) {
    Scene scene;
    auto group = std::make_shared<rt::Sprite>();
    scene.stage.root().addChild(group);
    group->addChild(scene.target);
    auto left = rect({0, 0, 70, 100}, 0xFF00FF00);    // the group shows x < 70
    auto lower = rect({0, 40, 100, 60}, 0xFF00FF00);  // the target shows y >= 40
    scene.stage.root().addChild(left);
    scene.stage.root().addChild(lower);
    group->setMask(left.get());
    scene.target->setMask(lower.get());
    auto after = rect({80, 0, 20, 20}, 0xFF0000FF);
    scene.stage.root().addChild(after);
    expectPixels(
        scene, 1,
        {{{30, 60}, kRed}, {{30, 20}, kTransparent}, {{75, 60}, kTransparent}, {{90, 10}, kBlue}});
}

TEST(MaskRender, ABracketCutShortDrawsNothingOfItAndLeavesTheContextUsable) {
    CairoRenderer renderer;
    Canvas canvas(100, 100);
    rt::RenderCommand begin;
    begin.kind = rt::RenderKind::BeginMask;
    begin.area = {0, 0, 50, 50};
    rt::RenderCommand masked;
    masked.kind = rt::RenderKind::BeginMasked;
    rt::ShapeItem fill;
    fill.box = {0, 0, 100, 100};
    fill.fill = 0xFFFF0000;
    canvas.draw(renderer,
                {begin, testing::shapeCommand(fill), masked, testing::shapeCommand(fill)});
    EXPECT_EQ(canvas.at(10, 10), kTransparent);
    canvas.draw(renderer, {testing::shapeCommand(fill)});
    EXPECT_EQ(canvas.at(10, 10), kRed);
    EXPECT_EQ(cairo_status(canvas.cr()), CAIRO_STATUS_SUCCESS);
}

}  // namespace
}  // namespace glintory::platform
