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

/// The score's sound, not yet levelled: silence up to its last start offset, then the music. A
/// looping piece lasts exactly its length, with what rings past the end added to its start;
/// any other ends once it has died away, after its last release and `tailSeconds`.
Audio render(const Score& score, int sampleRate = 44100);

/// The frame a player starting at `ms` begins with (it starts between this one and the next).
size_t frameAt(double ms, int sampleRate);

/// For a loop with two start offsets: fills the stretch between them with a blend from the
/// music's start into its end, so that a loop from either offset runs on without a jump.
void addLoopBridge(const Score& score, Audio& audio);

}  // namespace glintory::synth
