// Sound playback of asset sounds: load a sound by its asset class, play it once from a position
// with a volume, read and set a channel's position and volume, stop it, and hear of its end.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace glintory::platform {

/// A loaded sound, shared by every caller that loads the same asset class.
class AudioSound {
public:
    virtual ~AudioSound() = default;
    virtual const std::string& assetClass() const = 0;
    /// Length of the whole sound in milliseconds.
    virtual double lengthMs() const = 0;
};

/// One play of a sound. Everything happens on the application thread; the end notice too.
class AudioChannel {
public:
    virtual ~AudioChannel() = default;
    /// Milliseconds from the start of the sound (not from the play's start position); it stays
    /// where it was after stop(), and at the sound's length after the end.
    virtual double position() const = 0;
    /// The volume last set: 0 silent, 1 the sound's own level, above 1 amplified.
    virtual double volume() const = 0;
    /// Negative values are taken as 0.
    virtual void setVolume(double volume) = 0;
    /// Silences the channel for good; its end notice never comes after this.
    virtual void stop() = 0;
    /// True until the end is reached or stop() is called.
    virtual bool playing() const = 0;
    /// Replaces the handler called once when the sound has played to its end (not after stop());
    /// an empty function stops listening. The handler may start or stop channels.
    virtual void onEnd(std::function<void()> handler) = 0;
    /// Tells the device that the end handler will play the same sound again from `startMs`
    /// (a loop): a device that can goes on into that play without a gap. Everything else stays
    /// as it is: the end notice comes, and the handler's play() gives a new channel. A device
    /// that cannot does nothing.
    virtual void continueInto(double startMs) { (void)startMs; }
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Loads (decodes) the sound of that asset class once; later calls give the same sound.
    /// nullptr, with a log line, when there is no such asset.
    virtual std::shared_ptr<AudioSound> load(const std::string& assetClass) = 0;
    /// Plays `sound` (loaded by this device) once from `startMs` to its end with `volume`;
    /// nullptr when it cannot play.
    virtual std::shared_ptr<AudioChannel> play(const std::shared_ptr<AudioSound>& sound,
                                               double startMs, double volume) = 0;
};

}  // namespace glintory::platform
