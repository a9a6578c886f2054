// A silent audio device for tests: channel positions advance with the sim clock, each channel
// reports its end at its sound's length through the timer queue, and every play, stop, volume
// change and end is recorded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/timers.h"

namespace glintory::platform {

class SimAudio;

class SimSound : public AudioSound {
public:
    SimSound(std::string assetClass, double lengthMs)
        : assetClass_(std::move(assetClass)), lengthMs_(lengthMs) {}
    const std::string& assetClass() const override { return assetClass_; }
    double lengthMs() const override { return lengthMs_; }

private:
    std::string assetClass_;
    double lengthMs_;
};

class SimChannel : public AudioChannel {
public:
    SimChannel(SimAudio& device, int id, std::shared_ptr<SimSound> sound, double startMs,
               double volume);

    double position() const override;
    double volume() const override { return volume_; }
    void setVolume(double volume) override;
    void stop() override;
    bool playing() const override { return !stopped_ && !ended_; }
    void onEnd(std::function<void()> handler) override { onEnd_ = std::move(handler); }

    int id() const { return id_; }
    const std::string& assetClass() const { return sound_->assetClass(); }
    double startMs() const { return startMs_; }
    bool stopped() const { return stopped_; }
    bool ended() const { return ended_; }
    /// Every volume the channel had, the starting one first.
    const std::vector<double>& volumes() const { return volumes_; }

private:
    friend class SimAudio;
    void reachEnd();

    SimAudio& device_;
    int id_;
    std::shared_ptr<SimSound> sound_;
    double startMs_;
    double volume_;
    std::int64_t startedAt_;
    double frozenPosition_ = 0;
    bool stopped_ = false;
    bool ended_ = false;
    TimerId endTimer_ = 0;
    std::function<void()> onEnd_;
    std::vector<double> volumes_;
};

/// Channels record into their device: keep the device alive while its channels are used.
class SimAudio : public AudioDevice {
public:
    /// Ends are delivered by `timers` (fired in the Timers phase of each sim step).
    SimAudio(const Clock& clock, Timers& timers) : clock_(clock), timers_(timers) {}

    /// Lengths, looked up in this order: the table, the Ogg file <directory>/<assetClass>.ogg,
    /// the default length (0: a class found nowhere does not load).
    void setLength(const std::string& assetClass, double lengthMs) {
        lengths_[assetClass] = lengthMs;
    }
    void setSoundDirectory(std::filesystem::path directory) { directory_ = std::move(directory); }
    void setDefaultLength(double lengthMs) { defaultLengthMs_ = lengthMs; }
    /// The length of an Ogg Vorbis file read from its headers (last granule position over the
    /// sample rate); nullopt when the file is missing or not Ogg Vorbis.
    static std::optional<double> oggLengthMs(const std::filesystem::path& file);

    std::shared_ptr<AudioSound> load(const std::string& assetClass) override;
    std::shared_ptr<AudioChannel> play(const std::shared_ptr<AudioSound>& sound, double startMs,
                                       double volume) override;

    enum class Kind { Play, Stop, Volume, End };
    struct Record {
        Kind kind;
        std::string assetClass;
        int channel;        ///< SimChannel::id, 1 for the first play
        std::int64_t atMs;  ///< sim clock
        double positionMs;  ///< channel position at the moment (the start position for Play)
        double volume;      ///< channel volume after the event
    };
    const std::vector<Record>& records() const { return records_; }
    void clearRecords() { records_.clear(); }
    /// Asset classes in the order they were first loaded (failed loads not included).
    const std::vector<std::string>& loaded() const { return loadOrder_; }
    /// Every channel ever played, in order.
    const std::vector<std::shared_ptr<SimChannel>>& channels() const { return channels_; }
    /// The latest channel of that asset class, or nullptr.
    std::shared_ptr<SimChannel> lastChannel(const std::string& assetClass) const;
    /// Channels playing now.
    int playingCount() const;

private:
    friend class SimChannel;
    void record(Kind kind, const SimChannel& channel, double positionMs);

    const Clock& clock_;
    Timers& timers_;
    std::map<std::string, double> lengths_;
    std::filesystem::path directory_;
    double defaultLengthMs_ = 0;
    std::map<std::string, std::shared_ptr<SimSound>> sounds_;
    std::vector<std::string> loadOrder_;
    std::vector<std::shared_ptr<SimChannel>> channels_;
    std::vector<Record> records_;
};

}  // namespace glintory::platform
