// Builds the sound registry on a sim audio device and reads back what it registered.
#include "apps/tools/soundcheck/sound_table.h"

#include <algorithm>

#include "game/lib/sound_master.h"
#include "game/shared_object_manager.h"
#include "platform/sim/sim_audio.h"
#include "platform/sim/sim_platform.h"
#include "runtime/stage.h"

namespace glintory::soundcheck {

std::vector<RegisteredSound> registeredSounds() {
    platform::SimPlatform sim;
    rt::Stage stage;
    platform::SimAudio audio{sim.clock, sim.timers};
    audio.setDefaultLength(60000);  // the envelopes need a length to be laid over
    auto so = sim.stores.open("tarn");
    game::SharedObjectManager saveData{*so, sim.clock, sim.device};
    game::SoundMaster master(audio, saveData, stage);

    std::vector<RegisteredSound> sounds;
    auto add = [&](const auto& table, bool music) {
        for (const auto& [name, sound] : table) {
            double volume = sound->defVol;
            if (sound->namiFlg && !sound->volumeArr.empty())
                volume = *std::max_element(sound->volumeArr.begin(), sound->volumeArr.end());
            sounds.push_back(
                {name, sound->SoundClass, music, sound->startTime, sound->loops, volume});
        }
    };
    add(master.mySoundManager.mySoundSEArr, false);
    add(master.mySoundManager.mySoundBGMArr, true);
    return sounds;
}

}  // namespace glintory::soundcheck
