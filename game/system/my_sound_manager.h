// The sound engine: music (one current track) and effects by name, with start offsets, loop
// counts, volume envelopes, fades, suspend and resume, and a mute per kind.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/system/my_sound.h"
#include "platform/audio.h"
#include "runtime/stage.h"

namespace glintory::game {

class MySoundManager {
public:
    static constexpr double VOLME_0 = 0.0, VOLME_10 = 0.1, VOLME_20 = 0.2, VOLME_30 = 0.3,
                            VOLME_40 = 0.4, VOLME_50 = 0.5, VOLME_60 = 0.6, VOLME_70 = 0.7,
                            VOLME_80 = 0.8, VOLME_90 = 0.9, VOLME_100 = 1.0, VOLME_110 = 1.1,
                            VOLME_120 = 1.2, VOLME_130 = 1.3, VOLME_140 = 1.4, VOLME_150 = 1.5,
                            VOLME_160 = 1.6, VOLME_170 = 1.7, VOLME_180 = 1.8, VOLME_190 = 1.9,
                            VOLME_200 = 2.0, VOLME_210 = 2.1, VOLME_220 = 2.2, VOLME_230 = 2.3,
                            VOLME_240 = 2.4, VOLME_250 = 2.5;

    /// The engine plays through `device`, which must outlive it. The per-frame update runs when
    /// attach() has subscribed it to a stage, or when the owner calls update() once a frame.
    explicit MySoundManager(platform::AudioDevice& device);
    ~MySoundManager();
    MySoundManager(const MySoundManager&) = delete;
    MySoundManager& operator=(const MySoundManager&) = delete;

    /// Runs update() in the stage's per-frame handlers until this engine is destroyed; the
    /// stage must outlive it. A second call moves the subscription to the new stage.
    void attach(rt::Stage& stage);
    /// Steps every playing sound whose envelope varies or (music only) that is fading.
    void update();

    /// Registration: an empty or already registered name is ignored; volume is capped at 2.5
    /// and loops raised to 1; `sugu` loads the asset at once.
    void addSE(const std::string& name, const std::string& SoundClass, double startTime, int loops,
               double volume, bool sugu = false);
    void addBGM(const std::string& name, const std::string& SoundClass, double startTime, int loops,
                double volume, bool sugu = false);
    void startVolSE(const std::string& name, double vol);
    void startVolBGM(const std::string& name, double vol);
    void insertVolSE(const std::string& name, double millisecond, double vol);
    void insertVolBGM(const std::string& name, double millisecond, double vol);
    void endVolSE(const std::string& name, double vol);
    void endVolBGM(const std::string& name, double vol);

    void playBGM(const std::string& name);
    void playFadeBGM(const std::string& name, int msec = 1000);
    void stopBGM();
    void stopFadeBGM(int msec = 1000);
    void chudanBGM();
    void rePlayBGM();
    void volOffBGM();
    void volOnBGM();

    void playSE(const std::string& name);
    void stopSE(const std::string& name);
    void stopSEAll();
    void chudanSEAll();
    void rePlaySEAll();
    void volOffSE();
    void volOnSE();

    /// The registered sound of that name, or nullptr.
    MySound* findBGM(const std::string& name);
    MySound* findSE(const std::string& name);

    platform::AudioDevice& device;
    std::string nowBGM;
    std::map<std::string, std::unique_ptr<MySound>> mySoundBGMArr;
    std::map<std::string, std::unique_ptr<MySound>> mySoundSEArr;

private:
    using SoundMap = std::map<std::string, std::unique_ptr<MySound>>;
    void add(SoundMap& sounds, const std::string& name, const std::string& SoundClass,
             double startTime, int loops, double volume, bool sugu);
    void switchBGM(const std::string& name, int msec);

    rt::Stage* stage_ = nullptr;
    rt::Stage::FrameHandlerId frameHandler_ = 0;
};

}  // namespace glintory::game
