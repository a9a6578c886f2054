// Sound playback of asset sounds: play from a position with a volume, read and set a channel's
// position and volume, stop it, and hear when it reaches the end of its sound.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace glintory::platform {

class AudioChannel {
public:
    virtual ~AudioChannel() = default;
    /// Milliseconds from the start of the sound.
    virtual double position() const = 0;
    virtual double volume() const = 0;
    /// 0..1
    virtual void setVolume(double v) = 0;
    virtual void stop() = 0;
    virtual bool playing() const = 0;
    /// Called once when the sound has played to its end (not after stop()).
    virtual void onEnd(std::function<void()> handler) = 0;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// True when the asset class exists (its decoded sound is available).
    virtual bool hasSound(const std::string& assetClass) const = 0;
    /// Length of the sound in milliseconds, 0 when unknown.
    virtual double lengthMs(const std::string& assetClass) const = 0;
    /// Starts the sound at `startMs` with `volume`; nullptr when it cannot play.
    virtual std::shared_ptr<AudioChannel> play(const std::string& assetClass, double startMs,
                                               double volume) = 0;
};

}  // namespace glintory::platform
