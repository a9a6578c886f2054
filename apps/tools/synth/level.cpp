// Gain from a measurement, a look-ahead limiter that can run round a loop, and the passes that
// settle the two.
#include "apps/tools/synth/level.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "apps/tools/synth/loudness.h"

namespace glintory::synth {
namespace {

constexpr double kLookAheadSeconds = 0.0015;
constexpr double kReleaseSeconds = 0.08;
constexpr double kDeepestReductionDb = -6.0;
constexpr double kLimiterMarginDb = 0.3;  // room left under the ceiling for peaks between samples

}  // namespace

LevelTarget levelTarget(const Score& score) {
    bool music = score.kind == SoundKind::Music;
    double lufs = score.loudness != 0 ? score.loudness : music ? kMusicLoudness : kEffectLoudness;
    return {lufs, !music};
}

double measure(const Audio& audio, const LevelTarget& target) {
    return target.momentary ? maxMomentaryLoudness(audio) : integratedLoudness(audio);
}

double limit(Audio& audio, double thresholdDb, double floorDb, size_t loopStart) {
    const size_t frames = audio.frames();
    const bool loops = loopStart < frames;
    const size_t begin = loops ? loopStart : 0, count = frames - begin;
    if (count == 0) return 0;
    const double threshold = std::pow(10.0, thresholdDb / 20), floor = std::pow(10.0, floorDb / 20);
    float* s = audio.samples.data() + 2 * begin;

    std::vector<double> wanted(count);
    bool any = false;
    for (size_t i = 0; i < count; ++i) {
        double level = std::max(std::abs(s[2 * i]), std::abs(s[2 * i + 1]));
        wanted[i] = level > threshold ? std::max(floor, threshold / level) : 1.0;
        any = any || wanted[i] < 1;
    }
    if (!any) return 0;
    // Beyond the ends a loop goes round; anything else has nothing to limit.
    auto at = [&](const std::vector<double>& v, std::ptrdiff_t i) {
        auto n = static_cast<std::ptrdiff_t>(count);
        if (loops) return v[static_cast<size_t>(((i % n) + n) % n)];
        return i >= 0 && i < n ? v[static_cast<size_t>(i)] : 1.0;
    };
    const auto window = static_cast<std::ptrdiff_t>(
        std::max(1.0, std::round(kLookAheadSeconds * audio.sampleRate)));
    const auto n = static_cast<std::ptrdiff_t>(count);

    // The least wanted gain over the coming window (a sliding minimum)...
    std::vector<double> ahead(count);
    std::deque<std::ptrdiff_t> rising;
    for (std::ptrdiff_t j = 0; j < n + window - 1; ++j) {
        while (!rising.empty() && at(wanted, rising.back()) >= at(wanted, j))
            rising.pop_back();
        rising.push_back(j);
        std::ptrdiff_t i = j - window + 1;
        if (i < 0) continue;
        while (rising.front() < i)
            rising.pop_front();
        ahead[static_cast<size_t>(i)] = at(wanted, rising.front());
    }
    // ...averaged over the window behind, so the gain glides down before each peak and is at
    // or under what the peak wants when it comes...
    std::vector<double> gain(count);
    double sum = 0;
    for (std::ptrdiff_t i = -window + 1; i < 0; ++i)
        sum += at(ahead, i);
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        sum += ahead[static_cast<size_t>(i)];
        gain[static_cast<size_t>(i)] = sum / static_cast<double>(window);
        sum -= at(ahead, i - window + 1);
    }
    // ...and recovers slowly after it; a loop goes round twice so its end flows into its start.
    const double recover = 1 - std::exp(-1.0 / (kReleaseSeconds * audio.sampleRate));
    double g = 1, deepest = 1;
    for (int pass = loops ? 0 : 1; pass < 2; ++pass) {
        for (size_t i = 0; i < count; ++i) {
            g = std::min(gain[i], g + (1 - g) * recover);
            if (pass == 1) {
                s[2 * i] *= static_cast<float>(g);
                s[2 * i + 1] *= static_cast<float>(g);
                deepest = std::min(deepest, g);
            }
        }
    }
    return 20 * std::log10(deepest);
}

Levelled bringToLevel(Audio& audio, const LevelTarget& target, double ceilingDb, size_t loopStart) {
    Levelled out;
    const double before = measure(audio, target);
    if (before <= -69.9) return out;  // silence stays silence
    const Audio original = audio;
    out.gainDb = target.lufs - before;
    for (int pass = 0; pass < 4; ++pass) {
        audio = original;
        applyGainDb(audio, out.gainDb);
        out.limitedDb = limit(audio, ceilingDb - kLimiterMarginDb, kDeepestReductionDb, loopStart);
        out.truePeakDb = truePeakDb(audio);
        if (out.truePeakDb > ceilingDb) {
            applyGainDb(audio, ceilingDb - out.truePeakDb);
            out.truePeakDb = ceilingDb;
        }
        out.lufs = measure(audio, target);
        double miss = target.lufs - out.lufs;
        if (std::abs(miss) < 0.05 || (miss > 0 && out.limitedDb <= kDeepestReductionDb + 0.01))
            break;
        out.gainDb += miss;
    }
    return out;
}

}  // namespace glintory::synth
