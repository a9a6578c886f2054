// The game's sound registry: every effect and music name with its asset, offset, volume, loops
// and envelope, and the saved mute setting; scenes play sounds through it by name.
#pragma once

#include <string>
#include <string_view>

#include "game/system/my_sound_manager.h"
#include "platform/audio.h"
#include "runtime/stage.h"

namespace glintory::game {

class SharedObjectManager;

class SoundMaster {
public:
    /// Registers the sound table on `audio`, subscribes the engine's update to `stage` and
    /// applies the save data's `soundNg` (1 mutes music and effects).
    SoundMaster(platform::AudioDevice& audio, SharedObjectManager& so, rt::Stage& stage);

    void playBGM(const std::string& name) { mySoundManager.playBGM(name); }
    void playFadeBGM(const std::string& name, int msec = 1000) {
        mySoundManager.playFadeBGM(name, msec);
    }
    void stopBGM() { mySoundManager.stopBGM(); }
    void stopFadeBGM(int msec = 1000) { mySoundManager.stopFadeBGM(msec); }
    void chudanBGM() { mySoundManager.chudanBGM(); }
    void rePlayBGM() { mySoundManager.rePlayBGM(); }
    void volOffBGM() { mySoundManager.volOffBGM(); }
    void volOnBGM() { mySoundManager.volOnBGM(); }

    void playSE(const std::string& name) { mySoundManager.playSE(name); }
    void stopSE(const std::string& name) { mySoundManager.stopSE(name); }
    void stopSEAll() { mySoundManager.stopSEAll(); }
    void chudanSEAll() { mySoundManager.chudanSEAll(); }
    void rePlaySEAll() { mySoundManager.rePlaySEAll(); }
    void volOffSE() { mySoundManager.volOffSE(); }
    void volOnSE() { mySoundManager.volOnSE(); }

    /// Whether the table registers an effect (code-3 rows) or a music track (code-4 rows) of that
    /// name; asks the table alone, without an audio device.
    static bool isEffectName(std::string_view name);
    static bool isMusicName(std::string_view name);

    MySoundManager mySoundManager;

private:
    void registerEffects();
    void registerMusic();
};

}  // namespace glintory::game
