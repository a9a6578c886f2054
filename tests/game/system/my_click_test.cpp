// Brightness as a colour transform: towards black, towards white, and transparent objects left
// alone.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/system/my_click.h"
#include "runtime/shape.h"

namespace glintory::game {
namespace {

TEST(MyClickMeido, ColoursMoveTowardsBlackOrWhiteAndTransparencyStays) {
    struct Case {
        double meido;
        double alphaMultiplier;  // of the object's transform before the press
        std::uint32_t in, out;
    };
    const Case cases[] = {
        {-0.3, 1, 0xFF6496C8, 0xFF46698C},    // 100,150,200 times 0.7
        {-1.0, 1, 0x80FFFFFF, 0x80000000},    // black, half opacity kept
        {0.0, 1, 0xFF6496C8, 0xFF6496C8},     //
        {0.5, 1, 0xFF000000, 0xFF808080},     // half way to white
        {0.5, 1, 0xFFFFFFFF, 0xFFFFFFFF},     //
        {1.0, 1, 0x40102030, 0x40FFFFFF},     // white, quarter opacity kept
        {-0.3, 0.5, 0xFF6496C8, 0x8046698C},  // a half-transparent button stays so
        {0.0, 0.5, 0xFF6496C8, 0x806496C8},   //
    };
    for (const Case& c : cases) {
        rt::Shape button;
        rt::ColorTransform before;
        before.alphaMultiplier = c.alphaMultiplier;
        before.redOffset = 80;  // a tint the brightness replaces
        button.setColorTransform(before);
        MyClick::applyMeido(button, c.meido);
        EXPECT_EQ(button.colorTransform().apply(c.in), c.out)
            << "brightness " << c.meido << " alpha " << c.alphaMultiplier;
    }
}

TEST(MyClickMeido, LeavesFullyTransparentObjectsAlone) {
    rt::Shape touchArea;
    touchArea.setAlpha(0);
    rt::ColorTransform red;
    red.redOffset = 80;
    touchArea.setColorTransform(red);
    MyClick::applyMeido(touchArea, -0.3);
    EXPECT_EQ(touchArea.colorTransform(), red);
}

}  // namespace
}  // namespace glintory::game
