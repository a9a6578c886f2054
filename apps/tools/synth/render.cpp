// Renders a score: voices into buses, a ping-pong echo, a small room, then loop folding; and the
// bridge that lets a loop start at two offsets.
#include <algorithm>
#include <cmath>

#include "apps/tools/synth/render.h"
#include "apps/tools/synth/voice.h"

namespace glintory::synth {
namespace {

// Mixes the notes of a score into shared buses and turns those into interleaved stereo. render
// sizes the buses for everything that rings on, adds the voices, then echo and room, and either
// folds what passes a loop's end back into its body or trims and fades a piece that plays once.
// addLoopBridge is a later step on the finished samples and relies on render's layout of lead,
// then body. Both place the lead with frameAt, so their positions agree.
constexpr double kRoomTailSeconds = 3.0;
// An effect ends 60 dB below its loudest sample with a short fade; music that plays once fades
// out for longer from further down, so it is silent well before its end.
constexpr double kEffectEndFadeSeconds = 0.005, kMusicEndFadeSeconds = 0.1;
constexpr float kEffectSilence = 0.001f, kMusicSilence = 0.0002f;

// Gives each note its own repeatable seed from the score's seed and the note's index, so
// reordering notes changes their seeds. The + 1 keeps seed 0 with note 0 from starting at 0, which
// the shifts and multiplications would leave at 0.
std::uint32_t mixSeed(std::uint32_t seed, std::uint32_t index) {
    std::uint32_t h = seed * 0x9e3779b1u ^ (index + 1) * 0x85ebca77u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// A delay line that feeds back into itself. The length is at least 1, so `at` is a valid index
// even at very low rates.
struct Comb {
    std::vector<float> buffer;
    size_t at = 0;
    float store = 0;

    explicit Comb(size_t length) : buffer(std::max<size_t>(length, 1)) {}
    float process(float in, float feedback, float damp) {
        float out = buffer[at];
        // A one-pole low-pass inside the feedback path: each trip round loses more treble than
        // bass, and a damp of 0 passes the sound unchanged.
        store = out * (1 - damp) + store * damp;
        buffer[at] = in + store * feedback;
        if (++at == buffer.size()) at = 0;
        return out;
    }
};

struct Allpass {
    std::vector<float> buffer;
    size_t at = 0;

    explicit Allpass(size_t length) : buffer(std::max<size_t>(length, 1)) {}
    // Smears a sound into a denser one: an impulse of 1 comes out as -1 at once, then as 1, 0.5,
    // 0.25 and so on, one buffer length apart.
    float process(float in) {
        float delayed = buffer[at];
        buffer[at] = in + delayed * 0.5f;
        if (++at == buffer.size()) at = 0;
        return delayed - in;
    }
};

/// A Schroeder-style room: parallel damped combs, then allpasses; the right side is detuned.
void addRoom(const Score& score, int sampleRate, Buses& buses) {
    static const int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int kAllpasses[] = {556, 441, 341, 225};
    constexpr int kStereoSpread = 23;
    // The delay lengths are counted in frames at 44100 Hz; at 48000 the 1116 becomes 1214, which
    // keeps the same time.
    const double scale = sampleRate / 44100.0;
    // A room of 0.5 gives 0.84 and a room of 1 gives 0.98. The value must stay below 1 or the
    // combs would never die away.
    const auto feedback = static_cast<float>(score.reverbRoom * 0.28 + 0.7);
    const auto damp = static_cast<float>(score.reverbDamp * 0.4);
    std::vector<Comb> combsL, combsR;
    std::vector<Allpass> passL, passR;
    for (int c : kCombs) {
        combsL.emplace_back(static_cast<size_t>(c * scale));
        combsR.emplace_back(static_cast<size_t>((c + kStereoSpread) * scale));
    }
    for (int a : kAllpasses) {
        passL.emplace_back(static_cast<size_t>(a * scale));
        passR.emplace_back(static_cast<size_t>((a + kStereoSpread) * scale));
    }
    for (size_t n = 0; n < buses.frames(); ++n) {
        float in = buses.reverb[n] * 0.015f;
        float left = 0, right = 0;
        for (size_t c = 0; c < combsL.size(); ++c) {
            left += combsL[c].process(in, feedback, damp);
            right += combsR[c].process(in, feedback, damp);
        }
        for (size_t a = 0; a < passL.size(); ++a) {
            left = passL[a].process(left);
            right = passR[a].process(right);
        }
        buses.left[n] += left * 3;
        buses.right[n] += right * 3;
    }
}

/// Echoes that bounce from left to right, each quieter by the feedback.
void addEcho(const Score& score, int sampleRate, Buses& buses) {
    const auto delay = static_cast<size_t>(std::lround(score.echoSeconds * sampleRate));
    const auto feedback = static_cast<float>(score.echoFeedback);
    std::vector<float> left(buses.frames()), right(buses.frames());
    // With feedback 0.5, an impulse returns left at 1 after one delay, right at 0.5 after two,
    // left at 0.25 after three. Frames before the first delay stay 0.
    for (size_t n = delay; n < buses.frames(); ++n) {
        left[n] = buses.echo[n - delay] + feedback * right[n - delay];
        right[n] = feedback * left[n - delay];
    }
    for (size_t n = 0; n < buses.frames(); ++n) {
        buses.left[n] += left[n];
        buses.right[n] += right[n];
        buses.reverb[n] += 0.3f * (left[n] + right[n]);
    }
}

}  // namespace

Audio render(const Score& score, int sampleRate) {
    const double spb = score.secondsPerBeat();
    const size_t leadFrames = frameAt(score.leadMs(), sampleRate);
    const auto bodyFrames = static_cast<size_t>(std::lround(score.lengthBeats * spb * sampleRate));
    // With a bridge the loop point sits a bridge's length before the first beat, so that the
    // bridge blends only what rings on and never doubles an attack.
    const size_t shiftFrames =
        score.loop ? leadFrames - frameAt(score.startsMs.front(), sampleRate) : 0;

    double lastEnd = 0;
    bool room = false, echo = false;
    for (const Note& note : score.notes) {
        const Instrument& inst = score.instruments[note.instrument];
        lastEnd = std::max(lastEnd, note.startBeat * spb + voiceSeconds(inst, note, spb));
        // An echo alone does not switch the room on: what addEcho sends to the reverb bus is heard
        // only if some played instrument has reverb.
        room = room || inst.reverb > 0;
        echo = echo || inst.echo > 0;
    }
    double echoTail = 0;
    // Counts the bounces until the echo is 60 dB down: feedback 0.5 gives about 11, so 0.25 s
    // echoes ring for some 2.7 s. The tail is capped at 10 s.
    if (echo) {
        double bounces =
            score.echoFeedback > 0.01 ? 1 + std::log(0.001) / std::log(score.echoFeedback) : 1;
        echoTail = std::min(score.echoSeconds * bounces, 10.0);
    }
    const double ringSeconds = static_cast<double>(shiftFrames) / sampleRate + lastEnd + echoTail +
                               (room ? kRoomTailSeconds : 0);
    const size_t ringFrames = leadFrames + static_cast<size_t>(std::ceil(ringSeconds * sampleRate));
    const size_t minimumFrames =
        leadFrames +
        (score.loop ? bodyFrames
                    : static_cast<size_t>(std::ceil((lastEnd + score.tailSeconds) * sampleRate)));
    // The buses must hold both the shortest allowed output and the full ring-out, because a loop's
    // tail is folded back from the frames past its end.
    const size_t renderFrames = std::max(minimumFrames, ringFrames);
    Buses buses(renderFrames);
    for (size_t k = 0; k < score.notes.size(); ++k) {
        const Note& note = score.notes[k];
        size_t start = leadFrames + shiftFrames +
                       static_cast<size_t>(std::lround(note.startBeat * spb * sampleRate));
        renderVoice(score.instruments[note.instrument], note, spb, sampleRate, start,
                    mixSeed(score.seed, static_cast<std::uint32_t>(k)), buses);
    }
    // The echo runs first because it adds part of itself to the reverb bus that the room then
    // reads.
    if (echo) addEcho(score, sampleRate, buses);
    if (room) addRoom(score, sampleRate, buses);

    // A looping piece is exactly its length; one that does not loop ends once it has died away.
    size_t outFrames = leadFrames + bodyFrames;
    if (!score.loop) {
        float loudest = 0;
        for (size_t n = 0; n < renderFrames; ++n) {
            loudest = std::max({loudest, std::abs(buses.left[n]), std::abs(buses.right[n])});
        }
        size_t audible = renderFrames;
        const float silence =
            loudest * (score.kind == SoundKind::Music ? kMusicSilence : kEffectSilence);
        while (audible > leadFrames && std::abs(buses.left[audible - 1]) <= silence &&
               std::abs(buses.right[audible - 1]) <= silence) {
            --audible;
        }
        // Trimming never cuts into the last note or the score's tail, however quiet they are.
        outFrames = std::max(audible, minimumFrames);
    }

    Audio audio;
    audio.sampleRate = sampleRate;
    audio.samples.assign(outFrames * 2, 0.0f);
    for (size_t n = 0; n < renderFrames; ++n) {
        size_t at = n;
        if (n >= outFrames) {
            if (!score.loop || bodyFrames == 0) break;
            // With a lead of 100 and a body of 1000 frames, frame 1150 is added onto frame 150. A
            // tail longer than the body wraps as often as needed, and the lead is never folded
            // into.
            at = leadFrames + (n - leadFrames) % bodyFrames;
        }
        audio.samples[2 * at] += buses.left[n];
        audio.samples[2 * at + 1] += buses.right[n];
    }
    if (!score.loop) {
        const double fadeSeconds =
            score.kind == SoundKind::Music ? kMusicEndFadeSeconds : kEffectEndFadeSeconds;
        auto fade = std::min(outFrames, static_cast<size_t>(fadeSeconds * sampleRate));
        // Runs backwards from the end: i = 0 is the last frame and gets gain 0, so the sound ends
        // at exact silence.
        for (size_t i = 0; i < fade; ++i) {
            float g = static_cast<float>(i) / static_cast<float>(fade);
            size_t at = outFrames - 1 - i;
            audio.samples[2 * at] *= g;
            audio.samples[2 * at + 1] *= g;
        }
    }
    return audio;
}

// Rounds down, so 0.5 ms at 44100 Hz (22.05) is frame 22. The small addend keeps a product that
// should be whole from losing a frame to floating-point error.
size_t frameAt(double ms, int sampleRate) {
    return static_cast<size_t>(std::floor(ms * sampleRate / 1000 + 1e-9));
}

void addLoopBridge(const Score& score, Audio& audio) {
    const size_t lead = frameAt(score.leadMs(), audio.sampleRate);
    const size_t bridge = lead - frameAt(score.startsMs.front(), audio.sampleRate);
    const size_t body = audio.frames() - lead;
    // A bridge longer than the body would make `before` reach back under the lead, into frames
    // this loop is overwriting.
    if (!score.loop || bridge == 0 || bridge > body) return;
    float* s = audio.samples.data();
    for (size_t k = 0; k < bridge; ++k) {
        // From what follows the loop's end (its start) over to what comes just before its start.
        float w = (static_cast<float>(k) + 0.5f) / static_cast<float>(bridge);
        // With lead 100, bridge 20 and body 1000, frames 80 to 99 fade from frames 100 to 119 over
        // to frames 1080 to 1099. The last bridge frame thus runs on smoothly into frame 100, just
        // as the loop's end does.
        size_t at = lead - bridge + k, after = lead + k, before = lead + body - bridge + k;
        for (int c = 0; c < 2; ++c)
            s[2 * at + c] = (1 - w) * s[2 * after + c] + w * s[2 * before + c];
    }
}

}  // namespace glintory::synth
