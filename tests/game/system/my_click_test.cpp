// Brightness as a colour transform: towards black, towards white, and transparent objects left
// alone.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/system/my_click.h"
#include "runtime/shape.h"

namespace glintory::game {
namespace {

TEST(MyClickMeido, ColoursMoveTowardsBlackOrWhiteAndOpacityStays) {
    struct Case {
        double meido;
        std::uint32_t in, out;
    };
    const Case cases[] = {
        {-0.3, 0xFF6496C8, 0xFF46698C},  // 100,150,200 times 0.7
        {-1.0, 0x80FFFFFF, 0x80000000},  // black, half opacity kept
        {0.0, 0xFF6496C8, 0xFF6496C8},
        {0.5, 0xFF000000, 0xFF808080},  // half way to white
        {0.5, 0xFFFFFFFF, 0xFFFFFFFF},
        {1.0, 0x40102030, 0x40FFFFFF},  // white, quarter opacity kept
    };
    for (const Case& c : cases) {
        rt::ColorTransform ct = MyClick::meidoTransform(c.meido);
        EXPECT_EQ(ct.apply(c.in), c.out) << "brightness " << c.meido << std::hex << " on " << c.in;
        EXPECT_EQ(ct.alphaMultiplier, 1);
        EXPECT_EQ(ct.alphaOffset, 0);
    }
    EXPECT_TRUE(MyClick::meidoTransform(0).isIdentity());
}

TEST(MyClickMeido, ReplacesTheWholeTransformExceptOnFullyTransparentObjects) {
    auto tinted = std::make_shared<rt::Shape>();
    rt::ColorTransform red;
    red.redOffset = 80;
    tinted->setColorTransform(red);
    MyClick::applyMeido(*tinted, -0.3);
    EXPECT_EQ(tinted->colorTransform(), MyClick::meidoTransform(-0.3));
    MyClick::applyMeido(*tinted, 0);
    EXPECT_TRUE(tinted->colorTransform().isIdentity());

    auto touchArea = std::make_shared<rt::Shape>();
    touchArea->setAlpha(0);
    touchArea->setColorTransform(red);
    MyClick::applyMeido(*touchArea, -0.3);
    EXPECT_EQ(touchArea->colorTransform(), red);
}

}  // namespace
}  // namespace glintory::game
