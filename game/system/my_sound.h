// One registered sound: its channel, start offset, loop count, volume envelope, fade, suspend
// and mute state. Positions are milliseconds; the envelope and fades work in 100-ms steps.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace glintory::game {

class MySoundManager;

class MySound {
public:
    MySound(MySoundManager& mySoundManager, std::string SoundClass, double startTime, int loops,
            double volume);
    ~MySound();
    MySound(const MySound&) = delete;
    MySound& operator=(const MySound&) = delete;

    /// Loads the asset once (later calls do nothing): sets soundLen and clears the envelope.
    void soundLoad();
    /// Plays from startTime (or from chudan_position after rePlay), the loop count from zero;
    /// `msec` > 0 fades in over that time unless the sound is muted or has an envelope.
    void play(int msec = 0);
    void stop();
    /// Stops at the present position, keeping a fade in progress for rePlay.
    void chudan();
    /// Goes on from the suspended position; a sound that is not suspended is left alone.
    void rePlay();
    void volOff();
    void volOn();
    /// Fades the channel from its present volume to 0 over `msec`; the end of the fade stops the
    /// engine's current BGM. Needs a channel.
    void fadeOut(int msec);

    /// Envelope control points: step 0, a step inside (millisecond / 100), the last step.
    void startVol(double vol);
    void insertVol(double millisecond, double vol);
    void endVol(double vol);

    /// The per-frame work is due: playing with a varying envelope (or, for music, a fade).
    bool needsStepUpdate(bool isBGM) const {
        return playFlg == 1 && ((namiFlg == 1 && loopFlg == 1) || (isBGM && fadeFlg != 0));
    }
    /// Applies the envelope or the fade for the 100-ms step the channel has reached.
    void stepUpdate();
    /// The envelope's volume at `step`; steps past soundLen take soundLen's, unset ones are 0.
    double envelopeVolume(int step) const;

    MySoundManager& mySoundManager;
    std::string SoundClass;
    std::shared_ptr<platform::AudioSound> sound;
    std::shared_ptr<platform::AudioChannel> soundChannel;
    double soundTran = 0;
    int soundLen = 0;
    double defVol;
    int loopFlg = 0;
    int nowPos = 0;
    double startTime;
    int loops;
    int offFlg = 0;
    int playFlg = 0;
    int rePlayFlg = 0;
    int chudan_position = -1;
    int loop_cnt = 0;
    int chudanFlg = 0;
    int namiFlg = 0;
    int fadeFlg = 0;
    double fadeVol = 0;
    int fadeLen = 0;
    int fadeCnt = 0;
    std::vector<double> volumeArr;
    std::vector<int> posArr;
    std::vector<double> fadeArray;

private:
    /// One run of the asset: steps 1 to 3 of a play, without touching the loop count.
    void startChannel(int msec);
    void onComplete();
    void startFadeIn(int msec);
    void setPoint(int step, double vol);
    void rebuildEnvelope();
    void setChannelVolume(double vol);
    void releaseChannel();

    bool loadTried_ = false;
};

}  // namespace glintory::game
