// What the renderer keeps from frame to frame changes no pixel: an animation played twice over
// (the second time from the caches) ends every frame like a renderer that keeps nothing, exactly
// where every placement is a move by whole pixels and for masked objects; and what changes misses
// the caches.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "render_probe.h"
#include "runtime/picture.h"

namespace glintory::platform {
namespace {

using testing::Canvas;

// Compares two renderers, one that keeps rasters between frames and one built with caching off, by
// drawing the same command lists on fresh images and comparing pixels. The helpers here build
// pictures, shapes, masks and whole frames, and Drawing puts a list on an image through a fit.
// Repetition matters: a placement or masked object is kept when it is drawn the second time, so a
// test has to draw the same thing at least three times to see the kept copy used. The counters of
// the caching renderer prove that something was kept, since equal pixels alone would also come
// from a cache that never works.
std::shared_ptr<const rt::PictureInfo> gamePicture(const std::string& name,
                                                   const std::string& folder, double width,
                                                   double height) {
    return std::make_shared<rt::PictureInfo>(rt::PictureInfo{
        name, std::string(GLINTORY_ASSET_DIR) + "/pictures/" + folder + "/" + name + ".svg", width,
        height});
}

// Scales and turns around the picture's own origin, then moves that origin to x, y. With degrees =
// 90 the x axis (1, 0) becomes (0, 1), which points down on the stage, so positive angles turn
// clockwise. The angle and scale do not affect the last two numbers, so tests can set the fraction
// of a pixel directly.
rt::Matrix placed(double x, double y, double degrees = 0, double scale = 1) {
    const double r = degrees * M_PI / 180;
    return {
        scale * std::cos(r), scale * std::sin(r), -scale * std::sin(r), scale * std::cos(r), x, y};
}

// Each call makes a new geometry object, even for equal sizes. Callers that want the same object
// from frame to frame have to keep the pointer.
std::shared_ptr<const rt::ShapeGeometry> boxGeometry(double width, double height) {
    rt::ShapeItem item;
    item.kind = rt::ShapeItem::Kind::Rect;
    item.box = {0, 0, width, height};
    item.fill = 0xFF00FF00;
    auto geometry = std::make_shared<rt::ShapeGeometry>();
    geometry->items.push_back(item);
    return geometry;
}

rt::RenderCommand shapeOf(std::shared_ptr<const rt::ShapeGeometry> geometry,
                          const rt::Matrix& world) {
    rt::RenderCommand cmd = rt::makeCommand(rt::RenderKind::Shape, world, {}, 1);
    cmd.shape = std::move(geometry);
    return cmd;
}

/// Appends `content` shown through `mask`, the bracket spanning `area`.
void appendMasked(rt::RenderList& list, const rt::RenderCommand& mask,
                  const std::vector<rt::RenderCommand>& content, rt::Rect area) {
    // The renderer reads the bracket by position: BeginMask, the mask, BeginMasked, the content,
    // EndMasked. The bracket therefore adds four commands, mask included, to the number of content
    // commands.
    rt::RenderCommand begin = rt::makeCommand(rt::RenderKind::BeginMask, {}, {}, 1);
    begin.area = area;
    list.push_back(begin);
    list.push_back(mask);
    list.push_back(rt::makeCommand(rt::RenderKind::BeginMasked, {}, {}, 1));
    list.insert(list.end(), content.begin(), content.end());
    list.push_back(rt::makeCommand(rt::RenderKind::EndMasked, {}, {}, 1));
}

/// Where the stage lies on the test image: a fit with a fraction in scale and offset, as a window
/// of any size gives, or the stage's own pixels.
struct Fit {
    const char* name;
    int width, height;
    double scale, offsetX, offsetY;
};

// GoogleTest finds this function by argument-dependent lookup and prints the fit's name instead of
// its raw bytes.
void PrintTo(const Fit& fit, std::ostream* os) {
    *os << fit.name;
}

/// The commands drawn on a fresh image through the fit.
struct Drawing {
    Canvas canvas;
    Drawing(CairoRenderer& renderer, const Fit& fit, const rt::RenderList& commands)
        : canvas(fit.width, fit.height) {
        // Translating before scaling keeps the offset in image pixels. With the scale 0.4375 and
        // the offsets 13.5 and 7.25, the 640 by 960 stage covers 280 by 420 pixels, from 13.5 to
        // 293.5 across and from 7.25 to 427.25 down, inside an image of 300 by 440.
        cairo_translate(canvas.cr(), fit.offsetX, fit.offsetY);
        cairo_scale(canvas.cr(), fit.scale, fit.scale);
        renderer.draw(canvas.cr(), commands, fit.scale);
    }
};

/// Frame `k` of a small room: an opaque backdrop, a figure whose head, hair and arms swing and
/// who walks by fractions of a pixel, a heart turning at part opacity, a tinted box, a picture
/// growing, and two hearts of a meter shown through masks: one filling, one full.
rt::RenderList roomFrame(int k) {
    // The pictures are static so that all frames refer to the same picture objects, as a running
    // game would.
    static const auto back = gamePicture("TrainBG", "room", 640, 960);
    static const auto hair = gamePicture("KitH1HairBack", "kit/figures/human", 113, 116);
    static const auto head = gamePicture("KitH1Head", "kit/figures/human", 95, 103);
    static const auto heart = gamePicture("Heart1", "room", 48, 44);
    static const auto box = gamePicture("TalkBox1", "room", 600, 210);
    // Repeats every 8 frames, and the other values depend on k % 4 or k % 8, so a lap of 8 frames
    // brings back exactly the same placements. At k = 2 the swing is at its largest, 6 degrees.
    const double swing = std::sin(k * M_PI / 4) * 6;
    // Runs from 0 to 2.59 pixels, so in each frame of a lap the figure lies at another fraction of
    // a pixel.
    const double walk = 0.37 * (k % 8);
    // Made once and reused, so the masks of a repeated frame are the same objects and not just
    // equal ones.
    static const std::vector<std::shared_ptr<const rt::ShapeGeometry>> fills = {
        boxGeometry(48, 11), boxGeometry(48, 22), boxGeometry(48, 33), boxGeometry(48, 44)};
    rt::RenderList frame = {
        testing::pictureCommand(back),
        testing::pictureCommand(hair, placed(242.1 + walk, 413.53, swing)),
        testing::pictureCommand(head, placed(252.21 + walk, 426.44, swing * 0.5)),
        testing::pictureCommand(heart, placed(360.5, 288.25, 15 * (k % 4), 0.69), {}, 0.6),
        testing::pictureCommand(box, placed(20, 640.5, 0, 1), testing::brightness(-0.3)),
        testing::pictureCommand(box, placed(20, 700, 2), {}, 0.8),
        testing::pictureCommand(heart, placed(100, 100, 0, 1 + 0.05 * (k % 8))),
        testing::pictureCommand(testing::blockPicture(), placed(30.5, 900.25)),
    };
    // The filling heart: the mask grows through 11, 22, 33 and 44 pixels as k % 4 goes from 0 to
    // 3. The second heart in the bracket is turned and partly transparent, so more than one
    // content command is covered.
    appendMasked(frame, shapeOf(fills[k % 4], placed(200.5, 130.25)),
                 {testing::pictureCommand(heart, placed(200.5, 130.25)),
                  testing::pictureCommand(heart, placed(203.5, 133.25, 10), {}, 0.7)},
                 {200.5, 130.25, 48, 44});
    // The full heart uses the same commands in every frame, but its mask is turned by 5 degrees,
    // so its edges do not follow the pixel grid.
    appendMasked(frame, shapeOf(fills[3], placed(270.5, 130.75, 5)),
                 {testing::pictureCommand(heart, placed(270.5, 130.75), testing::brightness(0.2))},
                 {265, 130, 60, 52});
    return frame;
}

/// Pixels resampled once and kept are the pixels resampled again, but for Cairo's fixed-point
/// rounding: the kept copy is resampled at the same fraction of a pixel from another whole-pixel
/// origin, which moves a sample position by its last bit and, rarely, an edge pixel by two
/// levels. A stale or misplaced raster is off by far more, over far more pixels.
::testing::AssertionResult alike(const Drawing& cached, const Drawing& fresh) {
    const testing::ImageDifference d =
        testing::imageDifference(cached.canvas.surface(), fresh.canvas.surface());
    const int pixels = cached.canvas.width() * cached.canvas.height();
    // One pixel in 5000 may differ by more than one level, and none by more than two. That allows
    // 122 pixels on a 640 by 960 image, 26 on 300 by 440 and 8 on 200 by 200.
    if (d.largest <= 2 && d.pixelsBeyondOneLevel * 5000 <= pixels)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "largest difference " << d.largest << ", "
                                         << d.pixelsBeyondOneLevel << " pixels beyond one level";
}

class FrameCacheFit : public ::testing::TestWithParam<Fit> {};

TEST_P(FrameCacheFit, AnAnimationPlayedTwiceDrawsLikeARendererThatKeepsNothing) {
    const Fit& fit = GetParam();
    CairoRenderer cached;
    CairoRenderer plain(FrameCaching::Off);
    constexpr int kFrames = 8;
    // The first lap shows each placement for the first time, the second gives the caches a reason
    // to keep it and the third can draw from what was kept.
    for (int lap = 0; lap < 3; ++lap) {
        for (int k = 0; k < kFrames; ++k) {
            const rt::RenderList frame = roomFrame(k);
            Drawing fromCaches(cached, fit, frame);
            Drawing fresh(plain, fit, frame);
            EXPECT_TRUE(alike(fromCaches, fresh)) << "lap " << lap << ", frame " << k;
        }
    }
    // Without these counts the comparison would also pass if caching never took place; the zeros
    // below show that the reference renderer really keeps nothing.
    EXPECT_GT(cached.placedCount(), 0u) << "nothing was kept";
    EXPECT_GT(cached.bracketCount(), 0u) << "no masked object was kept";
    EXPECT_EQ(plain.placedCount(), 0u);
    EXPECT_EQ(plain.bracketCount(), 0u);
}

// The names become part of the test names, where GoogleTest allows only letters, digits and
// underscores; that is why they have no spaces, unlike the fits that are made inside the tests.
INSTANTIATE_TEST_SUITE_P(Fits, FrameCacheFit,
                         ::testing::Values(Fit{"StagePixels", 640, 960, 1, 0, 0},
                                           Fit{"AWindowsFit", 300, 440, 0.4375, 13.5, 7.25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameCache, MovesByWholePixelsDrawTheVeryPixels) {
    CairoRenderer cached;
    CairoRenderer plain(FrameCaching::Off);
    const Fit fit{"stage pixels", 640, 960, 1, 0, 0};
    const auto back = gamePicture("TrainBG", "room", 640, 960);
    const auto box = gamePicture("TalkBox1", "room", 600, 210);
    const auto heart = gamePicture("Heart1", "room", 48, 44);
    // Every coordinate is a whole number and the scale is 1, so no picture is resampled at a
    // fraction of a pixel and the comparison can demand equality, with no tolerance. The first
    // heart goes from (300, 400) to (200, 275) in steps of (-20, -25).
    for (int k = 0; k < 6; ++k) {
        const rt::RenderList frame = {
            testing::pictureCommand(back),
            testing::pictureCommand(box, placed(20, 640 + k)),
            testing::pictureCommand(heart, placed(300 - 20 * k, 400 - 25 * k), {}, 0.86),
            testing::pictureCommand(heart, placed(120 + k, 80), testing::brightness(0.4)),
            testing::pictureCommand(testing::blockPicture(), placed(30 + 3 * k, 900)),
        };
        Drawing fromCaches(cached, fit, frame);
        Drawing fresh(plain, fit, frame);
        EXPECT_EQ(testing::firstDifference(fromCaches.canvas.surface(), fresh.canvas.surface()), "")
            << "frame " << k;
    }
}

TEST(FrameCache, WhatChangesIsDrawnAnewAndAChangedPlacementMisses) {
    CairoRenderer cached;
    CairoRenderer plain(FrameCaching::Off);
    const Fit fit{"stage pixels", 200, 200, 1, 0, 0};
    const auto heart = gamePicture("Heart1", "room", 48, 44);
    auto drawnAlike = [&](const rt::RenderList& frame) {
        Drawing fromCaches(cached, fit, frame);
        Drawing fresh(plain, fit, frame);
        return alike(fromCaches, fresh);
    };
    // The angle and the fractions force a resampling, so there is something worth keeping.
    const rt::RenderList turned = {testing::pictureCommand(heart, placed(60.5, 50.25, 20))};
    // The result is ignored because this drawing only makes the placement known; the next one is
    // checked and is the one that keeps it.
    drawnAlike(turned);
    EXPECT_TRUE(drawnAlike(turned));
    const std::size_t kept = cached.placedCount();
    EXPECT_EQ(kept, 1u) << "the second drawing keeps the resampled picture";

    const std::vector<std::pair<std::string, rt::RenderList>> changes = {
        {"another picture in the same place",
         {testing::pictureCommand(testing::blockPicture(), placed(60.5, 50.25, 20))}},
        {"another angle", {testing::pictureCommand(heart, placed(60.5, 50.25, 25))}},
        {"another scale", {testing::pictureCommand(heart, placed(60.5, 50.25, 20, 1.3))}},
        {"another fraction of a pixel", {testing::pictureCommand(heart, placed(60.75, 50.25, 20))}},
        {"a tint",
         {testing::pictureCommand(heart, placed(60.5, 50.25, 20), testing::brightness(-0.6))}},
        {"an opacity", {testing::pictureCommand(heart, placed(60.5, 50.25, 20), {}, 0.4)}},
    };
    for (const auto& [change, frame] : changes) {
        // A scale is first drawn from a raster of the next scale step, then from an exact one.
        for (int time = 0; time < 3; ++time)
            EXPECT_TRUE(drawnAlike(frame)) << change << ", drawing " << time + 1;
    }
    // The opacity is applied as the kept pixels are copied: it needs nothing new.
    EXPECT_EQ(cached.placedCount(), kept + changes.size() - 1);

    // Moves by (+30, -30) from (60.5, 50.25). The fractions .5 and .25, the angle and the scale
    // stay the same, so the kept pixels fit without another resampling.
    const rt::RenderList moved = {testing::pictureCommand(heart, placed(90.5, 20.25, 20))};
    const std::size_t before = cached.placedCount();
    EXPECT_TRUE(drawnAlike(moved));
    EXPECT_EQ(cached.placedCount(), before) << "a move by whole pixels reuses the kept pixels";
}

TEST(FrameCache, AKeptMaskedObjectIsDrawnAnewWhenAnythingInItChanges) {
    CairoRenderer cached;
    CairoRenderer plain(FrameCaching::Off);
    // With this scale even whole stage coordinates land between device pixels, so the masked
    // object is tested away from the pixel grid.
    const Fit fit{"a window's fit", 200, 200, 0.8125, 3.5, 1.25};
    const auto heart = gamePicture("Heart1", "room", 48, 44);
    const auto box = boxGeometry(30, 20);
    auto bracket = [&](const rt::RenderCommand& mask, const rt::RenderCommand& content) {
        // A patterned picture enlarged five times lies under the masked object, so a wrongly
        // placed or wrongly blended copy would show against it.
        rt::RenderList list = {
            testing::pictureCommand(testing::blockPicture(), placed(0, 0, 0, 5))};
        appendMasked(list, mask, {content}, {40, 40, 80, 80});
        return list;
    };
    auto drawnAlike = [&](const rt::RenderList& frame) {
        Drawing fromCaches(cached, fit, frame);
        Drawing fresh(plain, fit, frame);
        // Demands equal pixels, unlike the tolerant comparison for single pictures: a kept masked
        // object has to match exactly.
        return testing::firstDifference(fromCaches.canvas.surface(), fresh.canvas.surface()) == "";
    };
    const rt::RenderList still =
        bracket(shapeOf(box, placed(50.5, 50.25)), testing::pictureCommand(heart, placed(45, 45)));
    for (int time = 0; time < 3; ++time)
        EXPECT_TRUE(drawnAlike(still)) << "drawing " << time + 1;
    EXPECT_EQ(cached.bracketCount(), 1u) << "the second drawing keeps the masked object";

    const std::vector<std::pair<std::string, rt::RenderList>> changes = {
        {"the mask moved", bracket(shapeOf(box, placed(60.5, 50.25)),
                                   testing::pictureCommand(heart, placed(45, 45)))},
        {"another mask shape", bracket(shapeOf(boxGeometry(30, 20), placed(50.5, 50.25)),
                                       testing::pictureCommand(heart, placed(45, 45)))},
        {"the object moved", bracket(shapeOf(box, placed(50.5, 50.25)),
                                     testing::pictureCommand(heart, placed(47, 45)))},
        {"another picture",
         bracket(shapeOf(box, placed(50.5, 50.25)),
                 testing::pictureCommand(testing::blockPicture(), placed(45, 45)))},
        {"a tint",
         bracket(shapeOf(box, placed(50.5, 50.25)),
                 testing::pictureCommand(heart, placed(45, 45), testing::brightness(-0.5)))},
        {"an opacity", bracket(shapeOf(box, placed(50.5, 50.25)),
                               testing::pictureCommand(heart, placed(45, 45), {}, 0.5))},
    };
    for (const auto& [change, frame] : changes)
        for (int time = 0; time < 3; ++time)
            EXPECT_TRUE(drawnAlike(frame)) << change << ", drawing " << time + 1;
    EXPECT_TRUE(drawnAlike(still)) << "the first one again";

    // Another fit of the same commands lands on other device pixels.
    const Fit other{"another fit", 200, 200, 0.8125, 4.25, 1.25};
    for (int time = 0; time < 3; ++time) {
        Drawing fromCaches(cached, other, still);
        Drawing fresh(plain, other, still);
        EXPECT_EQ(testing::firstDifference(fromCaches.canvas.surface(), fresh.canvas.surface()), "")
            << "another fit, drawing " << time + 1;
    }
}

TEST(FrameCache, BottomLayersOfTwoDrawingsAreCopiedWhereTheyHideWhatWasBelow) {
    CairoRenderer cached;
    CairoRenderer plain(FrameCaching::Off);
    const auto back = gamePicture("TrainBG", "room", 640, 960);
    const auto box = gamePicture("TalkBox1", "room", 600, 210);
    const auto heart = gamePicture("Heart1", "room", 48, 44);
    const auto window = boxGeometry(300, 300);
    const rt::ColorTransform none;
    // Each frame on an image filled with a colour of its own, as a target that holds anything;
    // every placement at whole pixels, where caching changes no pixel at all.
    auto drawnAlike = [&](const rt::RenderList& frame, int k, bool twoRectangles = false) {
        // The background takes one of five colours, from 0 at k = 0 to 0x4080C0 at k = 4, and
        // starts again at k = 5. Consecutive frames therefore never share a background, and bottom
        // layers copied where the old background showed through would be seen.
        const std::int64_t rgb = 0x102030 * (k % 5);
        Canvas fromCaches(640, 960, 1, rgb), fresh(640, 960, 1, rgb);
        for (Canvas* canvas : {&fromCaches, &fresh}) {
            if (!twoRectangles) continue;
            cairo_save(canvas->cr());
            // The rectangles are given in device pixels. The current path is not part of the state
            // that cairo_restore brings back, so they survive it, and the clip is then set with
            // the usual matrix in force. The rows from 300 to 400 and from 700 down stay outside,
            // which no single rectangle can describe.
            cairo_identity_matrix(canvas->cr());
            cairo_rectangle(canvas->cr(), 0, 0, 640, 300);
            cairo_rectangle(canvas->cr(), 0, 400, 640, 300);
            cairo_restore(canvas->cr());
            cairo_clip(canvas->cr());
        }
        fromCaches.draw(cached, frame);
        fresh.draw(plain, frame);
        return testing::firstDifference(fromCaches.surface(), fresh.surface());
    };
    // Only the last heart depends on k. The commands before it are the same from frame to frame,
    // which makes them candidates for being kept as one bottom layer.
    auto frameOf = [&](int k, const rt::ColorTransform& boxColour, bool backdrop) {
        rt::RenderList frame;
        if (backdrop) frame.push_back(testing::pictureCommand(back));
        frame.push_back(testing::pictureCommand(box, placed(20, 640), boxColour, 0.9));
        appendMasked(frame, shapeOf(window, placed(100, 100)),
                     {testing::pictureCommand(heart, placed(120, 130))}, {100, 100, 300, 300});
        frame.push_back(testing::pictureCommand(heart, placed(300 + 7 * k, 400 - 3 * k)));
        return frame;
    };
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(drawnAlike(frameOf(k, none, true), k), "") << "frame " << k;
    // One command for the backdrop, one for the box and five for the bracket: BeginMask, the
    // window shape, BeginMasked, the heart and EndMasked. The heart after them moves in each frame
    // and so is not counted.
    EXPECT_EQ(cached.keptBottomCommands(), 7u) << "the backdrop, the box and the masked heart";

    const std::vector<std::pair<std::string, std::function<rt::RenderList(int)>>> cases = {
        {"a bottom layer tinted",
         [&](int k) { return frameOf(k, testing::brightness(k < 6 ? -0.4 : 0.4), true); }},
        {"no backdrop: what was below shows", [&](int k) { return frameOf(k, none, false); }},
        {"a clip of two rectangles", [&](int k) { return frameOf(k, none, true); }},
    };
    for (const auto& [name, frame] : cases)
        for (int k = 4; k < 9; ++k)
            EXPECT_EQ(drawnAlike(frame(k), k, name == cases.back().first), "")
                << name << ", frame " << k;
    EXPECT_EQ(cached.keptBottomCommands(), 0u) << "nothing kept under a clip of two rectangles";
}

TEST(FrameCache, RastersDroppedForTheBudgetAreNeverMistakenForTheirSuccessors) {
    CairoRenderer cached;
    CairoRenderer plain(FrameCaching::Off);
    cached.pictures().setBudgets(1, 1);  // every new raster pushes the last one out
    const Fit fit{"stage pixels", 200, 200, 1, 0, 0};
    const std::vector<std::shared_ptr<const rt::PictureInfo>> pictures = {
        gamePicture("Heart1", "room", 48, 44), testing::blockPicture(),
        gamePicture("KitH1Head", "kit/figures/human", 95, 103)};
    // Each picture comes back in the next round after the others have pushed its raster out. A new
    // raster may occupy the memory of a dropped one, so a cache that recognised rasters by address
    // alone could draw the wrong picture here.
    for (int round = 0; round < 3; ++round)
        for (const auto& picture : pictures) {
            const rt::RenderList frame = {testing::pictureCommand(picture, placed(40.5, 30.5, 10))};
            Drawing fromCaches(cached, fit, frame);
            Drawing fresh(plain, fit, frame);
            EXPECT_TRUE(alike(fromCaches, fresh)) << picture->name << " in round " << round;
        }
}

TEST(FrameCache, OpaqueRastersPaintAsCopiesAndStillAnswerHitTests) {
    CairoRenderer renderer;
    const auto back = gamePicture("TrainBG", "room", 640, 960);
    double used = 1;
    cairo_surface_t* raster = renderer.pictures().raster(*back, 1, &used);
    ASSERT_NE(raster, nullptr);
    // The backdrop has no transparent pixels and is held without an alpha channel; the heart below
    // has some and keeps its alpha. The hit test in between must still find the backdrop opaque at
    // its centre although its raster stores no alpha.
    EXPECT_EQ(cairo_image_surface_get_format(raster), CAIRO_FORMAT_RGB24);
    EXPECT_TRUE(renderer.pictures().opaqueAt(*back, {320, 480}));
    cairo_surface_t* heart =
        renderer.pictures().raster(*gamePicture("Heart1", "room", 48, 44), 1, &used);
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(cairo_image_surface_get_format(heart), CAIRO_FORMAT_ARGB32);
    // Both formats take four bytes a pixel, so the backdrop alone accounts for 640 * 960 * 4 =
    // 2457600 bytes and the heart's raster must bring the total above that.
    EXPECT_GT(renderer.cachedBytes(), std::size_t(640 * 960 * 4));
}

}  // namespace
}  // namespace glintory::platform
