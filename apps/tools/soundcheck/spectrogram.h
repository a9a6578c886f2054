// A picture of a sound for a reviewer who cannot listen: its spectrogram on a logarithmic
// frequency scale over time, with its loudness over time beneath.
#pragma once

#include <filesystem>
#include <string>

#include "apps/tools/synth/render.h"

namespace glintory::soundcheck {

/// Writes a PNG: `title` above, the spectrogram (30 Hz to 20 kHz, -110 to -10 dBFS), then the
/// momentary loudness with a dashed line at `targetLufs`. Returns false when it cannot be
/// written.
bool writeSpectrogram(const synth::Audio& audio, const std::string& title, double targetLufs,
                      const std::filesystem::path& png);

}  // namespace glintory::soundcheck
