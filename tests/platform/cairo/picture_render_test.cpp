// SVG pictures: placement, opacity, colour transforms on pixels, raster caches and hit tests.
#include <gtest/gtest.h>

#include <vector>

#include "render_probe.h"
#include "runtime/log.h"

namespace glintory::platform {
namespace {

using testing::Canvas;
using testing::Pixel;

// Draws small SVG pictures through a CairoRenderer onto in-memory canvases and compares the pixels
// read back with expected premultiplied values. A test wraps a picture, matrix, colour transform
// and opacity in a command, Canvas passes it to the renderer, and the renderer's picture cache can
// then be asked how many rasters it holds. That cache lives as long as its renderer, not the
// canvas, so tests about reuse keep one renderer over several draws. Comparisons are exact where
// the picture's own colour must arrive unchanged and allow a small tolerance where blending or
// tinting rounds.
const Pixel kTransparent{0, 0, 0, 0};
const Pixel kBlockColour{255, 200, 100, 50};

// The points are final device pixels and are not multiplied by deviceScale again: a translation of
// 30 on a device of scale 2 is checked at column 60.
struct Placement {
    const char* name;
    rt::Matrix world;
    double deviceScale;
    std::vector<rt::Point> solid;        // device pixels showing the left half
    std::vector<rt::Point> transparent;  // device pixels outside it
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const Placement& c, std::ostream* os) {
    *os << c.name;
}

class PicturePlacement : public ::testing::TestWithParam<Placement> {};

// Exact comparison works because each matrix puts the picture's edges on whole device pixels, so
// no edge pixel is blended. Points just beyond the edges catch a shift of a single pixel.
TEST_P(PicturePlacement, LandsWhereItsMatrixPutsIt) {
    const Placement& p = GetParam();
    CairoRenderer renderer;
    Canvas canvas(240, 160, p.deviceScale);
    canvas.draw(renderer, {testing::pictureCommand(testing::blockPicture(), p.world)});
    for (rt::Point d : p.solid)
        EXPECT_EQ(canvas.at(int(d.x), int(d.y)), kBlockColour) << "at " << d.x << "," << d.y;
    for (rt::Point d : p.transparent)
        EXPECT_EQ(canvas.at(int(d.x), int(d.y)), kTransparent) << "at " << d.x << "," << d.y;
}

// Matrix products apply the right factor first: the scaled case doubles the 20-unit solid half to
// 40 and then moves it, so it fills columns 30 to 69. The mirrored case maps x to 100 - x, which
// puts the solid half in columns 80 to 99 and the transparent half in 60 to 79. The lambda turns
// each name into a test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Matrices, PicturePlacement,
    ::testing::Values(
        Placement{"AtOrigin", {}, 1, {{0, 0}, {19, 19}}, {{20, 0}, {39, 19}, {0, 20}}},
        Placement{"Translated",
                  rt::Matrix::translation(30, 10),
                  1,
                  {{30, 10}, {49, 29}},
                  {{29, 10}, {30, 9}, {50, 10}, {30, 30}}},
        Placement{"Scaled",
                  rt::Matrix::translation(30, 10) * rt::Matrix::scaling(2),
                  1,
                  {{30, 10}, {69, 49}},
                  {{29, 20}, {70, 20}, {40, 50}}},
        Placement{"OnAScaledDevice",
                  rt::Matrix::translation(30, 10),
                  2,
                  {{60, 20}, {99, 59}},
                  {{59, 30}, {100, 30}, {70, 60}}},
        Placement{"Mirrored",
                  rt::Matrix{-1, 0, 0, 1, 100, 0},
                  1,
                  {{80, 0}, {99, 19}},
                  {{60, 0}, {79, 19}, {100, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Half of the block over white gives 200 * 0.5 + 255 * 0.5 = 227.5 for red. Under the transparent
// half, white must stay exactly white.
TEST(PictureColour, OpacityBlendsWithWhatIsBelow) {
    CairoRenderer renderer;
    Canvas canvas(40, 20, 1, 0xFFFFFF);
    canvas.draw(renderer, {testing::pictureCommand(testing::blockPicture(), {}, {}, 0.5)});
    EXPECT_TRUE(near(canvas.at(5, 5), Pixel{255, 228, 178, 153})) << canvas.at(5, 5);
    EXPECT_EQ(canvas.at(30, 5), (Pixel{255, 255, 255, 255}));
}

// On a transparent canvas the stored red is premultiplied, 200 * 0.5 = 100. The count of zero
// shows that a transform with only an alpha multiplier needs no recoloured raster of its own.
TEST(PictureColour, AlphaMultiplierAloneActsAsOpacity) {
    CairoRenderer renderer;
    Canvas canvas(40, 20);
    rt::ColorTransform half;
    half.alphaMultiplier = 0.5;
    canvas.draw(renderer, {testing::pictureCommand(testing::blockPicture(), {}, half)});
    EXPECT_TRUE(near(canvas.at(5, 5), Pixel{128, 100, 50, 25})) << canvas.at(5, 5);
    EXPECT_EQ(renderer.pictures().cachedTransformedCount(), 0u);
}

struct Tint {
    const char* name;
    rt::ColorTransform colour;
    Pixel expected;
};

void PrintTo(const Tint& c, std::ostream* os) {
    *os << c.name;
}

class PictureTint : public ::testing::TestWithParam<Tint> {};

// The second check matters most for tints with offsets: adding 255 to a fully transparent pixel
// must not make it visible.
TEST_P(PictureTint, TransformsOpaquePixelsAndKeepsTransparentOnes) {
    CairoRenderer renderer;
    Canvas canvas(40, 20);
    canvas.draw(renderer,
                {testing::pictureCommand(testing::blockPicture(), {}, GetParam().colour)});
    EXPECT_TRUE(near(canvas.at(5, 5), GetParam().expected)) << canvas.at(5, 5);
    EXPECT_EQ(canvas.at(30, 5), kTransparent);
}

// A negative brightness only multiplies, so -0.3 turns red 200 into 200 * 0.7 = 140. A positive
// one also adds an offset, so 0.5 gives 200 * 0.5 + 127.5 = 227.5.
INSTANTIATE_TEST_SUITE_P(
    Transforms, PictureTint,
    ::testing::Values(Tint{"Pressed", testing::brightness(-0.3), {255, 140, 70, 35}},
                      Tint{"Greyed", testing::brightness(-0.6), {255, 80, 40, 20}},
                      Tint{"HalfwayToWhite", testing::brightness(0.5), {255, 228, 178, 153}},
                      Tint{"White", testing::brightness(1), {255, 255, 255, 255}},
                      Tint{
                          "RedOnly", rt::ColorTransform{1, 0, 0, 1, 0, 0, 0, 0}, {255, 200, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The offset has to be applied before premultiplying: straight red 228 at alpha 128 is stored as
// 228 * 128 / 255, about 114. Added to the premultiplied 100 instead, it would give a red larger
// than the alpha. The tolerance is 2 because converting to straight colour and back rounds more
// than once.
TEST(PictureColour, HalfTransparentPixelsAreTransformedAsStraightColour) {
    struct Case {
        rt::ColorTransform colour;
        Pixel expected;  // premultiplied
    };
    // Straight (200, 100, 50) at alpha 128; +0.5 gives straight (228, 178, 153).
    const Case cases[] = {{testing::brightness(0.5), {128, 114, 89, 77}},
                          {testing::brightness(-0.3), {128, 70, 35, 18}},
                          {rt::ColorTransform{1, 1, 1, 0.5, 0, 0, 0, 0}, {64, 50, 25, 13}}};
    auto veil = std::make_shared<rt::PictureInfo>(
        rt::PictureInfo{"veil", testing::picturePath("veil.svg"), 20, 20});
    for (const Case& c : cases) {
        CairoRenderer renderer;
        Canvas canvas(20, 20);
        canvas.draw(renderer, {testing::pictureCommand(veil, {}, c.colour)});
        EXPECT_TRUE(near(canvas.at(10, 10), c.expected, 2)) << canvas.at(10, 10);
    }
}

// Both factors apply once each: red is 200 * 0.7 * 0.5 = 70 at alpha 128.
TEST(PictureColour, TintAndOpacityCombine) {
    CairoRenderer renderer;
    Canvas canvas(40, 20);
    canvas.draw(renderer, {testing::pictureCommand(testing::blockPicture(), {},
                                                   testing::brightness(-0.3), 0.5)});
    EXPECT_TRUE(near(canvas.at(5, 5), Pixel{128, 70, 35, 18})) << canvas.at(5, 5);
}

// The raster depends on the combined scale of matrix and device, not on position, so the
// translated draw adds nothing while the device of scale 2 adds a second raster.
TEST(PictureCache, OneRasterPerScaleStep) {
    CairoRenderer renderer;
    SvgPictureCache& cache = renderer.pictures();
    auto block = testing::blockPicture();
    Canvas one(100, 100, 1), two(200, 200, 2);
    one.draw(renderer, {testing::pictureCommand(block), testing::pictureCommand(block)});
    one.draw(renderer, {testing::pictureCommand(block, rt::Matrix::translation(10, 30))});
    EXPECT_EQ(cache.cachedCount(), 1u);
    two.draw(renderer, {testing::pictureCommand(block)});
    EXPECT_EQ(cache.cachedCount(), 2u);
    // A scale animation shares rasters between nearby scales.
    one.draw(renderer, {testing::pictureCommand(block, rt::Matrix::scaling(1.50))});
    one.draw(renderer, {testing::pictureCommand(block, rt::Matrix::scaling(1.52))});
    EXPECT_EQ(cache.cachedCount(), 3u);

    // The cache reports the scale its raster was made at. It must not be below the requested one,
    // so that drawing shrinks the raster rather than enlarging it, and must stay less than 10%
    // above it, here under 1.672.
    double used = 0;
    ASSERT_NE(cache.raster(*block, 1.52, &used), nullptr);
    EXPECT_GE(used, 1.52);
    EXPECT_LT(used, 1.52 * 1.1);
}

TEST(PictureCache, AScaleThatStaysGetsAnExactRaster) {
    CairoRenderer renderer;
    auto block = testing::blockPicture();
    // At 0.75 the solid half is 15 pixels wide; a stepped raster resampled to it would blur
    // the edge columns.
    for (int frame = 0; frame < 3; ++frame) {
        Canvas canvas(40, 20);
        canvas.draw(renderer, {testing::pictureCommand(block, rt::Matrix::scaling(0.75))});
        // The first frame may still show the stepped raster. The exact one is required from the
        // second frame on, which is why the renderer is kept while the canvas is new each time.
        if (frame == 0) continue;
        EXPECT_EQ(canvas.at(0, 0), kBlockColour);
        EXPECT_EQ(canvas.at(14, 14), kBlockColour);
        EXPECT_EQ(canvas.at(15, 5), kTransparent);
        EXPECT_EQ(canvas.at(5, 15), kTransparent);
    }
    EXPECT_EQ(renderer.pictures().cachedCount(), 2u);  // the stepped one, then the exact one
}

// The picture's origin is rounded to a device column after scaling: 10.4 goes to 10, 10.6 to 11,
// and 7 * 1.5 = 10.5 to 11. Without rounding, the edge columns would be blends and fail the exact
// comparisons.
TEST(PictureDraw, UnscaledRastersSnapToWholeDevicePixels) {
    struct Case {
        double x, deviceScale;
        int firstColumn;
    };
    for (const Case& c : {Case{10.4, 1, 10}, Case{10.6, 1, 11}, Case{7, 1.5, 11}}) {
        CairoRenderer renderer;
        Canvas canvas(120, 40, c.deviceScale);
        canvas.draw(renderer, {testing::pictureCommand(testing::blockPicture(),
                                                       rt::Matrix::translation(c.x, 0))});
        EXPECT_EQ(canvas.at(c.firstColumn - 1, 5), kTransparent) << c.x;
        EXPECT_EQ(canvas.at(c.firstColumn, 5), kBlockColour) << c.x;
    }
}

TEST(PictureCache, TransformedRastersAreReusedAndBounded) {
    CairoRenderer renderer;
    SvgPictureCache& cache = renderer.pictures();
    auto block = testing::blockPicture();
    Canvas canvas(40, 20);
    for (int i = 0; i < 3; ++i)
        canvas.draw(renderer, {testing::pictureCommand(block, {}, testing::brightness(-0.3))});
    EXPECT_EQ(cache.cachedTransformedCount(), 1u);

    // A brightness animated over many values keeps at most what the budget holds.
    const std::size_t rasterBytes = 40 * 20 * 4;
    // The second budget has room for three recoloured rasters, while the loop below asks for fifty
    // different tints.
    cache.setBudgets(64 * rasterBytes, 3 * rasterBytes);
    for (int i = 1; i <= 50; ++i)
        canvas.draw(renderer, {testing::pictureCommand(block, {}, testing::brightness(-i / 60.0))});
    EXPECT_LE(cache.cachedTransformedCount(), 3u);
    EXPECT_EQ(cache.cachedCount(), 1u);
    // Eviction must not spoil what is drawn: the last tint is -50/60, so red is 200 / 6, about 33.
    // The block is opaque here, so earlier frames on the same canvas do not show through.
    EXPECT_TRUE(near(canvas.at(5, 5), Pixel{255, 33, 17, 8})) << canvas.at(5, 5);
}

// The cache answers without any earlier draw. Points are in picture units: x 25 is inside the box
// but on the transparent half, while -0.5, 20.5 and 45 fall outside the 40 by 20 box.
TEST(PictureHitTest, OpaqueOnlyOnDrawnPixelsInsideThePicture) {
    SvgPictureCache cache;
    auto block = testing::blockPicture();
    EXPECT_TRUE(cache.opaqueAt(*block, {5, 5}));
    EXPECT_TRUE(cache.opaqueAt(*block, {19.5, 19.5}));
    EXPECT_FALSE(cache.opaqueAt(*block, {25, 5}));
    EXPECT_FALSE(cache.opaqueAt(*block, {-0.5, 5}));
    EXPECT_FALSE(cache.opaqueAt(*block, {5, 20.5}));
    EXPECT_FALSE(cache.opaqueAt(*block, {45, 5}));
}

TEST(PictureErrors, UnreadableFileDrawsNothingAndIsLoggedOnce) {
    std::vector<std::string> errors;
    auto previous = rt::setLogSink([&](rt::LogLevel level, const std::string& message) {
        if (level == rt::LogLevel::Error) errors.push_back(message);
    });
    auto missing = std::make_shared<rt::PictureInfo>(
        rt::PictureInfo{"missing", testing::picturePath("no-such-picture.svg"), 40, 20});
    CairoRenderer renderer;
    Canvas canvas(40, 20);
    for (int i = 0; i < 3; ++i)
        canvas.draw(renderer, {testing::pictureCommand(missing)});
    // The sink refers to the local error list, so it has to be replaced before this test returns.
    // Nothing between installing and restoring it leaves the function early.
    rt::setLogSink(previous);

    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(canvas.at(5, 5), kTransparent);
    EXPECT_EQ(cairo_status(canvas.cr()), CAIRO_STATUS_SUCCESS);
    // Without pixels to look at, the box takes the touch.
    EXPECT_TRUE(renderer.pictures().opaqueAt(*missing, {30, 5}));
    // The box comes from the size given in PictureInfo, since the file supplies none; x 41 is past
    // its width of 40.
    EXPECT_FALSE(renderer.pictures().opaqueAt(*missing, {41, 5}));
}

// A zero scale cannot be inverted, and handing such a matrix to Cairo puts the context into an
// error state that lasts and blocks later drawing. The rectangle drawn afterwards shows that the
// context still works.
TEST(PictureErrors, DegenerateMatrixIsSkippedWithoutBreakingTheContext) {
    CairoRenderer renderer;
    Canvas canvas(40, 20);
    rt::ShapeItem rect;
    rect.box = {20, 0, 20, 20};
    rect.fill = 0xFF0000FF;
    canvas.draw(renderer, {testing::pictureCommand(testing::blockPicture(), rt::Matrix::scaling(0)),
                           testing::shapeCommand(rect)});
    EXPECT_EQ(cairo_status(canvas.cr()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(canvas.at(30, 5), (Pixel{255, 0, 0, 255}));
}

}  // namespace
}  // namespace glintory::platform
