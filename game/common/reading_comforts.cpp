// The reading comforts of the root.
#include "game/common/reading_comforts.h"

#include "platform/backends.h"
#include "runtime/log.h"

namespace glintory::game {

namespace {

// Loads the settings and the seen lines at start-up, then keeps settings, file and voice in step
// as change() is called, with read aloud on only while a speech service answers.
std::shared_ptr<platform::KeyValueStore> openSeenStore(const platform::Backends& b) {
    if (!b.stores) return nullptr;
    return b.stores->open(std::string(SeenLines::STORE_NAME));
}

}  // namespace

ReadingComforts::ReadingComforts(const platform::Backends& backends)
    : store_(backends.settings),
      speech_(backends.speech),
      settings_(ReadingSettings::load(backends.settings)),
      seen_(openSeenStore(backends)) {
    if (settings_.readAloud && !speechAvailable()) {
        rt::logWarning("read aloud: no speech service answers; it stays off");
        // Switched off in memory only; the kept file is untouched until the next change().
        settings_.readAloud = false;
    }
}

ReadingComforts::~ReadingComforts() {
    seen_.flush();
}

void ReadingComforts::change(const ReadingSettings& settings) {
    settings_ = settings;
    if (settings_.readAloud && !speechAvailable()) {
        rt::logWarning("read aloud: no speech service answers; it stays off");
        settings_.readAloud = false;
    }
    // Silences a line still being spoken when read aloud goes off.
    if (!settings_.readAloud && speech_) speech_->cancel();
    // Saved after the correction above, so a refused read aloud is kept as off.
    settings_.save(store_);
}

bool ReadingComforts::speechAvailable() const {
    return speech_ && speech_->available();
}

platform::Speech* ReadingComforts::voice() const {
    return settings_.readAloud && speechAvailable() ? speech_ : nullptr;
}

}  // namespace glintory::game
