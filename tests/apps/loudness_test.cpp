// The loudness meter against signals of known loudness, its gates, and true peak between samples.
#include "apps/tools/synth/loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace glintory::synth {
namespace {

/// Appends `seconds` of a sine of `hz` in both channels, its peak at `dbfs`.
void appendSine(Audio& audio, double hz, double dbfs, double seconds, double phase = 0) {
    const double amplitude = std::pow(10.0, dbfs / 20);
    const auto frames = static_cast<size_t>(std::lround(seconds * audio.sampleRate));
    for (size_t n = 0; n < frames; ++n) {
        auto s = static_cast<float>(
            amplitude * std::sin(2 * std::numbers::pi * hz * n / audio.sampleRate + phase));
        audio.samples.push_back(s);
        audio.samples.push_back(s);
    }
}

TEST(Loudness, AStereoSineAt1kHzReadsItsPeakLevelAtEitherRate) {
    for (int rate : {44100, 48000}) {
        for (double level : {-23.0, -16.0, -40.0}) {
            SCOPED_TRACE(std::to_string(rate) + " Hz at " + std::to_string(level) + " dBFS");
            Audio audio{rate, {}};
            appendSine(audio, 1000, level, 10);
            EXPECT_NEAR(integratedLoudness(audio), level, 0.1);
            EXPECT_NEAR(maxMomentaryLoudness(audio), level, 0.1);
        }
    }
}

TEST(Loudness, SilenceAndQuietStretchesFallOutThroughTheGates) {
    Audio withSilence{48000, {}};
    appendSine(withSilence, 1000, -23, 20);
    appendSine(withSilence, 1000, -200, 20);
    EXPECT_NEAR(integratedLoudness(withSilence), -23, 0.1) << "absolute gate";

    Audio quietAround{48000, {}};  // -36, -23, -36 dBFS for 10, 60 and 10 s
    appendSine(quietAround, 1000, -36, 10);
    appendSine(quietAround, 1000, -23, 60);
    appendSine(quietAround, 1000, -36, 10);
    EXPECT_NEAR(integratedLoudness(quietAround), -23, 0.1) << "relative gate";

    EXPECT_EQ(integratedLoudness(Audio{48000, std::vector<float>(96000, 0.0f)}), -70);
}

TEST(Loudness, ASoundShorterThanABlockIsMeasuredOverOneBlock) {
    Audio burst{48000, {}};
    appendSine(burst, 1000, -23, 0.1);
    EXPECT_NEAR(maxMomentaryLoudness(burst), -23 + 10 * std::log10(0.25), 0.1);
}

TEST(Loudness, TruePeakFindsTheCrestBetweenSamples) {
    // A quarter of the sample rate, a quarter cycle off: every sample lands at 0.707 of the crest.
    Audio audio{48000, {}};
    appendSine(audio, 12000, -6.0206, 1, std::numbers::pi / 4);
    EXPECT_NEAR(20 * std::log10(samplePeak(audio)), -9.03, 0.05);
    EXPECT_NEAR(truePeakDb(audio), -6.02, 0.1);
    EXPECT_EQ(truePeakDb(Audio{48000, std::vector<float>(100, 0.0f)}), -200);
}

}  // namespace
}  // namespace glintory::synth
