// Renders a score to stereo samples: every voice, the echo and the room, looped or trimmed,
// normalised.
#pragma once

#include <vector>

#include "apps/tools/synth/score.h"

namespace glintory::synth {

struct Audio {
    int sampleRate = 44100;
    std::vector<float> samples;  ///< interleaved left, right

    size_t frames() const { return samples.size() / 2; }
    double seconds() const { return static_cast<double>(frames()) / sampleRate; }
};

/// The score's sound: `leadMs` of silence, then the music. A looping piece lasts exactly its
/// length, with what rings past the end added to its start; any other ends after its last
/// release and `tailSeconds`. The loudest sample is `peak`.
Audio render(const Score& score, int sampleRate = 44100);

}  // namespace glintory::synth
