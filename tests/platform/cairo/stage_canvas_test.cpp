// The stage canvas against a full redraw: over a scripted scene (moves, colour changes, hiding,
// removal, a moved parent, new order, masks, text), the canvas that draws only its damage, from
// the renderer's caches, ends every step with the very pixels of a canvas drawn whole by a
// renderer that keeps nothing, and draws nothing for a still stage.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/cairo/stage_canvas.h"
#include "render_probe.h"
#include "runtime/picture.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"

namespace glintory::platform {
namespace {

std::shared_ptr<rt::Shape> shape(rt::ShapeItem item) {
    auto s = std::make_shared<rt::Shape>();
    s->addItem(std::move(item));
    return s;
}

std::shared_ptr<rt::Shape> rect(rt::Rect box, std::uint32_t argb) {
    auto s = std::make_shared<rt::Shape>();
    s->addRect(box, argb);
    return s;
}

/// Where a smoothed edge meets the clip of a partial redraw, Cairo may round its coverage one
/// level apart from a drawing without that clip; a stale pixel is off by far more.
constexpr int kEdgeRounding = 1;

class StageCanvasTest : public ::testing::Test {
protected:
    // A fit with a fraction in scale and offset, as a window of any size gives.
    const CanvasLayout layout{300, 420, 13.5, 7.25, 0.4375};

    StageCanvasTest() { rt::TextField::setLayoutEngine(&renderer.textLayout()); }
    ~StageCanvasTest() override { rt::TextField::setLayoutEngine(nullptr); }

    /// Updates the canvas with the stage as it is and compares it with a whole drawing; returns
    /// how many tiles the canvas drew.
    std::size_t expectLikeAWholeDrawing(const std::string& step) {
        std::size_t drawn = canvas.update(stage.buildRenderList()).size();
        StageCanvas whole(uncached);
        whole.setLayout(layout);
        whole.update(stage.buildRenderList());
        EXPECT_EQ(testing::firstDifference(canvas.surface(), whole.surface(), kEdgeRounding), "")
            << "a stale pixel after: " << step;
        return drawn;
    }

