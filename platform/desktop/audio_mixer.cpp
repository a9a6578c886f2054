// The mixer: linear resampling, gliding gains, seamless loops, summing and clipping.
#include "platform/desktop/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace glintory::platform {

namespace {

constexpr float kSampleScale = 1.0f / 32768.0f;

}  // namespace

AudioMixer::AudioMixer(int outputRate) : outputRate_(outputRate) {
    voices_.reserve(64);
    ended_.reserve(64);
}

AudioMixer::VoiceId AudioMixer::start(std::shared_ptr<const Pcm> pcm, double startMs,
                                      double volume) {
    double frames = static_cast<double>(pcm->frames());
    double startFrame = std::clamp(startMs * pcm->rate / 1000.0, 0.0, frames);
    float gain = static_cast<float>(std::max(0.0, volume));
    double step = static_cast<double>(pcm->rate) / outputRate_;
    std::lock_guard lock(mutex_);
    VoiceId id = next_++;
    voices_.push_back({id, std::move(pcm), startFrame, step, gain, gain});
    return id;
}

void AudioMixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
    std::erase(ended_, id);
    for (auto it = continuations_.begin(); it != continuations_.end(); ++it) {
        if (it->first != id) continue;
        const VoiceId next = it->second;
        continuations_.erase(it);
        std::erase_if(voices_, [next](const Voice& v) { return v.id == next; });
        std::erase(ended_, next);
        break;
    }
}

void AudioMixer::loopInto(VoiceId id, double startMs) {
    std::lock_guard lock(mutex_);
    Voice* v = find(id);
    if (!v || v->ended) return;
    const double frame = std::max(0.0, startMs * v->pcm->rate / 1000.0);
    if (frame < static_cast<double>(v->pcm->frames())) v->loopFrame = frame;
}

std::optional<AudioMixer::VoiceId> AudioMixer::takeContinuation(VoiceId ended) {
    std::lock_guard lock(mutex_);
    for (auto it = continuations_.begin(); it != continuations_.end(); ++it) {
        if (it->first != ended) continue;
        const VoiceId next = it->second;
        continuations_.erase(it);
        return next;
    }
    return std::nullopt;
}

void AudioMixer::setVolume(VoiceId id, double volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->target = static_cast<float>(std::max(0.0, volume));
}

std::optional<double> AudioMixer::positionMs(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    if (!v) return std::nullopt;
    return std::min(v->frame, static_cast<double>(v->pcm->frames())) * 1000.0 / v->pcm->rate;
}

std::optional<AudioMixer::TimePoint> AudioMixer::firstMixedAt(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    return v ? v->firstMixed : std::nullopt;
}

int AudioMixer::activeCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.ended; }));
}

int AudioMixer::mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    int endedNow = 0;
    std::lock_guard lock(mutex_);
    auto now = std::chrono::steady_clock::now();
    for (Voice& v : voices_) {
        if (v.ended) continue;
        if (!v.firstMixed) v.firstMixed = now;
        int done = mixVoice(v, out, frames);
        while (v.frame >= static_cast<double>(v.pcm->frames())) {
            ++endedNow;
            if (!continueVoice(v, now)) break;
            done += mixVoice(v, out + static_cast<std::ptrdiff_t>(done) * 2, frames - done);
        }
    }
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    return endedNow;
}

bool AudioMixer::continueVoice(Voice& v, TimePoint now) {
    ended_.push_back(v.id);
    if (!v.loopFrame) {
        v.ended = true;
        return false;
    }
    // The part of a frame stepped past the end carries into the next play: the seam keeps
    // its timing to the sample.
    v.frame = *v.loopFrame + (v.frame - static_cast<double>(v.pcm->frames()));
    v.loopFrame.reset();
    const VoiceId next = next_++;
    continuations_.emplace_back(v.id, next);
    v.id = next;
    v.firstMixed = now;
    return true;
}

int AudioMixer::mixVoice(Voice& v, float* out, int frames) {
    const Pcm& pcm = *v.pcm;
    const std::size_t total = pcm.frames();
    const std::int16_t* s = pcm.samples.data();
    const bool stereo = pcm.channels == 2;
    const float glide = (v.target - v.gain) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
        if (v.frame >= static_cast<double>(total)) {
            v.gain += glide * static_cast<float>(i);
            return i;
        }
        auto index = static_cast<std::size_t>(v.frame);
        auto next = std::min(index + 1, total - 1);
        auto t = static_cast<float>(v.frame - static_cast<double>(index));
        float gain = (v.gain + glide * static_cast<float>(i)) * kSampleScale;
        float left, right;
        if (stereo) {
            left = s[index * 2] + (s[next * 2] - s[index * 2]) * t;
            right = s[index * 2 + 1] + (s[next * 2 + 1] - s[index * 2 + 1]) * t;
        } else {
            left = right = s[index] + (s[next] - s[index]) * t;
        }
        out[i * 2] += left * gain;
        out[i * 2 + 1] += right * gain;
        v.frame += v.step;
    }
    v.gain = v.target;
    return frames;
}

std::vector<AudioMixer::VoiceId> AudioMixer::takeEnded() {
    std::lock_guard lock(mutex_);
    std::vector<VoiceId> ids;
    ids.swap(ended_);
    ended_.reserve(64);
    std::erase_if(voices_, [](const Voice& v) { return v.ended; });
    return ids;
}

AudioMixer::Voice* AudioMixer::find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

}  // namespace glintory::platform
