// Seam steps, the end level, and the loudness figures of one decoded sound.
#include "apps/tools/soundcheck/figures.h"

#include <algorithm>
#include <cmath>

#include "apps/tools/synth/loudness.h"

namespace glintory::soundcheck {

// Reduces a decoded sound to the figures of a report row and judges its loudness. measureSound
// gathers them, calling loopSeam once per loop start and endLevelDb once, and atLevel then
// compares the result with a target. Samples are interleaved stereo, so channel c of frame n sits
// at 2 * n + c.
bool atLevel(const SoundFigures& figures, const synth::LevelTarget& target) {
    double level = target.momentary ? figures.momentaryMaxLufs : figures.integratedLufs;
    bool peakBound = figures.truePeakDb >= synth::kTruePeakCeiling - 1.5;
    return level <= target.lufs + 1 && (level >= target.lufs - 1 || peakBound) &&
           figures.truePeakDb <= synth::kTruePeakCeiling;
}

SeamFigures loopSeam(const synth::Audio& audio, double startMs) {
    SeamFigures out;
    out.startMs = startMs;
    const size_t frames = audio.frames();
    const double at = startMs * audio.sampleRate / 1000;
    // The small addition keeps a product that rounds to just under a whole frame from falling to
    // the frame before.
    const auto first = static_cast<size_t>(std::floor(at + 1e-9));
    // Interpolation needs a frame after the start; without one both steps stay 0.
    if (frames < 2 || first + 1 >= frames) return out;
    const float* s = audio.samples.data();
    const auto t = static_cast<float>(at - static_cast<double>(first));
    for (int c = 0; c < 2; ++c) {
        // A start at frame 100.25 reads a quarter of the way from sample 100 to sample 101.
        float next = s[2 * first + c] + (s[2 * (first + 1) + c] - s[2 * first + c]) * t;
        out.seamStep =
            std::max(out.seamStep, static_cast<double>(std::abs(next - s[2 * (frames - 1) + c])));
        for (size_t n = first; n + 1 < frames; ++n)
            out.largestStep = std::max(
                out.largestStep, static_cast<double>(std::abs(s[2 * (n + 1) + c] - s[2 * n + c])));
    }
    return out;
}

double endLevelDb(const synth::Audio& audio, double seconds) {
    // A sound shorter than the tail is measured whole; 0.05 s at 48000 Hz is 2400 frames.
    const auto tail =
        std::min(audio.frames(), static_cast<size_t>(std::lround(seconds * audio.sampleRate)));
    float peak = 0;
    for (size_t i = 2 * (audio.frames() - tail); i < audio.samples.size(); ++i)
        peak = std::max(peak, std::abs(audio.samples[i]));
    // The logarithm of 0 is minus infinity, so silence gets a fixed floor.
    return peak > 0 ? 20 * std::log10(peak) : -200.0;
}

SoundFigures measureSound(const synth::Audio& audio, const std::vector<double>& loopStartsMs,
                          bool music) {
    SoundFigures out;
    out.seconds = audio.seconds();
    out.integratedLufs = synth::integratedLoudness(audio);
    out.momentaryMaxLufs = synth::maxMomentaryLoudness(audio);
    out.truePeakDb = synth::truePeakDb(audio);
    for (double start : loopStartsMs)
        out.seams.push_back(loopSeam(audio, start));
    out.endLevelDb = endLevelDb(audio, music ? 0.05 : 0.005);
    return out;
}

}  // namespace glintory::soundcheck
