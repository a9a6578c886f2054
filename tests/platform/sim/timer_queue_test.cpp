// The timer queue: due order, cancelling from callbacks, repeating timers and clock jumps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/sim_clock.h"
#include "platform/timers.h"

namespace glintory::platform {
namespace {

class TimerQueueTest : public ::testing::Test {
  protected:
    SimClock clock;
    TimerQueue queue{clock};
    std::vector<std::string> fired;

    std::function<void()> record(std::string name) {
        return [this, name] { fired.push_back(name); };
    }
};

TEST_F(TimerQueueTest, FiresInDueOrderWithTiesInCreationOrder) {
    queue.once(30, record("a30"));
    queue.once(10, record("b10"));
    queue.every(20, record("c20"));
    queue.once(10, record("d10"));
    queue.once(31, record("late"));

    clock.advance(9);
    EXPECT_EQ(queue.fireDue(), 0);
    clock.advance(21);
    EXPECT_EQ(queue.fireDue(), 4);
    EXPECT_EQ(fired, (std::vector<std::string>{"b10", "d10", "c20", "a30"}));
    EXPECT_EQ(queue.nextDue(), 31);
    EXPECT_EQ(queue.size(), 2u);  // "late" and the repeating one
}

TEST_F(TimerQueueTest, CancellingFromACallbackStopsLaterTimers) {
    TimerId victim = 0, repeating = 0;
    queue.once(5, [&] {
        fired.push_back("canceller");
        queue.cancel(victim);
    });
    victim = queue.once(5, record("victim"));
    repeating = queue.every(5, [&] {
        fired.push_back("tick");
        queue.cancel(repeating);  // a timer may end itself while it runs
    });
    queue.cancel(12345);  // unknown ids are ignored

    clock.advance(5);
    queue.fireDue();
    clock.advance(5);
    queue.fireDue();
    EXPECT_EQ(fired, (std::vector<std::string>{"canceller", "tick"}));
    EXPECT_EQ(queue.size(), 0u);
    EXPECT_EQ(queue.nextDue(), std::nullopt);
}

// A callback that arms a timer with no delay must not keep fireDue() from returning.
TEST_F(TimerQueueTest, TimerAddedByACallbackWaitsForTheNextCall) {
    std::function<void()> rearm = [&] {
        fired.push_back("again");
        queue.once(0, rearm);
    };
    queue.once(0, rearm);
    EXPECT_EQ(queue.fireDue(), 1);
    EXPECT_EQ(queue.fireDue(), 1);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(TimerQueueTest, RepeatingTimerKeepsItsPhaseWhenLateAndRestartsAfterAJump) {
    queue.every(100, record("beat"));

    clock.advance(130);  // late, but less than a whole interval
    EXPECT_EQ(queue.fireDue(), 1);
    EXPECT_EQ(queue.nextDue(), 200);

    clock.advance(870);  // now 1000: eight beats were missed
    EXPECT_EQ(queue.fireDue(), 1);
    EXPECT_EQ(queue.nextDue(), 1100);
    EXPECT_EQ(queue.fireDue(), 0);
}

TEST_F(TimerQueueTest, NonPositiveIntervalsDoNotSpin) {
    queue.every(0, record("zero"));
    queue.once(-50, record("past"));
    EXPECT_EQ(queue.fireDue(), 1);  // only the one-shot: the repeating one waits a millisecond
    clock.advance(1);
    EXPECT_EQ(queue.fireDue(), 1);
    EXPECT_EQ(fired, (std::vector<std::string>{"past", "zero"}));
}

}  // namespace
}  // namespace glintory::platform
