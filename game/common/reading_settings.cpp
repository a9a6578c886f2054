// Reading settings: their names, their file values and what they do to the typewriter.
#include "game/common/reading_settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>

#include "game/common/text_write.h"
#include "platform/player_settings.h"
#include "runtime/log.h"

namespace glintory::game {

namespace {

// Converts the reading settings between the player's file, the names on the settings rows and the
// pace of talk. Levels count from 1 in the file and the struct, and each use subtracts 1 to index
// the tables below. Loading replaces bad values with defaults, while saving writes the fields as
// they are, so the lookups clamp again. These keys are the names in the file: changing one makes
// values already kept under it go unread.
constexpr std::string_view kTextSpeedKey = "text_speed";
constexpr std::string_view kAutoPauseKey = "auto_pause";
constexpr std::string_view kSkipUnseenKey = "skip_unseen";
constexpr std::string_view kReadAloudKey = "read_aloud";

// One of the two numbers is 1 in each row: slow speeds wait more ticks per character, fast ones
// write more characters per tick.
struct Pace {
    std::string_view name;
    int ticksPerCharacter;
    int charactersPerTick;
};
// 8, 12, 24, 48 and 96 characters a second, then the whole line at once.
constexpr std::array<Pace, ReadingSettings::kTextSpeeds> kPaces = {{
    {"很慢", 3, 1},
    {"慢", 2, 1},
    {"标准", 1, 1},
    {"快", 1, 2},
    {"很快", 1, 4},
    {"瞬间", 1, INT_MAX},
}};

// The scale multiplies the middle pause, so 1.0 leaves it as it is.
struct Pause {
    std::string_view name;
    double scale;
};
constexpr std::array<Pause, ReadingSettings::kAutoPauses> kPauses = {{
    {"很短", 0.5},
    {"短", 0.75},
    {"标准", 1.0},
    {"长", 1.5},
    {"很长", 2.0},
}};

int readLevel(const platform::PlayerSettings& from, std::string_view key, int levels,
              int fallback) {
    auto text = from.get(key);
    // A value that was never kept is normal and gives the default without a warning.
    if (!text) return fallback;
    int value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be the number: "3x" and " 3" are refused, as are 0 and anything above
    // the level count.
    if (error != std::errc() || end != text->data() + text->size() || value < 1 || value > levels) {
        rt::logWarning("settings: " + std::string(key) + " = \"" + *text + "\" is not 1 to " +
                       std::to_string(levels) + "; " + std::to_string(fallback) + " is used");
        return fallback;
    }
    return value;
}

// Only the exact word "true" turns a switch on; "True" or "1" is logged and read as off.
bool readSwitch(const platform::PlayerSettings& from, std::string_view key) {
    auto text = from.get(key);
    if (!text || *text == "false") return false;
    if (*text == "true") return true;
    rt::logWarning("settings: " + std::string(key) + " = \"" + *text +
                   "\" is neither true nor false; false is used");
    return false;
}

}  // namespace

ReadingSettings ReadingSettings::load(const platform::PlayerSettings* from) {
    ReadingSettings s;
    // With no settings service the member defaults stand.
    if (!from) return s;
    s.textSpeed = readLevel(*from, kTextSpeedKey, kTextSpeeds, kDefaultTextSpeed);
    s.autoPause = readLevel(*from, kAutoPauseKey, kAutoPauses, kDefaultAutoPause);
    s.skipUnseen = readSwitch(*from, kSkipUnseenKey);
    s.readAloud = readSwitch(*from, kReadAloudKey);
    return s;
}

void ReadingSettings::save(platform::PlayerSettings* to) const {
    if (!to) return;
    to->set(kTextSpeedKey, std::to_string(textSpeed));
    to->set(kAutoPauseKey, std::to_string(autoPause));
    to->set(kSkipUnseenKey, skipUnseen ? "true" : "false");
    to->set(kReadAloudKey, readAloud ? "true" : "false");
}

std::string_view ReadingSettings::textSpeedName(int speed) {
    // Out-of-range speeds take the nearest row: 0 shows the first name, 9 the last.
    return kPaces[std::clamp(speed, 1, kTextSpeeds) - 1].name;
}

std::string_view ReadingSettings::autoPauseName(int pause) {
    return kPauses[std::clamp(pause, 1, kAutoPauses) - 1].name;
}

// Sets only the two pace fields, so it must be called again on a writer after the speed changes.
void ReadingSettings::applyTo(TextWrite& writer) const {
    const Pace& pace = kPaces[std::clamp(textSpeed, 1, kTextSpeeds) - 1];
    writer.defMachi = pace.ticksPerCharacter;
    writer.charsPerTick = pace.charactersPerTick;
}

int ReadingSettings::autoPauseFrames(int characters) const {
    double scale = kPauses[std::clamp(autoPause, 1, kAutoPauses) - 1].scale;
    // Ten characters at the "长" pause give 1.5 × (24 + 20) = 66 frames. Halves round up: one
    // character at "短" is 0.75 × 26 = 19.5, so 20. A negative count is treated as 0.
    return static_cast<int>(std::lround(scale * (24 + 2 * std::max(characters, 0))));
}

}  // namespace glintory::game
