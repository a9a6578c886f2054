// The sim speech service and the sim settings: both in memory, recording what was asked.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/player_settings.h"
#include "platform/speech.h"

namespace glintory::platform {

/// Says a text in `msPerCharacter` per character of the sim clock; records every text and
/// every cut.
class SimSpeech : public Speech {
public:
    explicit SimSpeech(const Clock& clock) : clock_(clock) {}

    bool available() const override { return present; }
    void speak(const std::string& text) override;
    void cancel() override;
    bool speaking() const override;

    /// False plays a desktop without a speech service.
    bool present = true;
    std::int64_t msPerCharacter = 150;
    std::vector<std::string> spoken;
    /// How many texts were cut off while being said.
    int cancels = 0;

private:
    const Clock& clock_;
    std::int64_t endsAt_ = 0;
};

class MemorySettings : public PlayerSettings {
public:
    std::optional<std::string> get(std::string_view key) const override;
    void set(std::string_view key, std::string_view value) override;
    std::map<std::string, std::string, std::less<>> values;
    int writes = 0;
};

}  // namespace glintory::platform
