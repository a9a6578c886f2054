// The synthesiser's score: instruments, timed notes and render settings, read from score text.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace glintory::synth {

enum class Wave { Sine, Triangle, Square, Saw, Pulse, Noise, Fm };
enum class FilterKind { None, Low, High, Band };

/// How one voice sounds. Times are seconds, pitches semitones, levels 0..1 unless noted.
struct Instrument {
    std::string name;
    Wave wave = Wave::Square;
    double duty = 0.5;         ///< pulse width of `Pulse`
    double fmRatio = 2.0;      ///< modulator frequency / note frequency of `Fm`
    double fmIndex = 1.0;      ///< modulation depth of `Fm` at the note's start
    double fmDecay = 0.0;      ///< time constant of the depth's decay; 0 keeps it steady
    int unison = 1;            ///< detuned copies, spread across the stereo field
    double detuneCents = 0.0;  ///< spread between the outermost copies
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.05;
    double gate = 0.9;    ///< share of the written length before the note is released
    double volume = 0.5;  ///< 0..2
    double pan = 0.0;     ///< -1 left .. 1 right
    FilterKind filter = FilterKind::None;
    double cutoff = 8000.0;  ///< Hz
    double resonance = 0.0;  ///< 0..0.95
    double cutoffTo = 0.0;   ///< Hz the cutoff glides to over `cutoffTime`; 0 = no glide
    double cutoffTime = 0.1;
    double keytrack = 0.0;  ///< 1 = the cutoff follows the note's pitch (C4 keeps it)
    double bend = 0.0;      ///< semitones the pitch glides by over `bendTime`
    double bendTime = 0.1;
    double vibrato = 0.0;      ///< depth in semitones
    double vibratoRate = 5.0;  ///< Hz
    double vibratoDelay = 0.0;
    double tremolo = 0.0;      ///< depth of the amplitude wobble
    double tremoloRate = 6.0;  ///< Hz
    double noiseMix = 0.0;     ///< share of white noise blended into the wave
    double reverb = 0.0;       ///< send to the room
    double echo = 0.0;         ///< send to the echo
    bool pitched = true;       ///< false: a key change of the form leaves it alone (drums)
};

/// One note after phrases, repeats, ties and chords are resolved.
struct Note {
    double startBeat = 0;
    double lengthBeats = 0;  ///< written length; the instrument's gate shortens it
    double pitch = 60;       ///< MIDI number, 60 = middle C (c in octave 4)
    double velocity = 1;     ///< 0..2
    int instrument = 0;      ///< index into Score::instruments
    int line = 0;
};

/// Music is levelled by its integrated loudness, an effect by its loudest 400 ms.
enum class SoundKind { Music, Effect };

struct Score {
    double tempo = 120;   ///< quarter notes per minute
    double barBeats = 4;  ///< quarter notes per bar, for bar checks
    /// Where the players of the sound start it, in ms, ascending: one offset, or two for a
    /// looping piece that two names start at different places. The music begins at the last.
    std::vector<double> startsMs = {0};
    bool loop = false;       ///< the piece repeats: what rings past the end wraps to the start
    double tailSeconds = 0;  ///< rendered after the last release of a piece that does not loop
    SoundKind kind = SoundKind::Effect;  ///< music when the piece loops, unless `kind` says
    double loudness = 0;                 ///< LUFS to level to; 0 takes the kind's own
    double swing = 0.5;         ///< where in the beat the off-beat eighth falls (0.5 = straight)
    double humanizeMs = 0;      ///< notes start up to this early or late, at random
    double humanizeVolume = 0;  ///< and are up to this share louder or softer
    std::uint32_t seed = 1;     ///< noise seed
    double reverbRoom = 0.6;
    double reverbDamp = 0.5;
    double echoSeconds = 0.25;
    double echoFeedback = 0.3;
    std::vector<Instrument> instruments;
    std::vector<Note> notes;
    double lengthBeats = 0;  ///< end of the longest track

    double secondsPerBeat() const { return 60.0 / tempo; }
    double leadMs() const { return startsMs.back(); }
    /// The stretch before the music that only the earlier start plays (0 with one start).
    double bridgeMs() const { return startsMs.back() - startsMs.front(); }
};

/// A mistake in a score; what() reads "line N: ...".
class ScoreError : public std::runtime_error {
public:
    ScoreError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

/// Reads a score (the format of assets/sound/README.md); throws ScoreError.
Score parseScore(std::string_view text);

}  // namespace glintory::synth
