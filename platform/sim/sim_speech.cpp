// The sim speech service and the sim settings.
#include "platform/sim/sim_speech.h"

#include "runtime/utf8.h"

namespace glintory::platform {

// Plays speech as nothing more than an end time on the sim clock, and keeps settings in a map. A
// text ends by itself once the clock reaches that time, and a new text cuts off one still being
// said.
void SimSpeech::speak(const std::string& text) {
    if (!present) return;
    if (speaking()) ++cancels;
    spoken.push_back(text);
    auto length = static_cast<std::int64_t>(rt::decodeUtf8(text).size());
    // Counts decoded characters, not bytes: at 150 ms each, three characters begun at 1000 end at
    // 1450.
    endsAt_ = clock_.millisSinceStart() + length * msPerCharacter;
}

void SimSpeech::cancel() {
    if (!speaking()) return;
    ++cancels;
    endsAt_ = 0;
}

bool SimSpeech::speaking() const {
    return present && clock_.millisSinceStart() < endsAt_;
}

std::optional<std::string> MemorySettings::get(std::string_view key) const {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

void MemorySettings::set(std::string_view key, std::string_view value) {
    values[std::string(key)] = std::string(value);
    ++writes;
}

}  // namespace glintory::platform
