// The desktop audio device: SDL2's audio subsystem (and nothing else of SDL) playing a small mixer
// of Ogg Vorbis sounds: effects decoded whole at load, music decoded as it plays. End notices come
// from the audio thread and are delivered on the application thread; loops go on into their next
// play without a gap, and the device is paused while nothing plays. Without a usable sound device
// the game runs silent on SDL's "dummy" driver, whose channels still advance and end in time.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/audio.h"
#include "platform/desktop/audio_mixer.h"
#include "platform/desktop/decode_queue.h"

namespace glintory::platform {

struct SdlAudioOptions {
    /// Where <assetClass>.ogg files are read from.
    std::filesystem::path soundDirectory;
    int frequency = 44100;
    /// Frames per mixed block: the block's duration bounds the delay before a play is heard.
    int bufferFrames = 512;
    /// Sounds at least this long (the music) are decoded as they play; shorter ones (the
    /// effects, a few seconds at most) are decoded whole at load, ready for a quick start.
    double streamFromMs = 10000;
    /// Post end notices to the GLib main loop (a g_idle source); otherwise only deliverEnds()
    /// delivers them.
    bool wakeMainLoop = true;
};

class SdlAudio;

/// A sound whose length is known from the file's headers at once. Either its samples are
/// decoded in the background from the moment it is loaded (the first play waits for them), or
/// each play decodes them as it goes.
class SdlSound : public AudioSound {
public:
    using Samples = DecodeQueue::Result;
    SdlSound(std::string assetClass, double lengthMs, Samples pcm)
        : assetClass_(std::move(assetClass)), lengthMs_(lengthMs), pcm_(std::move(pcm)) {}
    SdlSound(std::string assetClass, std::shared_ptr<const StreamedSound> stream)
        : assetClass_(std::move(assetClass)),
          lengthMs_(static_cast<double>(stream->frames()) * 1000.0 / stream->rate()),
          stream_(std::move(stream)) {}
    const std::string& assetClass() const override { return assetClass_; }
    double lengthMs() const override { return lengthMs_; }
    /// The decoded samples (waiting for them if need be); nullptr when decoding failed or the
    /// sound is streamed.
    std::shared_ptr<const Pcm> pcm() const { return pcm_.valid() ? pcm_.get() : nullptr; }
    /// The sound as a stream; nullptr when it is decoded whole.
    const std::shared_ptr<const StreamedSound>& stream() const { return stream_; }

private:
    friend class SdlAudio;
    std::string assetClass_;
    double lengthMs_;
    Samples pcm_;
    std::shared_ptr<const StreamedSound> stream_;
    bool broken_ = false;  ///< a play of its stream found the data unreadable
};

/// A channel records into its device: keep the device alive while its channels are used.
class SdlChannel : public AudioChannel {
public:
    SdlChannel(SdlAudio& device, AudioMixer::VoiceId voice, std::shared_ptr<SdlSound> sound,
               double volume);

    double position() const override;
    double volume() const override { return volume_; }
    void setVolume(double volume) override;
    void stop() override;
    bool playing() const override { return !stopped_ && !ended_; }
    void onEnd(std::function<void()> handler) override { onEnd_ = std::move(handler); }
    void continueInto(double startMs) override;

    /// When the first sample of this play went into a mixed block (for latency measurements).
    std::optional<AudioMixer::TimePoint> firstMixedAt() const;

private:
    friend class SdlAudio;
    void reachEnd();

    SdlAudio& device_;
    AudioMixer::VoiceId voice_;
    std::shared_ptr<SdlSound> sound_;
    double volume_;
    double frozenPosition_ = 0;
    std::optional<double> continueFrom_;
    bool stopped_ = false;
    bool ended_ = false;
    std::function<void()> onEnd_;
};

class SdlAudio : public AudioDevice {
public:
    /// Initialises SDL's audio subsystem and opens the default output, or the dummy driver.
    explicit SdlAudio(SdlAudioOptions options);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// A device runs (a real one or the dummy driver); false only when even the dummy failed.
    bool isOpen() const { return device_ != 0; }
    /// True when the sound goes nowhere (the dummy driver).
    bool silent() const { return silent_; }
    const std::string& driverName() const { return driver_; }

    std::shared_ptr<AudioSound> load(const std::string& assetClass) override;
    std::shared_ptr<AudioChannel> play(const std::shared_ptr<AudioSound>& sound, double startMs,
                                       double volume) override;

    /// Delivers the end notices posted since the last call; application thread only. The GLib
    /// main loop calls this when wakeMainLoop is set; other hosts call it once a tick.
    void deliverEnds();
    AudioMixer& mixer() { return mixer_; }
    /// True while the device is paused: nothing plays, and the audio thread sleeps.
    bool paused() const { return paused_; }

private:
    friend class SdlChannel;
    bool open(const char* driverHint);
    static void mixCallback(void* self, unsigned char* stream, int length);
    static int onIdle(void* self);
    void postWake();
    void pauseIfIdle();
    /// Pauses the device and parks its thread; resume() undoes both (application thread).
    void rest();
    void resume();
    /// Logs why streamed plays ended early and keeps their sounds from playing again.
    void reportFaults();

    SdlAudioOptions options_;
    AudioMixer mixer_;
    unsigned device_ = 0;
    bool subsystem_ = false;
    bool silent_ = false;
    bool paused_ = true;
    std::string driver_;
    std::map<std::string, std::shared_ptr<SdlSound>> sounds_;
    /// Channels held while they play, so that a play nobody keeps still ends and is heard of.
    std::map<AudioMixer::VoiceId, std::shared_ptr<SdlChannel>> channels_;
    /// While an end handler runs: the voice its channel went on into, for the handler's play
    /// of the same sound from the same place to take over.
    struct Continuation {
        std::shared_ptr<SdlSound> sound;
        double fromMs;
        AudioMixer::VoiceId voice;
    };
    std::optional<Continuation> continuation_;
    std::mutex wakeMutex_;
    unsigned idleSource_ = 0;  ///< guarded by wakeMutex_
    DecodeQueue decoder_;
};

}  // namespace glintory::platform
