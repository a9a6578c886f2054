// Loudness by EBU R128 (ITU-R BS.1770 K-weighting and gating) and true peak, for stereo audio.
#pragma once

#include <vector>

#include "apps/tools/synth/render.h"

namespace glintory::synth {

/// Loudness of blocks 400 ms long, one every 100 ms, in LUFS. A sound shorter than one block
/// is measured as if silence followed it up to 400 ms, so even a click has one block.
std::vector<double> momentaryLoudness(const Audio& audio);

/// Integrated loudness (LUFS): the blocks above -70 LUFS, then those above their mean less
/// 10 LU, averaged by energy. -70 for a sound with no block above the absolute gate.
double integratedLoudness(const Audio& audio);

/// The loudest block of momentaryLoudness (LUFS); -70 at the least.
double maxMomentaryLoudness(const Audio& audio);

/// The loudest value of the waveform between and on the samples (4 times oversampled), in
/// dBTP; -200 for silence.
double truePeakDb(const Audio& audio);

/// The loudest sample, linear.
float samplePeak(const Audio& audio);

/// The interleaved samples times 10^(db / 20).
void applyGainDb(Audio& audio, double db);

}  // namespace glintory::synth