    CairoRenderer renderer;
    CairoRenderer uncached{FrameCaching::Off};
    StageCanvas canvas{renderer};
    rt::Stage stage;
};

TEST_F(StageCanvasTest, DrawingOnlyTheDamageEndsEveryStepLikeAWholeDrawing) {
    canvas.setLayout(layout);
    auto back = rect({0, 0, 640, 960}, 0xFF203040);
    auto block = std::make_shared<rt::Picture>(testing::blockPicture());
    block->setPosition(100, 100);
    block->setScale(2);
    rt::ShapeItem ring;
    ring.kind = rt::ShapeItem::Kind::Ellipse;
    ring.box = {0, 0, 120, 80};
    ring.fill = 0xFFE0C040;
    ring.stroke = 0xFF802010;
    ring.strokeWidth = 6;
    auto ellipse = shape(ring);
    ellipse->setPosition(300, 500);
    auto parent = std::make_shared<rt::Sprite>();
    parent->setPosition(50, 600);
    auto child = rect({0, 0, 90, 60}, 0xFF30C060);
    child->setPosition(20, 30);
    parent->addChild(child);
    auto label = std::make_shared<rt::TextField>();
    label->setPosition(40, 380);
    label->setWidth(500);
    label->setHeight(80);
    label->setText("眼镜里的她 Glintory");
    auto window = rect({0, 0, 200, 200}, 0xFF000000);
    window->setPosition(380, 120);
    auto veiled = std::make_shared<rt::Sprite>();
    auto veil = rect({300, 60, 320, 320}, 0xC0FF60A0);
    auto veiledBlock = std::make_shared<rt::Picture>(testing::blockPicture());
    veiledBlock->setPosition(400.5, 150.25);
    auto veiledLabel = std::make_shared<rt::TextField>();
    veiledLabel->setPosition(390, 250);
    veiledLabel->setWidth(180);
    veiledLabel->setHeight(60);
    veiledLabel->setText("面纱后面");
    for (auto& o : std::vector<rt::DisplayObjectPtr>{veil, veiledBlock, veiledLabel})
        veiled->addChild(o);
    for (auto& o :
         std::vector<rt::DisplayObjectPtr>{back, block, ellipse, parent, label, window, veiled})
        stage.root().addChild(o);
    veiled->setMask(window.get());
    expectLikeAWholeDrawing("the first frame");

    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"a move by a fraction of a pixel", [&] { block->setX(100.3); }},
        {"a move far away", [&] { ellipse->setPosition(40, 820); }},
        {"a colour change", [&] { ellipse->setColorTransform(testing::brightness(-0.5)); }},
        {"an opacity change", [&] { block->setAlpha(0.4); }},
        {"hiding", [&] { child->setVisible(false); }},
        {"showing again", [&] { child->setVisible(true); }},
        {"the parent of a child moved", [&] { parent->setPosition(260, 640); }},
        {"the parent rotated", [&] { parent->setRotation(30); }},
        {"a new order", [&] { stage.root().setChildIndex(ellipse.get(), 0); }},
        {"the text rewritten", [&] { label->setText("你好"); }},
        // The masked object drawn again unchanged (kept the second time), then changed.
        {"a move under the masked object", [&] { ellipse->setPosition(420, 160); }},
        {"another move under it", [&] { ellipse->setPosition(430, 170); }},
        {"a third move under it", [&] { ellipse->setPosition(440, 180); }},
        {"a masked picture moved", [&] { veiledBlock->setX(410.5); }},
        {"a masked text rewritten", [&] { veiledLabel->setText("面纱前面"); }},
        {"the masked object recoloured",
         [&] { veiled->setColorTransform(testing::brightness(0.3)); }},
        {"the masked object faded", [&] { veiled->setAlpha(0.5); }},
        {"the masked object moved", [&] { veiled->setPosition(-10, 5); }},
        {"the mask moved", [&] { window->setPosition(200, 260); }},
        {"the mask taken away", [&] { veiled->setMask(nullptr); }},
        {"a removal", [&] { stage.root().removeChild(block.get()); }},
        {"an object added",
         [&] {
             stage.root().addChild(rect({500, 700, 30, 30}, 0xFFFFFFFF));
         }},
        {"a rotated picture",
         [&] {
             block->setRotation(15);
             stage.root().addChild(block);
         }},
    };
    for (auto& [step, change] : steps) {
        change();
        EXPECT_LT(expectLikeAWholeDrawing(step), std::size_t(canvas.columns() * canvas.rows()))
            << step << " drew the whole canvas";
    }
}

TEST_F(StageCanvasTest, AStillStageIsNotDrawnAgainAndANewLayoutIsDrawnWhole) {
    canvas.setLayout(layout);
    auto pad = rect({100, 100, 200, 200}, 0xFF336699);
    stage.root().addChild(pad);
    EXPECT_EQ(canvas.update(stage.buildRenderList()).size(),
              std::size_t(canvas.columns() * canvas.rows()));
    EXPECT_TRUE(canvas.update(stage.buildRenderList()).empty());
    pad->setX(20);
    pad->setX(0);  // changed and changed back: the same pixels
    EXPECT_TRUE(canvas.update(stage.buildRenderList()).empty());
    EXPECT_EQ(canvas.draws(), 1u);

    canvas.setLayout({200, 300, 0, 0, 0.3125});
    EXPECT_EQ(canvas.refresh().size(), std::size_t(canvas.columns() * canvas.rows()));
    EXPECT_TRUE(canvas.refresh().empty());
    StageCanvas whole(renderer);
    whole.setLayout(canvas.layout());
    whole.update(stage.buildRenderList());
    EXPECT_EQ(testing::firstDifference(canvas.surface(), whole.surface()), "");
}

}  // namespace
}  // namespace glintory::platform
