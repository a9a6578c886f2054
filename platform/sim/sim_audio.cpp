// The sim audio device and its channels.
#include "platform/sim/sim_audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "runtime/log.h"

namespace glintory::platform {

namespace {

constexpr char kCapture[] = "OggS";
constexpr std::size_t kPageHeaderSize = 27;

// Starts with the highest-placed byte and shifts it up, so the result does not depend on the
// host's byte order: the bytes 44 AC 00 00 give 0xAC44, which is 44100. At most 8 bytes fit.
std::uint64_t littleEndian(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

}  // namespace

// The initialisers read members set before them: startMs_ needs sound_, since the parameter has
// been moved from, and volumes_ needs volume_. The declaration order in the class must keep this.
// A start beyond the end is clamped to the length, so the time left to play is never negative.
SimChannel::SimChannel(SimAudio& device, int id, std::shared_ptr<SimSound> sound, double startMs,
                       double volume)
    : device_(device),
      id_(id),
      sound_(std::move(sound)),
      startMs_(std::clamp(startMs, 0.0, sound_->lengthMs())),
      volume_(std::max(0.0, volume)),
      startedAt_(device.clock_.millisSinceStart()),
      volumes_{volume_} {
}

double SimChannel::position() const {
    if (stopped_ || ended_) return frozenPosition_;
    double elapsed = static_cast<double>(device_.clock_.millisSinceStart() - startedAt_);
    // The cap matters when the clock has passed the sound's length but the end timer has not fired
    // yet.
    return std::min(sound_->lengthMs(), startMs_ + elapsed);
}

void SimChannel::setVolume(double volume) {
    volume_ = std::max(0.0, volume);
    volumes_.push_back(volume_);
    device_.record(SimAudio::Kind::Volume, *this, position());
}

void SimChannel::stop() {
    if (!playing()) return;
    // Read before stopped_ is set, because from then on position() returns frozenPosition_ itself.
    frozenPosition_ = position();
    stopped_ = true;
    // A stopped channel does not run its end handler; that belongs to reachEnd() alone.
    device_.timers_.cancel(endTimer_);
    device_.record(SimAudio::Kind::Stop, *this, frozenPosition_);
}

void SimChannel::reachEnd() {
    if (!playing()) return;
    frozenPosition_ = sound_->lengthMs();
    ended_ = true;
    device_.record(SimAudio::Kind::End, *this, frozenPosition_);
    // The handler may replace itself (a loop plays again): call a moved-out copy.
    auto handler = std::move(onEnd_);
    // A moved-from function has an unspecified state, so it is emptied explicitly. This comes
    // before the call, so that a handler installed during the call is kept.
    onEnd_ = nullptr;
    if (handler) handler();
}

std::optional<double> SimAudio::oggLengthMs(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    // First page: the identification packet "\x01vorbis", version, channels, sample rate.
    std::size_t first = kPageHeaderSize;
    if (bytes.size() < first || std::memcmp(bytes.data(), kCapture, 4) != 0) return std::nullopt;
    // Byte 26 counts the entries of the segment table, one byte each, so the first packet starts
    // at 27 plus that count.
    first += bytes[26];  // the segment table
    // The 16 bytes are the packet type (1), "vorbis" (6), the version (4), the channel count (1)
    // and the sample rate (4), which puts the rate at offset 12.
    if (bytes.size() < first + 16 || bytes[first] != 1 ||
        std::memcmp(&bytes[first + 1], "vorbis", 6) != 0)
        return std::nullopt;
    auto rate = littleEndian(&bytes[first + 12], 4);
    if (rate == 0) return std::nullopt;
    // The last page that ends a packet carries the total sample count as its granule position.
    for (std::size_t i = bytes.size() - kPageHeaderSize + 1; i-- > 0;) {
        if (std::memcmp(&bytes[i], kCapture, 4) != 0) continue;
        auto granule = littleEndian(&bytes[i + 6], 8);
        if (granule == ~std::uint64_t{0}) continue;
        // Samples over rate, in milliseconds: 88200 samples at 44100 Hz give 2000.
        return static_cast<double>(granule) * 1000.0 / static_cast<double>(rate);
    }
    return std::nullopt;
}

std::shared_ptr<AudioSound> SimAudio::load(const std::string& assetClass) {
    // A loaded sound is shared and keeps its length, so a later setLength() for the same class has
    // no effect on it.
    if (auto it = sounds_.find(assetClass); it != sounds_.end()) return it->second;
    std::optional<double> length;
    if (auto it = lengths_.find(assetClass); it != lengths_.end()) length = it->second;
    if (!length && !directory_.empty()) length = oggLengthMs(directory_ / (assetClass + ".ogg"));
    if (!length && defaultLengthMs_ > 0) length = defaultLengthMs_;
    if (!length) {
        // A failed load is not remembered, so the next load() of this class searches again.
        rt::logWarning("audio: no sound asset " + assetClass);
        return nullptr;
    }
    auto sound = std::make_shared<SimSound>(assetClass, *length);
    sounds_.emplace(assetClass, sound);
    loadOrder_.push_back(assetClass);
    return sound;
}

std::shared_ptr<AudioChannel> SimAudio::play(const std::shared_ptr<AudioSound>& sound,
                                             double startMs, double volume) {
    auto simSound = std::dynamic_pointer_cast<SimSound>(sound);
    // Covers a null sound, such as a failed load() returns, as well as a sound of another device's
    // type.
    if (!simSound) return nullptr;
    int id = static_cast<int>(channels_.size()) + 1;
    auto channel = std::make_shared<SimChannel>(*this, id, simSound, startMs, volume);
    channels_.push_back(channel);
    record(Kind::Play, *channel, channel->startMs());
    // Rounded up so that the end is not scheduled before the sound is over: 1000.4 ms left becomes
    // 1001.
    auto remaining =
        static_cast<std::int64_t>(std::ceil(simSound->lengthMs() - channel->startMs()));
    // The timer holds the channel weakly, so a pending end does not keep it alive by itself and
    // does nothing once it is gone.
    channel->endTimer_ = timers_.once(remaining, [weak = std::weak_ptr<SimChannel>(channel)] {
        if (auto c = weak.lock()) c->reachEnd();
    });
    return channel;
}

std::shared_ptr<SimChannel> SimAudio::lastChannel(const std::string& assetClass) const {
    for (auto it = channels_.rbegin(); it != channels_.rend(); ++it)
        if ((*it)->assetClass() == assetClass) return *it;
    return nullptr;
}

int SimAudio::playingCount() const {
    return static_cast<int>(std::count_if(channels_.begin(), channels_.end(),
                                          [](const auto& c) { return c->playing(); }));
}

void SimAudio::record(Kind kind, const SimChannel& channel, double positionMs) {
    records_.push_back({kind, channel.assetClass(), channel.id(), clock_.millisSinceStart(),
                        positionMs, channel.volume()});
}

}  // namespace glintory::platform
