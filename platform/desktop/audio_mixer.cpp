// The mixer: linear resampling, gliding gains, seamless loops, streams decoded in small refills,
// summing and clipping.
#include "platform/desktop/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace glintory::platform {

namespace {

// Mixes the playing sounds into one interleaved stereo buffer of floats. The start methods add a
// Voice that reads either samples in memory or a stream; mix then has mixVoice add each voice's
// samples and, at a voice's end, continueVoice either go on into a prepared next play or mark it
// ended. Ends, faults and loop successors collect in lists until the take methods fetch them. One
// mutex guards the voices and these lists, while streams are opened outside it so that mixing need
// not wait for decoding.
constexpr float kSampleScale = 1.0f / 32768.0f;

}  // namespace

AudioMixer::AudioMixer(int outputRate) : outputRate_(outputRate) {
    voices_.reserve(64);
    // Reserved because these lists grow during mix, where an allocation could delay the sound.
    ended_.reserve(64);
    faults_.reserve(8);
    retired_.reserve(8);
}

AudioMixer::VoiceId AudioMixer::start(std::shared_ptr<const Pcm> pcm, double startMs,
                                      double volume) {
    double frames = static_cast<double>(pcm->frames());
    // 500 ms at 44100 Hz is frame 22050. A start past the end is held at the end, so the voice
    // ends in the first mix without a sound.
    double startFrame = std::clamp(startMs * pcm->rate / 1000.0, 0.0, frames);
    float gain = static_cast<float>(std::max(0.0, volume));
    // Source frames per output frame: a 22050 Hz sound on a 44100 Hz output advances by 0.5.
    double step = static_cast<double>(pcm->rate) / outputRate_;
    // Read before `pcm` is moved into the voice below.
    const int rate = pcm->rate;
    const int channels = pcm->channels;
    std::lock_guard lock(mutex_);
    VoiceId id = next_++;
    // The current and the target gain start out equal, so a new voice does not glide.
    voices_.push_back({id, std::move(pcm), nullptr, nullptr, nullptr, rate, channels, startFrame,
                       step, gain, gain});
    return id;
}

AudioMixer::VoiceId AudioMixer::start(std::shared_ptr<const StreamedSound> sound, double startMs,
                                      double volume) {
    double frames = static_cast<double>(sound->frames());
    double startFrame = std::clamp(startMs * sound->rate() / 1000.0, 0.0, frames);
    float gain = static_cast<float>(std::max(0.0, volume));
    double step = static_cast<double>(sound->rate()) / outputRate_;
    // Opening, seeking and the first refill happen here, so the audio thread starts at once.
    auto stream = openStream(*sound, static_cast<std::size_t>(startFrame));
    const int rate = sound->rate();
    const int channels = sound->channels();
    std::lock_guard lock(mutex_);
    VoiceId id = next_++;
    voices_.push_back({id, nullptr, std::move(sound), std::move(stream), nullptr, rate, channels,
                       startFrame, step, gain, gain});
    return id;
}

std::unique_ptr<AudioMixer::Stream> AudioMixer::openStream(const StreamedSound& sound,
                                                           std::size_t frame) {
    auto s = std::make_unique<Stream>();
    s->first = frame;
    s->end = sound.frames();
    // Sized once for a full window; refill moves and overwrites samples in place.
    s->samples.resize(kStreamFrames * static_cast<std::size_t>(sound.channels()));
    std::string error;
    s->reader = sound.open(frame, &error);
    if (!s->reader) {
        s->fault = error.empty() ? "cannot be opened" : error;
        // With the end pulled back to the start, the voice ends at its first mix, and
        // continueVoice reports the fault.
        s->end = std::min(s->end, frame);
        return s;
    }
    refill(*s, sound.channels(), frame);
    return s;
}

