// K-weighted block energies, the two gates of integrated loudness, and oversampled true peak.
#include "apps/tools/synth/loudness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace glintory::synth {
namespace {

constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;
constexpr double kLoudnessOffset = -0.691;

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;

    double process(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

/// The two stages of K-weighting for `rate`: a high shelf of +4 dB above about 1.7 kHz that
/// models the head, then a high-pass at about 38 Hz (the revised low-frequency B curve). The
/// analogue prototypes are mapped by the bilinear transform, which gives the published
/// coefficients at 48 kHz.
std::array<Biquad, 2> kWeighting(int rate) {
    const double shelfHz = 1681.974450955533, shelfDb = 3.999843853973347;
    const double shelfQ = 0.7071752369554196;
    double k = std::tan(std::numbers::pi * shelfHz / rate);
    double vh = std::pow(10.0, shelfDb / 20), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / shelfQ + k * k;
    Biquad shelf{(vh + vb * k / shelfQ + k * k) / a0, 2 * (k * k - vh) / a0,
                 (vh - vb * k / shelfQ + k * k) / a0, 2 * (k * k - 1) / a0,
                 (1 - k / shelfQ + k * k) / a0};

    const double passHz = 38.13547087602444, passQ = 0.5003270373238773;
    k = std::tan(std::numbers::pi * passHz / rate);
    a0 = 1 + k / passQ + k * k;
    Biquad pass{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / passQ + k * k) / a0};
    return {shelf, pass};
}

double toLufs(double meanSquare) {
    return meanSquare > 0 ? kLoudnessOffset + 10 * std::log10(meanSquare) : -200.0;
}

/// Mean square of the K-weighted signal, both channels summed, of every 400-ms block.
std::vector<double> blockEnergies(const Audio& audio) {
    const auto segment = static_cast<size_t>(std::lround(audio.sampleRate * 0.1));
    const size_t frames = std::max(audio.frames(), 4 * segment);
    const size_t segments = (frames + segment - 1) / segment;
    std::vector<double> sums(segments, 0.0);
    for (int channel = 0; channel < 2; ++channel) {
        auto filters = kWeighting(audio.sampleRate);
        for (size_t n = 0; n < segments * segment; ++n) {
            double x = n < audio.frames() ? audio.samples[2 * n + channel] : 0.0;
            double y = filters[1].process(filters[0].process(x));
            sums[n / segment] += y * y;
        }
    }
    std::vector<double> blocks;
    for (size_t s = 0; s + 4 <= segments; ++s)
        blocks.push_back((sums[s] + sums[s + 1] + sums[s + 2] + sums[s + 3]) / (4.0 * segment));
    return blocks;
}

/// Interpolation taps for the points a quarter, a half and three quarters of the way from one
/// sample to the next: a sinc under a Kaiser window, 32 samples wide, normalised to unit gain.
constexpr int kHalfWidth = 16;
struct Interpolator {
    std::array<std::array<double, 2 * kHalfWidth>, 3> taps{};

    Interpolator() {
        auto bessel0 = [](double x) {
            double sum = 1, term = 1;
            for (int k = 1; k < 30; ++k) {
                term *= (x / (2 * k)) * (x / (2 * k));
                sum += term;
            }
            return sum;
        };
        const double beta = 7.0;
        for (int p = 1; p <= 3; ++p) {
            double sum = 0;
            for (int j = -kHalfWidth + 1; j <= kHalfWidth; ++j) {
                double t = p / 4.0 - j;  // distance from sample n + j to the point n + p/4
                double sinc = std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
                double u = t / kHalfWidth;
                double window =
                    u * u < 1 ? bessel0(beta * std::sqrt(1 - u * u)) / bessel0(beta) : 0;
                taps[p - 1][j + kHalfWidth - 1] = sinc * window;
                sum += sinc * window;
            }
            for (double& tap : taps[p - 1])
                tap /= sum;
        }
    }
};

}  // namespace

std::vector<double> momentaryLoudness(const Audio& audio) {
    std::vector<double> loudness;
    for (double energy : blockEnergies(audio))
        loudness.push_back(toLufs(energy));
    return loudness;
}

double integratedLoudness(const Audio& audio) {
    std::vector<double> blocks = blockEnergies(audio);
    auto gatedMean = [&](double gate) {
        double sum = 0;
        size_t count = 0;
        for (double energy : blocks) {
            if (toLufs(energy) > gate) {
                sum += energy;
                ++count;
            }
        }
        return count ? sum / static_cast<double>(count) : 0.0;
    };
    double ungated = gatedMean(kAbsoluteGate);
    if (ungated <= 0) return kAbsoluteGate;
    return std::max(toLufs(gatedMean(toLufs(ungated) + kRelativeGate)), kAbsoluteGate);
}

double maxMomentaryLoudness(const Audio& audio) {
    double loudest = kAbsoluteGate;
    for (double block : momentaryLoudness(audio))
        loudest = std::max(loudest, block);
    return loudest;
}

float samplePeak(const Audio& audio) {
    float peak = 0;
    for (float s : audio.samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

double truePeakDb(const Audio& audio) {
    static const Interpolator interpolator;
    const size_t frames = audio.frames();
    const float* s = audio.samples.data();
    double peak = samplePeak(audio);
    // A crest between samples that stands far above every sample around it needs loud sound
    // close to half the sample rate, which music does not have: only stretches whose
    // neighbourhood comes within 8 dB of the loudest point so far are interpolated.
    constexpr size_t kStretch = 64;
    constexpr double kReach = 2.5;
    const size_t stretches = (frames + kStretch - 1) / kStretch;
    std::vector<float> stretchPeak(stretches, 0.0f);
    for (size_t n = 0; n < frames; ++n)
        stretchPeak[n / kStretch] =
            std::max({stretchPeak[n / kStretch], std::abs(s[2 * n]), std::abs(s[2 * n + 1])});
    for (size_t b = 0; b < stretches; ++b) {
        float around = stretchPeak[b];
        if (b > 0) around = std::max(around, stretchPeak[b - 1]);
        if (b + 1 < stretches) around = std::max(around, stretchPeak[b + 1]);
        if (around * kReach <= peak) continue;
        for (size_t n = b * kStretch; n + 1 < std::min(frames, (b + 1) * kStretch + 1); ++n) {
            for (int channel = 0; channel < 2; ++channel) {
                float beside =
                    std::max(std::abs(s[2 * n + channel]), std::abs(s[2 * n + 2 + channel]));
                if (beside * kReach <= peak) continue;
                for (const auto& taps : interpolator.taps) {
                    double y = 0;
                    for (int j = -kHalfWidth + 1; j <= kHalfWidth; ++j) {
                        auto at = static_cast<std::ptrdiff_t>(n) + j;
                        if (at >= 0 && at < static_cast<std::ptrdiff_t>(frames))
                            y += taps[j + kHalfWidth - 1] * s[2 * at + channel];
                    }
                    peak = std::max(peak, std::abs(y));
                }
            }
        }
    }
    return peak > 0 ? 20 * std::log10(peak) : -200.0;
}

void applyGainDb(Audio& audio, double db) {
    const auto gain = static_cast<float>(std::pow(10.0, db / 20));
    for (float& s : audio.samples)
        s *= gain;
}

}  // namespace glintory::synth
