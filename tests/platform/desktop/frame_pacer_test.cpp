// The fixed logic step on simulated wake-up times: an exact long-run rate, bounded catch-up.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/desktop/frame_pacer.h"

namespace glintory::platform {
namespace {

constexpr std::int64_t kSecond = 1'000'000;

TEST(FramePacerTest, LateWakeUpsKeepTheLongRunRateExact) {
    FramePacer pacer;
    std::int64_t now = 5 * kSecond;  // any origin
    pacer.start(24, now);
    EXPECT_EQ(pacer.microsUntilNext(now), 41667);

    // Wake up when asked, rounded up to whole milliseconds as the main loop does, plus a
    // lateness that varies from 0 to 6 ms.
    std::int64_t ticks = 0;
    const std::int64_t end = now + 10 * kSecond;
    for (int i = 0; now < end; ++i) {
        std::int64_t wait = (pacer.microsUntilNext(now) + 999) / 1000 * 1000;
        now = std::min(end, now + wait + (i * 7919 % 7) * 1000);
        ticks += pacer.takeDue(now);
    }
    EXPECT_EQ(ticks, 240);
}

TEST(FramePacerTest, AStallCatchesUpAFewTicksAndDropsTheRest) {
    FramePacer pacer(3);
    pacer.start(24, 0);
    EXPECT_EQ(pacer.takeDue(kSecond / 24 - 1), 0);
    EXPECT_EQ(pacer.takeDue(kSecond / 24 + 1), 1);

    EXPECT_EQ(pacer.takeDue(kSecond), 3);  // 23 were due
    // The pace goes on from there: no burst later, the next tick one period on.
    EXPECT_EQ(pacer.takeDue(kSecond + 1000), 0);
    EXPECT_EQ(pacer.takeDue(kSecond + kSecond / 24 + 1), 1);
}

TEST(FramePacerTest, RestartingWithANewRateCountsFromThen) {
    FramePacer pacer;
    pacer.start(24, 0);
    pacer.start(12, 10 * kSecond);
    EXPECT_EQ(pacer.takeDue(10 * kSecond + kSecond / 24 + 1), 0);
    EXPECT_EQ(pacer.takeDue(10 * kSecond + kSecond / 12 + 1), 1);
}

}  // namespace
}  // namespace glintory::platform