// Slides the window forward to `index` and decodes until it is full, the sound ends or the reader
// fails.
void AudioMixer::refill(Stream& s, int channels, std::size_t index) {
    const auto ch = static_cast<std::size_t>(channels);
    if (index > s.first) {
        // Frames before `index` have been played. With first 1000, count 500 and index 1499, 499
        // frames go and the last one stays for interpolation.
        const std::size_t drop = std::min(index - s.first, s.count);
        std::copy(s.samples.begin() + static_cast<std::ptrdiff_t>(drop * ch),
                  s.samples.begin() + static_cast<std::ptrdiff_t>(s.count * ch), s.samples.begin());
        s.first += drop;
        s.count -= drop;
    }
    // A loop, since a read may give fewer frames than asked for.
    while (s.reader && s.fault.empty() && s.count < kStreamFrames && s.first + s.count < s.end) {
        const std::size_t want = std::min(kStreamFrames - s.count, s.end - (s.first + s.count));
        long got = s.reader->read(s.samples.data() + s.count * ch, static_cast<long>(want));
        if (got <= 0) {
            s.fault = got < 0 ? s.reader->fault() : "the data ends before the sound's length";
            break;
        }
        s.count += static_cast<std::size_t>(got);
    }
    // The frames decoded before a fault are still played, and the voice ends behind them.
    if (!s.fault.empty()) s.end = std::min(s.end, s.first + s.count);
}

void AudioMixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
    // A stopped voice is no longer reported as ended.
    std::erase(ended_, id);
    for (auto it = continuations_.begin(); it != continuations_.end(); ++it) {
        if (it->first != id) continue;
        const VoiceId next = it->second;
        continuations_.erase(it);
        // The voice may have looped under a new id that the caller has not fetched yet; that play
        // has to stop too.
        std::erase_if(voices_, [next](const Voice& v) { return v.id == next; });
        std::erase(ended_, next);
        break;
    }
}

void AudioMixer::loopInto(VoiceId id, double startMs) {
    std::shared_ptr<const StreamedSound> streamed;
    double frame = 0;
    {
        std::lock_guard lock(mutex_);
        Voice* v = find(id);
        if (!v || v->ended) return;
        frame = std::max(0.0, startMs * v->rate / 1000.0);
        const std::size_t frames = v->streamed ? v->streamed->frames() : v->pcm->frames();
        if (frame >= static_cast<double>(frames)) return;
        // Sound in memory needs nothing but the frame to jump to.
        if (!v->streamed) {
            v->loopFrame = frame;
            return;
        }
        // The shared pointer keeps the sound alive while the lock is released.
        streamed = v->streamed;
    }
    // The next play's stream is opened and its first frames decoded here, not at the seam.
    auto next = openStream(*streamed, static_cast<std::size_t>(frame));
    std::lock_guard lock(mutex_);
    // Looked up again because the voice may have been stopped, have ended or have moved in memory
    // while the lock was released.
    Voice* v = find(id);
    if (!v || v->ended) return;
    v->loopFrame = frame;
    v->loopStream = std::move(next);
}

// Hands out each successor once; asking again for the same id gives nothing.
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
    // Sets just the target; mixVoice glides there over the next block, which avoids a click.
    if (Voice* v = find(id)) v->target = static_cast<float>(std::max(0.0, volume));
}

std::optional<double> AudioMixer::positionMs(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    if (!v) return std::nullopt;
    // The last step may carry the frame past the end, so the position is capped at the length.
    return std::min(v->frame, static_cast<double>(v->end())) * 1000.0 / v->rate;
}

std::optional<AudioMixer::TimePoint> AudioMixer::firstMixedAt(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    return v ? v->firstMixed : std::nullopt;
}

int AudioMixer::activeCount() const {
    std::lock_guard lock(mutex_);
    // Ended voices stay in the list until takeEnded, so they have to be left out here.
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
        // Also reached when the end falls on the buffer's last frame. If a sound ends after 100 of
        // 512 frames, its next play is added from output frame 100 with 412 left.
        while (v.frame >= static_cast<double>(v.end())) {
            ++endedNow;
            if (!continueVoice(v, now)) break;
            done += mixVoice(v, out + static_cast<std::ptrdiff_t>(done) * 2, frames - done);
        }
    }
    // Clipped after summing, so loud voices of opposite sign can still cancel out.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    return endedNow;
}

