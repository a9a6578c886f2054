// The game controller's stick and buttons as key presses: thresholds with a margin, a direction
// changed in one move, and the repeats of a held direction.
#include "platform/pad_input.h"

#include <gtest/gtest.h>

namespace glintory::platform {
namespace {

using rt::Key;
using P = PadInput::Press;

TEST(PadInputTest, TheStickPressesADirectionPastItsThresholdAndLetsGoBelowTheOther) {
    struct Step {
        double x, y;
        std::vector<P> presses;
    };
    const std::vector<Step> steps = {
        {0.3, 0, {}},                                           // a drift is nothing
        {0.6, 0, {{Key::PadRight, true}}},                      // pushed right
        {0.4, 0, {}},                                           // still held within the margin
        {0.2, 0, {{Key::PadRight, false}}},                     // let go
        {0, -0.9, {{Key::PadUp, true}}},                        // up
        {0, 0.9, {{Key::PadUp, false}, {Key::PadDown, true}}},  // flicked down in one move
        {0.8, 0.8, {{Key::PadRight, true}}},                    // down and right at once
        {0, 0, {{Key::PadRight, false}, {Key::PadDown, false}}},
        {std::nan(""), 0, {}},  // a broken reading is nothing
    };
    PadInput pad;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        std::vector<P> out;
        pad.stick(steps[i].x, steps[i].y, 0, out);
        EXPECT_EQ(out, steps[i].presses) << "step " << i;
    }
}

TEST(PadInputTest, AHeldDirectionRepeatsAButtonDoesNotAndAllLetGoWhenTheControllerGoes) {
    PadInput pad;
    std::vector<P> out;
    pad.button(Key::PadDown, true, 1000, out);
    pad.button(Key::PadA, true, 1000, out);
    pad.button(Key::PadA, true, 1010, out);  // told twice: still one press
    EXPECT_EQ(out, (std::vector<P>{{Key::PadDown, true}, {Key::PadA, true}}));
    out.clear();
    pad.tick(1000 + PadInput::kRepeatDelayMs - 1, out);
    EXPECT_TRUE(out.empty());
    pad.tick(1000 + PadInput::kRepeatDelayMs, out);
    pad.tick(1000 + PadInput::kRepeatDelayMs + PadInput::kRepeatEveryMs, out);
    pad.tick(60'000, out);  // a stalled loop: one repeat, no burst
    pad.tick(60'001, out);
    EXPECT_EQ(out, (std::vector<P>(3, P{Key::PadDown, true})));
    out.clear();
    pad.releaseAll(out);
    EXPECT_EQ(out, (std::vector<P>{{Key::PadDown, false}, {Key::PadA, false}}));
}

}  // namespace
}  // namespace glintory::platform
