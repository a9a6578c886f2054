// The figures a listening check reads per sound: length, loudness, true peak, the step across
// each loop seam against the largest step elsewhere, and how quietly a sound that ends ends.
#pragma once

#include <vector>

#include "apps/tools/synth/level.h"
#include "apps/tools/synth/render.h"

namespace glintory::soundcheck {

struct SeamFigures {
    double startMs = 0;
    double seamStep = 0;     ///< from the last sample to the one a loop from startMs goes on with
    double largestStep = 0;  ///< the largest step between neighbouring samples in the loop
    bool clean() const { return seamStep <= largestStep; }
};

struct SoundFigures {
    double seconds = 0;
    double integratedLufs = 0;
    double momentaryMaxLufs = 0;
    double truePeakDb = 0;
    std::vector<SeamFigures> seams;  ///< one per start offset of a loop
    double endLevelDb = 0;           ///< the loudest sample of the last 50 ms (music) or 5 ms, dBFS
};

/// Whether a sound is at its level: within 1 LU of its target, or short of it only because its
/// peaks stand at the ceiling (a click too brief to be loud over 400 ms), and never above it.
bool atLevel(const SoundFigures& figures, const synth::LevelTarget& target);

/// The seam of a loop that plays from `startMs` to the end and again from `startMs`; a start
/// between two samples is heard as the straight line between them, as the mixer plays it.
SeamFigures loopSeam(const synth::Audio& audio, double startMs);

/// The loudest sample of the last `seconds`, in dBFS (-200 for silence).
double endLevelDb(const synth::Audio& audio, double seconds = 0.05);

/// Every figure; `loopStartsMs` holds the start offsets of a loop and is empty for a sound
/// that plays once.
SoundFigures measureSound(const synth::Audio& audio, const std::vector<double>& loopStartsMs,
                          bool music);

}  // namespace glintory::soundcheck
