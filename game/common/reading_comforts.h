// What every talk window reads with: the player's reading settings, the store of lines seen and
// the voice that reads lines aloud. One per root.
#pragma once

#include <memory>

#include "game/common/reading_settings.h"
#include "game/common/seen_lines.h"

namespace glintory::platform {
struct Backends;
class PlayerSettings;
class Speech;
}  // namespace glintory::platform

namespace glintory::game {

class ReadingComforts {
public:
    /// Opens the seen-lines store (nothing is remembered without a store service) and reads the
    /// settings; read aloud stays off when no speech service answers.
    explicit ReadingComforts(const platform::Backends& backends);
    ~ReadingComforts();

    const ReadingSettings& settings() const { return settings_; }
    /// Takes and keeps new settings; read aloud is refused (and stays off) without a voice.
    void change(const ReadingSettings& settings);
    /// False when read aloud cannot be turned on: the desktop has no speech service.
    bool speechAvailable() const;
    /// The voice while read aloud is on; nullptr otherwise.
    platform::Speech* voice() const;

    SeenLines& seen() { return seen_; }

    /// The talk window's auto-advance toggle, kept for the rest of the run.
    bool autoAdvance = false;

private:
    platform::PlayerSettings* store_;
    platform::Speech* speech_;
    ReadingSettings settings_;
    SeenLines seen_;
};

}  // namespace glintory::game
