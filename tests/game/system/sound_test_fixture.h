// A sim platform with a stage and a sim audio device for the sound tests; the clock moves
// 1000/24 ms a frame and channel ends arrive in the next frame's timer phase.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sim/sim_audio.h"
#include "platform/sim/sim_platform.h"
#include "runtime/stage.h"

namespace glintory::test {

class SimSoundTest : public ::testing::Test {
protected:
    platform::SimPlatform sim;
    rt::Stage stage;
    platform::SimAudio audio{sim.clock, sim.timers};

    void frames(int n = 1) { sim.step(stage, n); }
    /// Steps frames until the clock has moved at least `ms` further.
    void runFor(std::int64_t ms) {
        auto until = sim.clock.millisSinceStart() + ms;
        while (sim.clock.millisSinceStart() < until)
            frames();
    }
    std::shared_ptr<platform::SimChannel> last(const std::string& assetClass) {
        auto channel = audio.lastChannel(assetClass);
        EXPECT_TRUE(channel) << "no channel of " << assetClass;
        return channel;
    }
    /// Start positions of every play of that asset class, in order.
    std::vector<double> playStarts(const std::string& assetClass) const {
        std::vector<double> starts;
        for (const auto& r : audio.records())
            if (r.kind == platform::SimAudio::Kind::Play && r.assetClass == assetClass)
                starts.push_back(r.positionMs);
        return starts;
    }
    int countOf(platform::SimAudio::Kind kind, const std::string& assetClass) const {
        int n = 0;
        for (const auto& r : audio.records())
            n += r.kind == kind && r.assetClass == assetClass;
        return n;
    }
};

}  // namespace glintory::test
