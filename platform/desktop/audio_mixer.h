// A small mixer of sounds into interleaved stereo float frames: voices of decoded or streamed
// sounds started from a position with a volume, resampled to the output rate, summed and clipped,
// and a voice asked to go on into its next play from a loop start without a gap. Thread-safe: the
// application thread starts, stops and reads voices while the audio thread mixes. A streamed
// voice is opened and its first frames decoded on the application thread (its loop's next play
// too, when asked for); the audio thread decodes on in small refills as it mixes.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/sound_source.h"

namespace glintory::platform {

class AudioMixer {
public:
    using VoiceId = std::uint64_t;
    using TimePoint = std::chrono::steady_clock::time_point;

    explicit AudioMixer(int outputRate);

    int outputRate() const { return outputRate_; }
    /// Starts `pcm` at `startMs` (clamped to its length) with `volume` (negative taken as 0).
    VoiceId start(std::shared_ptr<const Pcm> pcm, double startMs, double volume);
    /// The same for a streamed sound. A stream that cannot be opened, or whose data runs out or
    /// turns corrupt before its end, ends there as if the sound had ended (takeFaults() says why).
    VoiceId start(std::shared_ptr<const StreamedSound> sound, double startMs, double volume);
    /// Drops the voice (and the voice it went on into, if any); it never shows up in
    /// takeEnded() after this.
    void stop(VoiceId id);
    /// At its end the voice goes on at once, in the same block, from `startMs` of the same
    /// sound as a new voice; its end is still reported, and takeContinuation() names the new
    /// voice. Asked again for each play; ignored for a start at or past the sound's end.
    void loopInto(VoiceId id, double startMs);
    /// The voice that `ended` went on into, once; nullopt when it did not.
    std::optional<VoiceId> takeContinuation(VoiceId ended);
    /// Volume changes glide over the next mixed block, so they do not click.
    void setVolume(VoiceId id, double volume);
    /// Milliseconds from the start of the sound; the length once it has ended; nullopt for a
    /// voice that was stopped or collected by takeEnded().
    std::optional<double> positionMs(VoiceId id) const;
    /// When the voice's first frame went into a mixed block.
    std::optional<TimePoint> firstMixedAt(VoiceId id) const;
    /// Voices still sounding.
    int activeCount() const;

    /// Overwrites `out` with `frames` stereo frames of every sounding voice; returns how many
    /// voices reached their end in this block. Called on the audio thread.
    int mix(float* out, int frames);
    /// Voices that reached their end since the last call, in order; they are then forgotten.
    std::vector<VoiceId> takeEnded();
    /// Why streamed voices ended early since the last call, by the voice that ended.
    std::vector<std::pair<VoiceId, std::string>> takeFaults();

    /// Frames a streamed voice decodes ahead at most.
    static constexpr std::size_t kStreamFrames = 4096;

private:
    /// A streamed voice's frames decoded so far: frames [first, first + count) of the sound.
    struct Stream {
        std::unique_ptr<FrameReader> reader;
        std::vector<std::int16_t> samples;
        std::size_t first = 0;
        std::size_t count = 0;
        std::size_t end = 0;  ///< the sound's frames, or where the data ran out
        std::string fault;    ///< why the data ran out, once it has
    };
    struct Voice {
        VoiceId id;
        std::shared_ptr<const Pcm> pcm;
        std::shared_ptr<const StreamedSound> streamed;
        std::unique_ptr<Stream> stream;
        std::unique_ptr<Stream> loopStream;  ///< the next play's frames, opened when asked for
        int rate;
        int channels;
        double frame;  ///< read position in the sound's frames (fractional)
        double step;   ///< sound frames per output frame
        float gain;    ///< applied at the end of the last block
        float target;
        bool ended = false;
        std::optional<TimePoint> firstMixed;
        std::optional<double> loopFrame;  ///< where the next play starts, when asked for

        /// Where this play ends: the sound's last frame, or where its stream's data ran out.
        std::size_t end() const { return stream ? stream->end : pcm->frames(); }
    };
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    /// Opens a stream of `sound` from `frame` and decodes its first frames (application thread).
    static std::unique_ptr<Stream> openStream(const StreamedSound& sound, std::size_t frame);
    /// Decodes on so that the stream holds `index` and the frame after it, keeping what it has
    /// from `index` on; where the data runs out the stream's end moves there.
    static void refill(Stream& s, int channels, std::size_t index);
    /// Adds one voice into `out` until it reaches its end; the frames it filled.
    static int mixVoice(Voice& v, float* out, int frames);
    /// The voice has reached its end: it goes on into its next play if one was asked for.
    bool continueVoice(Voice& v, TimePoint now);

    const int outputRate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<VoiceId> ended_;
    std::vector<std::pair<VoiceId, std::string>> faults_;
    /// Streams a loop left behind, freed on the application thread.
    std::vector<std::unique_ptr<Stream>> retired_;
    std::vector<std::pair<VoiceId, VoiceId>> continuations_;  ///< ended voice → its next play
    VoiceId next_ = 1;
};

}  // namespace glintory::platform
