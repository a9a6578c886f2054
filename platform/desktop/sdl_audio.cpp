// The SDL2 audio device, its sounds and channels.
#include "platform/desktop/sdl_audio.h"

#include <SDL.h>
#include <glib.h>

#include <cmath>
#include <vector>

#include "platform/desktop/vorbis_decoder.h"
#include "runtime/log.h"

namespace glintory::platform {

namespace {

/// A stereo sound whose two channels hold the same samples throughout is kept as mono, in half
/// the memory: the mixer plays a mono sound to both sides, so what is heard is the same.
void keepCentredStereoAsMono(Pcm& pcm) {
    if (pcm.channels != 2) return;
    const std::size_t frames = pcm.frames();
    for (std::size_t i = 0; i < frames; ++i)
        if (pcm.samples[2 * i] != pcm.samples[2 * i + 1]) return;
    for (std::size_t i = 0; i < frames; ++i)
        pcm.samples[i] = pcm.samples[2 * i];
    pcm.samples.resize(frames);
    pcm.samples.shrink_to_fit();
    pcm.channels = 1;
}

}  // namespace

SdlChannel::SdlChannel(SdlAudio& device, AudioMixer::VoiceId voice, std::shared_ptr<SdlSound> sound,
                       double volume)
    : device_(device), voice_(voice), sound_(std::move(sound)), volume_(volume) {
}

double SdlChannel::position() const {
    if (!playing()) return frozenPosition_;
    // A voice that ended but whose notice is not delivered yet is no longer in the mixer.
    return device_.mixer_.positionMs(voice_).value_or(sound_->lengthMs());
}

void SdlChannel::setVolume(double volume) {
    volume_ = std::max(0.0, volume);
    if (playing()) device_.mixer_.setVolume(voice_, volume_);
}

void SdlChannel::stop() {
    if (!playing()) return;
    frozenPosition_ = position();
    stopped_ = true;
    device_.mixer_.stop(voice_);
    device_.channels_.erase(voice_);
    device_.pauseIfIdle();
}

void SdlChannel::continueInto(double startMs) {
    if (!playing()) return;
    continueFrom_ = startMs;
    device_.mixer_.loopInto(voice_, startMs);
}

std::optional<AudioMixer::TimePoint> SdlChannel::firstMixedAt() const {
    return device_.mixer_.firstMixedAt(voice_);
}

void SdlChannel::reachEnd() {
    if (!playing()) return;
    frozenPosition_ = sound_->lengthMs();
    ended_ = true;
    // The handler may replace itself (a loop plays again): call a moved-out copy.
    auto handler = std::move(onEnd_);
    onEnd_ = nullptr;
    if (handler) handler();
}

SdlAudio::SdlAudio(SdlAudioOptions options)
    : options_(std::move(options)), mixer_(options_.frequency) {
    if (open(nullptr)) return;
    rt::logWarning(std::string("audio: no sound device opens (") + SDL_GetError() +
                   "); the game runs silent on SDL's dummy driver");
    if (!open("dummy"))
        rt::logError(std::string("audio: the dummy driver failed too (") + SDL_GetError() +
                     "); nothing will play");
}

bool SdlAudio::open(const char* driverHint) {
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
    if (driverHint) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driverHint, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = options_.frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(options_.bufferFrames);
    want.callback = &SdlAudio::mixCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    silent_ = driver_ == "dummy" || driver_ == "disk";
    rt::logInfo("audio: SDL driver \"" + driver_ + "\", " + std::to_string(have.freq) + " Hz, " +
                std::to_string(have.samples) + " frames a block" + (silent_ ? " (silent)" : ""));
    // Opened paused; it rests until something plays.
    paused_ = false;
    rest();
    return true;
}

void SdlAudio::rest() {
    SDL_PauseAudioDevice(device_, 1);
    // A paused SDL device still runs its thread, feeding silence block by block; holding the
    // device's lock parks that thread on it, so nothing wakes while nothing plays.
    SDL_LockAudioDevice(device_);
    paused_ = true;
}

void SdlAudio::resume() {
    SDL_PauseAudioDevice(device_, 0);
    SDL_UnlockAudioDevice(device_);
    paused_ = false;
}

void SdlAudio::pauseIfIdle() {
    if (device_ == 0 || paused_ || mixer_.activeCount() > 0) return;
    rest();
}

SdlAudio::~SdlAudio() {
    // Closing waits for the audio thread, so no wake is posted after this.
    if (device_ != 0 && paused_) SDL_UnlockAudioDevice(device_);
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::lock_guard lock(wakeMutex_);
    if (idleSource_ != 0) g_source_remove(idleSource_);
}

std::shared_ptr<AudioSound> SdlAudio::load(const std::string& assetClass) {
    if (auto it = sounds_.find(assetClass); it != sounds_.end()) return it->second;
    auto file = options_.soundDirectory / (assetClass + ".ogg");
    std::string error;
    std::shared_ptr<const StreamedSound> stream = openVorbisStream(file, &error);
    if (!stream) {
        rt::logWarning("audio: no sound asset " + assetClass + " (" + file.string() + ": " + error +
                       ")");
        return nullptr;
    }
    const double length = static_cast<double>(stream->frames()) * 1000.0 / stream->rate();
    if (length >= options_.streamFromMs) {
        auto sound = std::make_shared<SdlSound>(assetClass, std::move(stream));
        sounds_.emplace(assetClass, sound);
        return sound;
    }
    // Registration loads every effect at once: decoding them in the background keeps start-up
    // short.
    SdlSound::Samples samples = decoder_.add([file]() -> std::shared_ptr<const Pcm> {
        auto pcm = decodeVorbisFile(file);
        if (!pcm) return nullptr;
        keepCentredStereoAsMono(*pcm);
        return std::make_shared<const Pcm>(std::move(*pcm));
    });
    auto sound = std::make_shared<SdlSound>(assetClass, length, std::move(samples));
    sounds_.emplace(assetClass, sound);
    return sound;
}

std::shared_ptr<AudioChannel> SdlAudio::play(const std::shared_ptr<AudioSound>& sound,
                                             double startMs, double volume) {
    auto sdlSound = std::dynamic_pointer_cast<SdlSound>(sound);
    if (!sdlSound || device_ == 0) return nullptr;
    if (sdlSound->broken_ || (!sdlSound->stream() && !sdlSound->pcm())) {
        rt::logWarning("audio: cannot decode " + sdlSound->assetClass());
        return nullptr;
    }
    double gain = std::max(0.0, volume);
    AudioMixer::VoiceId voice = 0;
    if (continuation_ && continuation_->sound == sdlSound &&
        std::abs(continuation_->fromMs - startMs) < 0.5) {
        // The loop's next play is already sounding, from the sample after the last one.
        voice = continuation_->voice;
        mixer_.setVolume(voice, gain);
        continuation_.reset();
    } else if (sdlSound->stream()) {
        voice = mixer_.start(sdlSound->stream(), startMs, gain);
    } else {
        voice = mixer_.start(sdlSound->pcm(), startMs, gain);
    }
    if (paused_) {
        // A paused device has mixed nothing since it stopped: the voice starts with the first
        // block after this, from its first frame.
        resume();
    }
    auto channel = std::make_shared<SdlChannel>(*this, voice, sdlSound, gain);
    channels_[voice] = channel;
    return channel;
}

void SdlAudio::reportFaults() {
    for (const auto& [voice, why] : mixer_.takeFaults()) {
        auto it = channels_.find(voice);
        if (it == channels_.end()) continue;
        SdlSound& sound = *it->second->sound_;
        if (sound.broken_) continue;
        sound.broken_ = true;
        rt::logWarning("audio: " + sound.assetClass() + " stops early (" + why +
                       "); it is not played again");
    }
}

void SdlAudio::deliverEnds() {
    reportFaults();
    for (auto voice : mixer_.takeEnded()) {
        std::optional<AudioMixer::VoiceId> next = mixer_.takeContinuation(voice);
        auto it = channels_.find(voice);
        if (it == channels_.end()) {
            if (next) mixer_.stop(*next);
            continue;
        }
        auto channel = std::move(it->second);
        channels_.erase(it);
        if (next)
            continuation_ =
                Continuation{channel->sound_, channel->continueFrom_.value_or(NAN), *next};
        channel->reachEnd();
        // The handler did not play the loop again after all: its next play stops here.
        if (continuation_) mixer_.stop(continuation_->voice);
        continuation_.reset();
    }
    pauseIfIdle();
}

void SdlAudio::mixCallback(void* self, unsigned char* stream, int length) {
    auto* audio = static_cast<SdlAudio*>(self);
    int frames = length / static_cast<int>(2 * sizeof(float));
    if (audio->mixer_.mix(reinterpret_cast<float*>(stream), frames) > 0 &&
        audio->options_.wakeMainLoop)
        audio->postWake();
}

void SdlAudio::postWake() {
    // Audio thread. Holding the lock while adding keeps onIdle from running before the id is
    // stored, so the destructor never removes a source that has already gone.
    std::lock_guard lock(wakeMutex_);
    if (idleSource_ == 0) idleSource_ = g_idle_add(&SdlAudio::onIdle, this);
}

int SdlAudio::onIdle(void* self) {
    auto* audio = static_cast<SdlAudio*>(self);
    {
        std::lock_guard lock(audio->wakeMutex_);
        audio->idleSource_ = 0;
    }
    audio->deliverEnds();
    return G_SOURCE_REMOVE;
}

}  // namespace glintory::platform
