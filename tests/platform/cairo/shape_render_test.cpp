// Shapes: each kind fills its own area, outlines, and colour transforms on fills.
#include <gtest/gtest.h>

#include <vector>

#include "platform/cairo/shape_painter.h"
#include "render_probe.h"

namespace glintory::platform {
namespace {

using testing::Canvas;
using testing::Pixel;

// Draws single shapes through a CairoRenderer and checks chosen pixels for fill, outline, tint and
// opacity. The parameterised part runs one test body over several shape kinds, with points that
// must be filled and points that must stay empty. The last test instead compares whole images,
// setting the renderer's second frame against paintShapeDirectly on a context that was given the
// same matrix.
const Pixel kTransparent{0, 0, 0, 0};
const Pixel kFill{255, 200, 100, 50};

rt::ShapeItem item(rt::ShapeItem::Kind kind, rt::Rect box, double radius = 0) {
    rt::ShapeItem it;
    it.kind = kind;
    it.box = box;
    it.radius = radius;
    // This is kFill in ARGB form, C8 64 32 being 200, 100, 50; changing one means changing the
    // other and the fill in triangle().
    it.fill = 0xFFC86432;
    return it;
}

// Points name whole pixels and are compared exactly, so choose pixels that lie completely inside
// or outside the shape. An antialiased pixel on a curve or slanted edge matches neither colour.
struct Case {
    const char* name;
    rt::ShapeItem shape;
    std::vector<rt::Point> filled;
    std::vector<rt::Point> empty;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ShapeFill : public ::testing::TestWithParam<Case> {};

TEST_P(ShapeFill, CoversItsAreaOnly) {
    CairoRenderer renderer;
    Canvas canvas(100, 100);
    canvas.draw(renderer, {testing::shapeCommand(GetParam().shape)});
    for (rt::Point p : GetParam().filled)
        EXPECT_EQ(canvas.at(int(p.x), int(p.y)), kFill) << p.x << "," << p.y;
    for (rt::Point p : GetParam().empty)
        EXPECT_EQ(canvas.at(int(p.x), int(p.y)), kTransparent) << p.x << "," << p.y;
}

// The slanted side runs along x + y = 100, so (45, 15) is inside and (60, 60) is outside although
// it lies within the bounding box.
rt::ShapeItem triangle() {
    rt::ShapeItem it;
    it.kind = rt::ShapeItem::Kind::Polygon;
    it.points = {{10, 10}, {90, 10}, {10, 90}};
    it.fill = 0xFFC86432;
    return it;
}

// Some empty points sit inside the box to tell the kinds apart. For the round rectangle, pixel
// (10, 10) is about 27 from the arc centre (30, 30), beyond the radius of 20. For the ellipse,
// with radii 40 and 20 around (50, 50), pixel (12, 32) is in the box but outside the curve, while
// (12, 49) is just within it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShapeFill,
    ::testing::Values(
        Case{"Rect",
             item(rt::ShapeItem::Kind::Rect, {10, 20, 50, 30}),
             {{10, 20}, {59, 49}},
             {{9, 20}, {60, 30}, {30, 50}}},
        Case{"RoundRect",
             item(rt::ShapeItem::Kind::RoundRect, {10, 10, 80, 80}, 20),
             {{50, 10}, {10, 50}, {50, 50}, {30, 30}},
             {{10, 10}, {88, 88}, {95, 50}}},
        Case{"Ellipse",
             item(rt::ShapeItem::Kind::Ellipse, {10, 30, 80, 40}),
             {{50, 50}, {12, 49}, {50, 31}},
             {{12, 32}, {88, 68}, {50, 75}}},
        Case{"Polygon", triangle(), {{15, 15}, {45, 15}, {15, 80}}, {{80, 80}, {60, 60}, {5, 5}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeDraw, OutlineAroundTheFill) {
    CairoRenderer renderer;
    Canvas canvas(100, 100);
    rt::ShapeItem rect = item(rt::ShapeItem::Kind::Rect, {20, 20, 60, 60});
    rect.stroke = 0xFF412A13;
    // Centred on the edge at y 20, a width of 4 covers rows 18 to 21. Row 21 also belongs to the
    // fill, so the outline has to be painted over it.
    rect.strokeWidth = 4;
    canvas.draw(renderer, {testing::shapeCommand(rect)});
    EXPECT_EQ(canvas.at(50, 50), kFill);
    EXPECT_EQ(canvas.at(50, 18), (Pixel{255, 0x41, 0x2A, 0x13}));  // outline straddles the edge
    EXPECT_EQ(canvas.at(50, 21), (Pixel{255, 0x41, 0x2A, 0x13}));
    EXPECT_EQ(canvas.at(50, 16), kTransparent);
}

TEST(ShapeDraw, NoFillLeavesOnlyTheOutline) {
    CairoRenderer renderer;
    Canvas canvas(100, 100);
    rt::ShapeItem rect = item(rt::ShapeItem::Kind::Rect, {20, 20, 60, 60});
    // The colour bits are kept and only the alpha is zero, so the fill must be skipped because of
    // its alpha, not because its colour is empty.
    rect.fill = 0x00C86432;
    rect.stroke = 0xFF412A13;
    rect.strokeWidth = 4;
    canvas.draw(renderer, {testing::shapeCommand(rect)});
    EXPECT_EQ(canvas.at(50, 50), kTransparent);
    EXPECT_EQ(canvas.at(50, 20), (Pixel{255, 0x41, 0x2A, 0x13}));
}

// The 10-unit square is doubled first and then moved, so it covers 50 to 69 in both directions,
// and columns 49 and 70 must stay clear. In the last row the alpha multiplier and the opacity
// multiply: 0.5 * 0.5 = 0.25, which gives alpha 64 and red 200 * 0.25 = 50.
TEST(ShapeDraw, FollowsMatrixColourTransformAndOpacity) {
    struct Row {
        rt::ColorTransform colour;
        double alpha;
        Pixel expected;
    };
    const Row rows[] = {{testing::brightness(-0.3), 1, {255, 140, 70, 35}},
                        {testing::brightness(0.5), 1, {255, 228, 178, 153}},
                        {{}, 0.5, {128, 100, 50, 25}},
                        {rt::ColorTransform{1, 1, 1, 0.5, 0, 0, 0, 0}, 0.5, {64, 50, 25, 13}}};
    for (const Row& row : rows) {
        CairoRenderer renderer;
        Canvas canvas(100, 100);
        rt::Matrix world = rt::Matrix::translation(50, 50) * rt::Matrix::scaling(2);
        canvas.draw(renderer,
                    {testing::shapeCommand(item(rt::ShapeItem::Kind::Rect, {0, 0, 10, 10}), world,
                                           row.colour, row.alpha)});
        EXPECT_TRUE(near(canvas.at(69, 69), row.expected)) << canvas.at(69, 69);
        EXPECT_EQ(canvas.at(70, 60), kTransparent);
        EXPECT_EQ(canvas.at(49, 60), kTransparent);
    }
}

TEST(ShapeDraw, CachedRastersMatchDirectPainting) {
    rt::ShapeItem outlined = item(rt::ShapeItem::Kind::RoundRect, {5, 5, 60, 30}, 10);
    outlined.stroke = 0xFF412A13;
    outlined.strokeWidth = 3;
    rt::ShapeItem hairline = item(rt::ShapeItem::Kind::Ellipse, {0, 0, 50, 40});
    hairline.stroke = 0xFF412A13;
    const rt::ShapeItem shapes[] = {outlined, hairline, triangle()};
    const rt::Matrix worlds[] = {rt::Matrix::translation(7, 3),
                                 rt::Matrix::translation(7, 3) * rt::Matrix::scaling(0.75),
                                 rt::Matrix::fromPlacement(40, 10, 1, 1, 30)};
    for (const rt::ShapeItem& shape : shapes) {
        for (const rt::Matrix& world : worlds) {
            // A new renderer for each pair keeps rasters of an earlier shape or matrix from
            // affecting this one. Both frames must go through the same renderer, or the second
            // would be just another first frame.
            CairoRenderer renderer;
            Canvas first(120, 120, 1), drawn(120, 120, 1), direct(120, 120, 1);
            // The second frame is the one that shows a shape that stays put.
            first.draw(renderer, {testing::shapeCommand(shape, world)});
            drawn.draw(renderer, {testing::shapeCommand(shape, world)});
            cairo_matrix_t m;
            cairo_matrix_init(&m, world.a, world.b, world.c, world.d, world.tx, world.ty);
            cairo_transform(direct.cr(), &m);
            // The empty colour transform and opacity 1 match the defaults of shapeCommand, so the
            // two images can differ only in how the shape was painted.
            paintShapeDirectly(direct.cr(), rt::ShapeGeometry{{shape}}, {}, 1);

            // Differences are counted so that a mismatch gives one failure per shape and matrix
            // instead of up to 14400. A pixel counts only if some channel is off by more than 2,
            // which leaves room for rounding.
            int differing = 0;
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 120; ++x)
                    differing += !near(drawn.at(x, y), direct.at(x, y), 2);
            EXPECT_EQ(differing, 0) << static_cast<int>(shape.kind) << " at " << world.tx;
        }
    }
}

}  // namespace
}  // namespace glintory::platform