bool AudioMixer::continueVoice(Voice& v, TimePoint now) {
    ended_.push_back(v.id);
    // Read before the streams are swapped, as the carry is measured against the play that ends:
    // frame 1000.5 with end 1000 and loop frame 0 continues at 0.5.
    const std::size_t end = v.end();
    if (v.stream && !v.stream->fault.empty()) faults_.emplace_back(v.id, v.stream->fault);
    // A stream goes on only into a next play that has frames to give.
    const bool next = v.loopFrame && (!v.stream || (v.loopStream && v.loopStream->count > 0));
    if (!next) {
        // Marked instead of erased, because mix is still iterating over the voices.
        v.ended = true;
        return false;
    }
    // The part of a frame stepped past the end carries into the next play: the seam keeps
    // its timing to the sample.
    v.frame = *v.loopFrame + (v.frame - static_cast<double>(end));
    // A loop holds for one seam; another needs a new loopInto call with the successor's id.
    v.loopFrame.reset();
    if (v.stream) {
        // The old stream is kept for takeEnded to destroy, so closing it does not hold up mixing.
        retired_.push_back(std::move(v.stream));
        v.stream = std::move(v.loopStream);
    }
    // The same Voice goes on under a fresh id, keeping its gain and step, while the old id counts
    // as ended.
    const VoiceId id = next_++;
    continuations_.emplace_back(v.id, id);
    v.id = id;
    v.firstMixed = now;
    return true;
}

int AudioMixer::mixVoice(Voice& v, float* out, int frames) {
    const auto ch = static_cast<std::size_t>(v.channels);
    const bool stereo = v.channels == 2;
    // From gain 0 to target 1 over 512 frames, the gain rises by 1/512 a frame.
    const float glide = (v.target - v.gain) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
        std::size_t end = v.end();
        if (v.frame >= static_cast<double>(end)) {
            // Stores how far the glide got, so a next play in this buffer starts from that gain
            // without a jump.
            v.gain += glide * static_cast<float>(i);
            return i;
        }
        auto index = static_cast<std::size_t>(v.frame);
        // The last frame has no successor and is interpolated with itself.
        auto next = std::min(index + 1, end - 1);
        auto t = static_cast<float>(v.frame - static_cast<double>(index));
        const std::int16_t* s = nullptr;
        if (v.stream) {
            Stream& st = *v.stream;
            // Both frames of the interpolation must lie in the decoded window.
            if (next >= st.first + st.count) {
                refill(st, v.channels, index);
                // A fault during the refill may have moved the end forward, so the end test and
                // `next` are done anew.
                end = st.end;
                if (v.frame >= static_cast<double>(end)) {
                    v.gain += glide * static_cast<float>(i);
                    return i;
                }
                next = std::min(index + 1, end - 1);
            }
            s = st.samples.data();
            // From here both indices count from the window's first frame.
            index -= st.first;
            next -= st.first;
        } else {
            s = v.pcm->samples.data();
        }
        float gain = (v.gain + glide * static_cast<float>(i)) * kSampleScale;
        float left, right;
        if (stereo) {
            // Samples 100 and 200 at t = 0.25 give 125.
            left = s[index * 2] + (s[next * 2] - s[index * 2]) * t;
            right = s[index * 2 + 1] + (s[next * 2 + 1] - s[index * 2 + 1]) * t;
        } else {
            // Mono goes to both sides; with more than two channels the first one does.
            left = right = s[index * ch] + (s[next * ch] - s[index * ch]) * t;
        }
        out[i * 2] += left * gain;
        out[i * 2 + 1] += right * gain;
        v.frame += v.step;
    }
    // Set exactly, so rounding in the glide does not add up over blocks.
    v.gain = v.target;
    return frames;
}

std::vector<AudioMixer::VoiceId> AudioMixer::takeEnded() {
    std::lock_guard lock(mutex_);
    retired_.clear();
    std::vector<VoiceId> ids;
    ids.swap(ended_);
    // The swap left a list without capacity, so room is reserved again for the mixing to come.
    ended_.reserve(64);
    // From now on these ids are unknown to positionMs and firstMixedAt.
    std::erase_if(voices_, [](const Voice& v) { return v.ended; });
    return ids;
}

std::vector<std::pair<AudioMixer::VoiceId, std::string>> AudioMixer::takeFaults() {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<VoiceId, std::string>> faults;
    faults.swap(faults_);
    faults_.reserve(8);
    return faults;
}

// The caller must hold the mutex, and the pointer is good only until it is released or the list
// changes.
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
