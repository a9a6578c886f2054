// The mixer without a device: gains, sums and clipping, resampling, start positions, ends and
// stops, volume glides, loops that go on without a gap, and streamed sounds against their
// decoded copies.
#include "platform/desktop/audio_mixer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "ogg_tone.h"
#include "platform/desktop/vorbis_decoder.h"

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

/// A sweep whose every frame differs from its neighbours, with the channels apart: a frame read
/// from the wrong place or channel shows.
float sweep(long frame, int channel) {
    const double t = static_cast<double>(frame) / 44100;
    return 0.4f *
           static_cast<float>(std::sin(2 * std::numbers::pi * (200 + 300 * t) * t + channel * 1.3));
}

TEST(AudioMixerTest, AStreamedSoundMixesTheSamplesOfItsDecodedCopyThroughSeamsAndRestarts) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("glintory_mixer_stream_" + std::to_string(::getpid()) + ".ogg");
    test::writeOgg(file, 44100, 2, 44100 * 3 / 2, sweep);  // 1.5 s
    auto decoded = decodeVorbisFile(file);
    ASSERT_TRUE(decoded);
    auto pcm = std::make_shared<const Pcm>(std::move(*decoded));
    auto streamed = openVorbisStream(file);
    ASSERT_TRUE(streamed);
    EXPECT_EQ(streamed->frames(), pcm->frames());

    // Output rates with a step of one frame, a fraction and two frames per mixed frame; uneven
    // blocks, so that refills fall anywhere within a block.
    for (int rate : {44100, 48000, 22050}) {
        SCOPED_TRACE(rate);
        AudioMixer fromMemory(rate), fromFile(rate);
        auto same = [&](const std::vector<int>& blocks) {
            for (int frames : blocks) {
                std::vector<float> a(static_cast<std::size_t>(frames) * 2);
                std::vector<float> b(a.size());
                const int endedA = fromMemory.mix(a.data(), frames);
                const int endedB = fromFile.mix(b.data(), frames);
                ASSERT_EQ(endedA, endedB);
                ASSERT_EQ(a, b);
            }
        };
        // A play from 1.2 s loops into 0.25 s: the seam comes in the second block.
        auto a = fromMemory.start(pcm, 1200, 0.8);
        auto b = fromFile.start(streamed, 1200, 0.8);
        fromMemory.loopInto(a, 250);
        fromFile.loopInto(b, 250);
        same({3001, 17011, 4096, 9999});
        EXPECT_THAT(fromMemory.takeEnded(), ElementsAre(a));
        EXPECT_THAT(fromFile.takeEnded(), ElementsAre(b));
        auto nextA = fromMemory.takeContinuation(a);
        auto nextB = fromFile.takeContinuation(b);
        ASSERT_TRUE(nextA && nextB);
        EXPECT_DOUBLE_EQ(*fromMemory.positionMs(*nextA), *fromFile.positionMs(*nextB));
        EXPECT_THAT(fromFile.takeFaults(), ElementsAre());

        // Stopped there (the device then rests) and played again from just before the end,
        // once more into its loop, and on to the end without one.
        fromMemory.stop(*nextA);
        fromFile.stop(*nextB);
        a = fromMemory.start(pcm, 1490, 1.0);
        b = fromFile.start(streamed, 1490, 1.0);
        fromMemory.loopInto(a, 1000);
        fromFile.loopInto(b, 1000);
        same({100, 513, 2048, 40000});
        EXPECT_EQ(fromMemory.activeCount(), 0);
        EXPECT_EQ(fromFile.activeCount(), 0);
        EXPECT_EQ(fromMemory.takeEnded().size(), 2u);
        EXPECT_EQ(fromFile.takeEnded().size(), 2u);
    }
    std::filesystem::remove(file);
}

/// A streamed sound over samples in memory whose data runs out early: at `failAt` its readers
/// report a fault (or plain end of data); opening past `openUpTo` fails.
class FailingStream : public StreamedSound {
public:
    FailingStream(std::shared_ptr<const Pcm> pcm, std::size_t failAt, bool fault,
                  std::size_t openUpTo)
        : pcm_(std::move(pcm)), failAt_(failAt), fault_(fault), openUpTo_(openUpTo) {}
    int rate() const override { return pcm_->rate; }
    int channels() const override { return pcm_->channels; }
    std::size_t frames() const override { return pcm_->frames(); }
    std::unique_ptr<FrameReader> open(std::size_t frame, std::string* error) const override {
        if (frame > openUpTo_) {
            *error = "cannot open";
            return nullptr;
        }
        return std::make_unique<Reader>(pcm_, failAt_, fault_, frame);
    }

private:
    struct Reader : FrameReader {
        Reader(std::shared_ptr<const Pcm> pcm, std::size_t failAt, bool fault, std::size_t at)
            : pcm(std::move(pcm)), failAt(failAt), faulty(fault), at(at) {}
        long read(std::int16_t* out, long frames) override {
            const auto ch = static_cast<std::size_t>(pcm->channels);
            const std::size_t n =
                std::min(static_cast<std::size_t>(frames), at < failAt ? failAt - at : 0);
            if (n == 0) return faulty ? -1 : 0;
            std::copy_n(pcm->samples.begin() + static_cast<std::ptrdiff_t>(at * ch), n * ch, out);
            at += n;
            return static_cast<long>(n);
        }
        std::string fault() const override { return "bad data"; }
        std::shared_ptr<const Pcm> pcm;
        std::size_t failAt;
        bool faulty;
        std::size_t at;
    };
    std::shared_ptr<const Pcm> pcm_;
    std::size_t failAt_;
    bool fault_;
    std::size_t openUpTo_;
};

TEST(AudioMixerTest, AStreamThatRunsOutOrCannotBeOpenedEndsThereAndSaysWhy) {
    struct Case {
        const char* name;
        std::size_t failAt;
        bool fault;
        std::size_t openUpTo;
        std::size_t heard;  ///< frames mixed before the end
        const char* why;
    };
    constexpr std::size_t far = 100000;
    const std::vector<Case> cases = {
        {"corrupt past the first refill", 6000, true, far, 6000 - 100, "bad data"},
        {"truncated within the first refill", 300, false, far, 200,
         "the data ends before the sound's length"},
        {"cannot be opened", far, false, 0, 0, "cannot open"},
    };
    auto ramp = std::make_shared<Pcm>();
    ramp->rate = 1000;
    ramp->channels = 1;
    for (int i = 0; i < 10000; ++i)
        ramp->samples.push_back(static_cast<std::int16_t>(i % 30000 + 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioMixer mixer(1000);
        auto voice = mixer.start(
            std::make_shared<FailingStream>(ramp, c.failAt, c.fault, c.openUpTo), 100, 1.0);
        mixer.loopInto(voice, 7000);  // past where it opens or runs out: no loop follows
        std::vector<float> out(2 * 8000);
        EXPECT_EQ(mixer.mix(out.data(), 8000), 1);
        for (std::size_t i = 0; i < 8000; ++i)
            ASSERT_EQ(out[i * 2] != 0, i < c.heard) << "output frame " << i;
        EXPECT_EQ(mixer.activeCount(), 0);
        EXPECT_THAT(mixer.takeEnded(), ElementsAre(voice));
        auto faults = mixer.takeFaults();
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0].first, voice);
        EXPECT_EQ(faults[0].second, c.why);
        EXPECT_EQ(mixer.takeContinuation(voice), std::nullopt);
    }
}

}  // namespace
}  // namespace glintory::platform
