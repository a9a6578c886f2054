// One sounding note: band-limited waves, FM, noise, a state-variable filter and an ADSR envelope.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "apps/tools/synth/voice.h"

namespace glintory::synth {
namespace {

// Renders one note by adding its samples to the buses, so voices mix by being rendered in turn.
// For each unison copy, renderVoice steps frame by frame through oscillator, noise mix, filter,
// envelope and tremolo, then writes the panned outputs and the mono sends. Moving pitch and cutoff
// are refreshed in coarser steps than the samples. voiceSeconds and renderVoice share the gate and
// release floors, and so agree on a note's length.
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kMinAttack = 0.0005;  // even a hard attack starts without a click
constexpr double kMinRelease = 0.003;
constexpr int kFilterUpdateFrames = 16;
constexpr int kPitchUpdateFrames = 8;
constexpr int kSineTable = 4096;

const std::vector<double> kSine = [] {
    // One entry more than the cycle has steps, so interpolation from entry 4095 has a right-hand
    // neighbour.
    std::vector<double> t(kSineTable + 1);
    for (int i = 0; i <= kSineTable; ++i)
        t[i] = std::sin(kTwoPi * i / kSineTable);
    return t;
}();

/// sin(2 pi x) for any x, from a table of one cycle with straight lines between its entries
/// (within 3e-7 of the true value).
inline double sineOfCycles(double x) {
    const std::vector<double>& table = kSine;
    double at = (x - std::floor(x)) * kSineTable;
    auto i = static_cast<int>(at);
    return table[i] + (table[i + 1] - table[i]) * (at - i);
}

struct Random {
    std::uint32_t state;
    // This xorshift would stay at 0 for good if started there, so a zero seed is replaced.
    explicit Random(std::uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    double next() {  // uniform in -1..1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state / 2147483647.5 - 1.0;
    }
};

/// Smooths the jumps of a saw or pulse wave (polynomial band-limited step).
double polyBlep(double phase, double step) {
    // Nonzero within one step of the wrap: near 1 just before it and -1 at it. Subtracted from a
    // saw, which jumps from 1 to -1 there, this brings both sides to about 0.
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

/// Zero-delay state-variable filter.
struct Filter {
    FilterKind kind;
    double k, a1 = 0, a2 = 0, a3 = 0, ic1 = 0, ic2 = 0;

    Filter(FilterKind kind, double resonance) : kind(kind), k(2 - 2 * resonance) {}
    void tune(double hz, int rate) {
        // The clamp stays below half the sample rate, where the tangent would run to infinity; at
        // 48000 the top is 21600 Hz. ic1 and ic2 are left alone, so a sweep can retune mid-note.
        double g = std::tan(std::numbers::pi * std::clamp(hz, 20.0, 0.45 * rate) / rate);
        a1 = 1 / (1 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    double process(double x) {
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (kind) {
            case FilterKind::Low:
                return v2;
            case FilterKind::Band:
                return v1;
            case FilterKind::High:
                return x - k * v1 - v2;
            case FilterKind::None:
                break;
        }
        return x;
    }
};

double gateSeconds(const Instrument& inst, const Note& note, double secondsPerBeat) {
    return std::max(note.lengthBeats * secondsPerBeat * inst.gate, kMinAttack);
}

// Covers the level while the note is held; renderVoice adds the release. With sustain 0.5, halfway
// through the decay u is 0.5 and the level 0.5 + 0.5 * 0.25 = 0.625. A decay of 0 skips that
// branch and its division.
double envelope(const Instrument& inst, double t) {
    double attack = std::max(inst.attack, kMinAttack);
    if (t < attack) return t / attack;
    t -= attack;
    if (t < inst.decay) {
        double u = 1 - t / inst.decay;
        return inst.sustain + (1 - inst.sustain) * u * u;
    }
    return inst.sustain;
}

double oscillator(const Instrument& inst, double phase, double step, double modPhase,
                  double fmDepth, Random& random) {
    switch (inst.wave) {
        case Wave::Sine:
            return sineOfCycles(phase);
        case Wave::Triangle:
            return 4 * std::abs(phase - 0.5) - 1;
        case Wave::Saw:
            return 2 * phase - 1 - polyBlep(phase, step);
        case Wave::Square:
        case Wave::Pulse: {
            double duty = inst.wave == Wave::Square ? 0.5 : inst.duty;
            // Shifts the phase so that the falling edge wraps at 0, where polyBlep expects a jump:
            // with duty 0.25, phase 0.25 becomes 1 and then 0.
            double falling = phase + 1 - duty;
            falling -= std::floor(falling);
            return (phase < duty ? 1.0 : -1.0) + polyBlep(phase, step) - polyBlep(falling, step);
        }
        case Wave::Noise:
            return random.next();
        case Wave::Fm:
            return sineOfCycles(phase + fmDepth / kTwoPi * sineOfCycles(modPhase));
    }
    return 0;
}

}  // namespace

double voiceSeconds(const Instrument& inst, const Note& note, double secondsPerBeat) {
    return gateSeconds(inst, note, secondsPerBeat) + std::max(inst.release, kMinRelease);
}

void renderVoice(const Instrument& inst, const Note& note, double secondsPerBeat, int sampleRate,
                 size_t startFrame, std::uint32_t noiseSeed, Buses& buses) {
    // Also keeps the unsigned subtraction below from wrapping.
    if (startFrame >= buses.frames()) return;
    const double rate = sampleRate;
    const double gate = gateSeconds(inst, note, secondsPerBeat);
    const double release = std::max(inst.release, kMinRelease);
    const size_t frames = std::min<size_t>(static_cast<size_t>(std::ceil((gate + release) * rate)),
                                           buses.frames() - startFrame);
    const double baseHz = 440.0 * std::exp2((note.pitch - 69) / 12.0);
    // 261.6256 Hz is pitch 60, where the cutoff stays as written. A keytrack of 1 doubles the
    // cutoff per octave up; 0 leaves it fixed.
    const double cutoffScale = std::pow(baseHz / 261.6256, inst.keytrack);
    // The gate may end during attack or decay; the release starts from the level reached, so there
    // is no jump. An attack of 0.1 s cut at 0.05 s starts it at 0.5.
    const double levelAtGate = envelope(inst, gate);
    const bool pitchMoves = inst.bend != 0 || inst.vibrato != 0;
    const bool cutoffMoves = inst.cutoffTo > 0;
    const int copies = inst.unison;
    Random random(noiseSeed);

    for (int copy = 0; copy < copies; ++copy) {
        // Three copies get -0.5, 0 and 0.5, so 20 cents of detune gives -10, 0 and 10. The test
        // for a single copy avoids dividing by zero.
        double spread = copies > 1 ? static_cast<double>(copy) / (copies - 1) - 0.5 : 0;
        double cents = inst.detuneCents * spread;
        double pan = std::clamp(inst.pan + 1.2 * spread, -1.0, 1.0);
        double angle = (pan + 1) * std::numbers::pi / 4;
        double gain = inst.volume * note.velocity / std::sqrt(static_cast<double>(copies));
        // Equal-power panning: the root of 2 makes a centred voice come out at gain on both sides,
        // and a hard left one at 1.41 times gain on the left.
        double gainLeft = gain * std::cos(angle) * std::numbers::sqrt2;
        double gainRight = gain * std::sin(angle) * std::numbers::sqrt2;
        double phase = copy == 0 ? 0 : 0.5 * (random.next() + 1);
        double modPhase = 0;
        double hz = baseHz * std::exp2(cents / 1200);
        Filter filter(inst.filter, inst.resonance);
        double fmDepth = inst.fmIndex;
        const double fmFade = inst.fmDecay > 0 ? std::exp(-1 / (inst.fmDecay * rate)) : 1.0;

        const double secondsPerFrame = 1 / rate;
        for (size_t i = 0; i < frames; ++i) {
            double t = static_cast<double>(i) * secondsPerFrame;
            if (i == 0 || (pitchMoves && i % kPitchUpdateFrames == 0)) {
                double semis = inst.bend * std::min(t / inst.bendTime, 1.0);
                // Counting from the end of the delay starts the sine at 0, and its depth grows
                // over 0.25 s, so the pitch does not jump.
                if (inst.vibrato != 0 && t > inst.vibratoDelay) {
                    double since = t - inst.vibratoDelay;
                    semis += inst.vibrato * std::min(since / 0.25, 1.0) *
                             sineOfCycles(inst.vibratoRate * since);
                }
                hz = baseHz * std::exp2((semis + cents / 100) / 12);
            }
            // Frame 0 tunes even without a sweep, since the coefficients start at 0.
            if (inst.filter != FilterKind::None &&
                (i == 0 || (cutoffMoves && i % kFilterUpdateFrames == 0))) {
                double cutoff = inst.cutoff;
                if (cutoffMoves) {
                    // The sweep moves by equal ratios: from 400 to 1600 Hz, halfway is 800.
                    cutoff *=
                        std::pow(inst.cutoffTo / inst.cutoff, std::min(t / inst.cutoffTime, 1.0));
                }
                filter.tune(cutoff * cutoffScale, sampleRate);
            }
            // The cap lets one subtraction wrap phase and keeps polyBlep's two ranges from
            // overlapping.
            double step = std::min(hz / rate, 0.5);
            double x = oscillator(inst, phase, step, modPhase, fmDepth, random);
            fmDepth *= fmFade;
            if (inst.noiseMix > 0) x += inst.noiseMix * (random.next() - x);
            x = filter.process(x);

            double level = t < gate ? envelope(inst, t) : levelAtGate * [&] {
                // Halfway through the release this gives a quarter of levelAtGate. Past the end u
                // is negative and its square would rise again, hence the test.
                double u = 1 - (t - gate) / release;
                return u > 0 ? u * u : 0.0;
            }();
            if (inst.tremolo > 0)
                level *= 1 - inst.tremolo * 0.5 * (1 - sineOfCycles(inst.tremoloRate * t + 0.25));
            double sample = x * level;

            size_t at = startFrame + i;
            buses.left[at] += static_cast<float>(sample * gainLeft);
            buses.right[at] += static_cast<float>(sample * gainRight);
            if (inst.reverb > 0)
                buses.reverb[at] += static_cast<float>(sample * gain * inst.reverb);
            if (inst.echo > 0) buses.echo[at] += static_cast<float>(sample * gain * inst.echo);

            phase += step;  // a step is at most half a cycle
            if (phase >= 1) phase -= 1;
            modPhase += step * inst.fmRatio;
            // With a large fmRatio one step can exceed a cycle, so floor removes whole cycles.
            if (modPhase >= 1) modPhase -= std::floor(modPhase);
        }
    }
}

}  // namespace glintory::synth
