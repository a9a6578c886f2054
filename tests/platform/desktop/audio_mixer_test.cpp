// The mixer without a device: gains, sums and clipping, resampling, start positions, ends and
// stops, volume glides, and loops that go on without a gap.
#include "platform/desktop/audio_mixer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace glintory::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

/// A sound holding one sample value throughout.
std::shared_ptr<const Pcm> constant(int rate, int channels, std::size_t frames, std::int16_t v) {
    auto pcm = std::make_shared<Pcm>();
    pcm->rate = rate;
    pcm->channels = channels;
    pcm->samples.assign(frames * static_cast<std::size_t>(channels), v);
    return pcm;
}

std::vector<float> mixBlock(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
    mixer.mix(out.data(), frames);
    return out;
}

TEST(AudioMixerTest, VoicesAreScaledByTheirVolumeSummedAndClipped) {
    AudioMixer mixer(1000);
    auto half = constant(1000, 1, 100, 16384);
    mixer.start(half, 0, 0.5);
    auto out = mixBlock(mixer, 4);
    EXPECT_THAT(out, ::testing::Each(FloatNear(0.25f, 1e-4f)));

    mixer.start(half, 0, 2.5);  // amplified above the sound's own level
    out = mixBlock(mixer, 4);
    EXPECT_THAT(out, ::testing::Each(1.0f));
}

TEST(AudioMixerTest, AHalfRateSoundIsStretchedAndItsPositionCountsInItsOwnTime) {
    AudioMixer mixer(2000);
    auto pcm = std::make_shared<Pcm>();
    pcm->rate = 1000;
    pcm->channels = 2;
    pcm->samples = {0, 0, 1000, -1000, 2000, -2000, 3000, -3000};
    auto voice = mixer.start(pcm, 0, 1.0);
    auto out = mixBlock(mixer, 4);
    const float u = 1.0f / 32768;
    EXPECT_THAT(out, ElementsAre(0, 0, FloatNear(500 * u, 1e-6f), FloatNear(-500 * u, 1e-6f),
                                 FloatNear(1000 * u, 1e-6f), FloatNear(-1000 * u, 1e-6f),
                                 FloatNear(1500 * u, 1e-6f), FloatNear(-1500 * u, 1e-6f)));
    EXPECT_DOUBLE_EQ(*mixer.positionMs(voice), 2.0);
}

TEST(AudioMixerTest, AVoiceStartsAtItsPositionEndsOnceAndIsThenForgotten) {
    AudioMixer mixer(1000);
    auto pcm = constant(1000, 1, 100, 1000);  // 100 ms
    auto voice = mixer.start(pcm, 40, 1.0);
    EXPECT_DOUBLE_EQ(*mixer.positionMs(voice), 40);
    std::vector<float> out(2 * 100);
    EXPECT_EQ(mixer.mix(out.data(), 100), 1);
    EXPECT_NE(out[2 * 59], 0);  // the 60 frames left, then silence
    EXPECT_EQ(out[2 * 60], 0);
    EXPECT_DOUBLE_EQ(*mixer.positionMs(voice), 100);
    EXPECT_EQ(mixer.activeCount(), 0);
    EXPECT_THAT(mixer.takeEnded(), ElementsAre(voice));
    EXPECT_THAT(mixer.takeEnded(), ElementsAre());
    EXPECT_EQ(mixer.positionMs(voice), std::nullopt);
}

TEST(AudioMixerTest, AStoppedVoiceIsSilentAndNeverReportedAsEnded) {
    AudioMixer mixer(1000);
    auto pcm = constant(1000, 1, 10, 1000);
    auto stoppedLate = mixer.start(pcm, 0, 1.0);
    auto stoppedEarly = mixer.start(pcm, 0, 1.0);
    mixer.stop(stoppedEarly);
    mixBlock(mixer, 20);  // stoppedLate ends here
    mixer.stop(stoppedLate);
    EXPECT_THAT(mixer.takeEnded(), ElementsAre());
    EXPECT_THAT(mixBlock(mixer, 4), ::testing::Each(0.0f));
}

TEST(AudioMixerTest, AVolumeChangeGlidesAcrossTheNextBlock) {
    AudioMixer mixer(1000);
    auto full = constant(1000, 1, 1000, 32767);
    auto voice = mixer.start(full, 0, 1.0);
    mixBlock(mixer, 10);
    mixer.setVolume(voice, 0);
    auto out = mixBlock(mixer, 10);
    EXPECT_THAT(out.front(), FloatNear(1.0f, 1e-3f));
    EXPECT_THAT(out[2 * 9], FloatNear(0.1f, 1e-3f));
    EXPECT_THAT(mixBlock(mixer, 4), ::testing::Each(0.0f));
}

TEST(AudioMixerTest, ALoopGoesOnIntoItsNextPlayWithoutAGapAndOnlyWhenAskedTo) {
    // Each frame's sample is its index: the output shows which frame was played when.
    AudioMixer mixer(1000);
    auto ramp = std::make_shared<Pcm>();
    ramp->rate = 1000;
    ramp->channels = 1;
    for (std::int16_t i = 0; i < 50; ++i)
        ramp->samples.push_back(i);
    auto frameAt = [](const std::vector<float>& out, int i) {
        return static_cast<int>(std::lround(out[static_cast<std::size_t>(i) * 2] * 32768));
    };

    auto first = mixer.start(ramp, 30, 1.0);
    mixer.loopInto(first, 10);
    auto out = mixBlock(mixer, 40);  // 20 frames to the end, then the loop from frame 10
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(frameAt(out, i), i < 20 ? 30 + i : 10 + (i - 20)) << "output frame " << i;
    EXPECT_THAT(mixer.takeEnded(), ElementsAre(first));
    std::optional<AudioMixer::VoiceId> second = mixer.takeContinuation(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(mixer.takeContinuation(first), std::nullopt);
    EXPECT_DOUBLE_EQ(*mixer.positionMs(*second), 30);

    // Not asked again: this play ends as any other.
    out = mixBlock(mixer, 40);
    EXPECT_EQ(frameAt(out, 19), 49);
    EXPECT_EQ(frameAt(out, 20), 0);
    EXPECT_THAT(mixer.takeEnded(), ElementsAre(*second));
    EXPECT_EQ(mixer.takeContinuation(*second), std::nullopt);
    EXPECT_EQ(mixer.activeCount(), 0);

    // Stopping a play that has gone on into the next stops that one too.
    auto third = mixer.start(ramp, 45, 1.0);
    mixer.loopInto(third, 0);
    mixBlock(mixer, 10);
    mixer.stop(third);
    EXPECT_EQ(mixer.activeCount(), 0);
    EXPECT_THAT(mixer.takeEnded(), ElementsAre());
    EXPECT_THAT(mixBlock(mixer, 4), ::testing::Each(0.0f));
}

}  // namespace
}  // namespace glintory::platform
