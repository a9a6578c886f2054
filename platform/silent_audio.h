// An audio device that plays nothing: what the game is given when no real device is there.
#pragma once

#include "platform/audio.h"

namespace glintory::platform {

/// Loads no sound and plays none, quietly: the one fault (no device) is reported once by the
/// code that chose this device.
class SilentAudio : public AudioDevice {
public:
    std::shared_ptr<AudioSound> load(const std::string&) override { return nullptr; }
    std::shared_ptr<AudioChannel> play(const std::shared_ptr<AudioSound>&, double,
                                       double) override {
        return nullptr;
    }
};

}  // namespace glintory::platform
