// One sounding note: oscillator, noise, filter, envelope and pitch movement, mixed into buses.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/tools/synth/score.h"

namespace glintory::synth {

/// The mix a voice adds to: dry stereo plus mono sends to the room and the echo.
struct Buses {
    std::vector<float> left, right, reverb, echo;

    explicit Buses(size_t frames) : left(frames), right(frames), reverb(frames), echo(frames) {}
    size_t frames() const { return left.size(); }
};

/// Seconds from the note's start until its release has died away.
double voiceSeconds(const Instrument& inst, const Note& note, double secondsPerBeat);

/// Adds the note, starting at frame `startFrame`; frames past the buses' end are dropped.
/// `noiseSeed` fixes the voice's noise and unison phases.
void renderVoice(const Instrument& inst, const Note& note, double secondsPerBeat, int sampleRate,
                 size_t startFrame, std::uint32_t noiseSeed, Buses& buses);

}  // namespace glintory::synth
