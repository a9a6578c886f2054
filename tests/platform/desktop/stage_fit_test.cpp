// Fitting the stage into windows of every shape, and mapping points both ways.
#include <gtest/gtest.h>

#include "platform/desktop/stage_fit.h"

namespace glintory::platform {
namespace {

struct FitCase {
    const char* shape;
    double width, height;
    double scale, offsetX, offsetY;
};

TEST(StageFitTest, KeepsTheAspectAndCentresTheStage) {
    const FitCase cases[] = {
        {"exact", 640, 960, 1, 0, 0},
        {"exact, half size", 320, 480, 0.5, 0, 0},
        {"wider", 1280, 960, 1, 320, 0},
        {"wider, landscape", 640, 480, 0.5, 160, 0},
        {"taller", 640, 1280, 1, 0, 160},
        {"phone 1080x1920", 1080, 1920, 1.6875, 0, 150},
        {"tablet 1536x2048", 1536, 2048, 2048.0 / 960, (1536 - 640 * 2048.0 / 960) / 2, 0},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.shape);
        StageFit fit = StageFit::forWidget(c.width, c.height);
        EXPECT_DOUBLE_EQ(fit.scale, c.scale);
        EXPECT_DOUBLE_EQ(fit.offsetX, c.offsetX);
        EXPECT_DOUBLE_EQ(fit.offsetY, c.offsetY);

        // The stage's corners land on the widget's edges on the fitting axis and the margins
        // are equal on the other.
        rt::Rect placed = fit.toWidget(rt::Rect{0, 0, 640, 960});
        EXPECT_NEAR(placed.x, c.width - placed.right(), 1e-9);
        EXPECT_NEAR(placed.y, c.height - placed.bottom(), 1e-9);

        for (rt::Point p : {rt::Point{0, 0}, rt::Point{639.5, 959.5}, rt::Point{123, 456}}) {
            rt::Point back = fit.toStage(fit.toWidget(p));
            EXPECT_NEAR(back.x, p.x, 1e-9);
            EXPECT_NEAR(back.y, p.y, 1e-9);
        }
        rt::Point viaMatrix = fit.stageToWidget().apply({100, 200});
        EXPECT_EQ(viaMatrix, fit.toWidget(rt::Point{100, 200}));
    }
}

TEST(StageFitTest, PointsInTheMarginsMapOutsideTheStage) {
    // Scenes put header and footer controls out in the margins; touches there must reach them.
    StageFit tall = StageFit::forWidget(640, 1280);
    EXPECT_EQ(tall.toStage({320, 10}), (rt::Point{320, -150}));
    EXPECT_EQ(tall.toStage({320, 1270}), (rt::Point{320, 1110}));

    StageFit wide = StageFit::forWidget(1280, 960);
    EXPECT_EQ(wide.toStage({0, 480}), (rt::Point{-320, 480}));
}

TEST(StageFitTest, AWidgetWithoutAreaKeepsAUsableFit) {
    StageFit fit = StageFit::forWidget(0, 0);
    EXPECT_EQ(fit.scale, 1);
    EXPECT_EQ(fit.toStage({10, 20}), (rt::Point{10, 20}));
}

}  // namespace
}  // namespace glintory::platform
