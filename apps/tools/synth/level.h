// Levelling: a rendered sound is measured and brought to its loudness target under a true-peak
// ceiling, with a gentle look-ahead limiter where its peaks stand in the way.
#pragma once

#include "apps/tools/synth/render.h"
#include "apps/tools/synth/score.h"

namespace glintory::synth {

/// Music plays at one integrated loudness; an effect at its loudest 400 ms sits a little
/// below it, as effects sound over the music.
constexpr double kMusicLoudness = -16.0;
constexpr double kEffectLoudness = -18.0;
/// No sound goes above this, between samples included, once encoded.
constexpr double kTruePeakCeiling = -1.0;

struct LevelTarget {
    double lufs;
    bool momentary;  ///< measured by the loudest 400 ms, not by integrated loudness
};

/// The score's own loudness when it gives one, else its kind's.
LevelTarget levelTarget(const Score& score);

/// The loudness measure of `target` applied to `audio`.
double measure(const Audio& audio, const LevelTarget& target);

struct Levelled {
    double gainDb = 0;     ///< applied before the limiter
    double limitedDb = 0;  ///< the limiter's deepest reduction (0 or negative)
    double lufs = 0;       ///< measured afterwards
    double truePeakDb = 0;
};

/// Brings `audio` to the target with its true peak at most `ceilingDb`. The limiter reduces
/// by at most 6 dB; a sound whose peaks would need more lands below its target. For a loop
/// (`loopStart` < frames) the limiter runs round the loop, so the seam stays smooth.
Levelled bringToLevel(Audio& audio, const LevelTarget& target, double ceilingDb, size_t loopStart);

/// Stereo-linked look-ahead limiter keeping samples within `thresholdDb`, reducing by at most
/// `floorDb` (negative); returns the deepest reduction in dB.
double limit(Audio& audio, double thresholdDb, double floorDb, size_t loopStart);

}  // namespace glintory::synth
