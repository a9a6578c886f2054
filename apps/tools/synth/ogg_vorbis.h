// Ogg Vorbis encoding of rendered samples (byte for byte the same for the same samples) and
// decoding.
#pragma once

#include <string>
#include <vector>

#include "apps/tools/synth/render.h"

namespace glintory::synth {

/// `quality` is libvorbis's VBR quality, -0.1..1. Throws std::runtime_error when the encoder
/// refuses.
std::vector<unsigned char> encodeOggVorbis(const Audio& audio, float quality = 0.3f,
                                           const std::string& title = "");

/// As encodeOggVorbis, but when the decoded stream's true peak would rise above `ceilingDb`
/// (lossy coding overshoots sharp waves a little) the samples are lowered and encoded again.
std::vector<unsigned char> encodeUnderCeiling(Audio audio, float quality, const std::string& title,
                                              double ceilingDb);

/// The samples of a stereo Ogg Vorbis stream. Throws std::runtime_error when it cannot be read.
Audio decodeOggVorbis(const std::vector<unsigned char>& bytes);

}  // namespace glintory::synth
