// One registered sound: loading, envelope, play and loops, fades, suspend and mute.
#include "game/system/my_sound.h"

#include <algorithm>
#include <cmath>

#include "game/system/my_sound_manager.h"

namespace glintory::game {

namespace {

// Plays one sound on one channel at a time and steers its volume in steps of this length. play()
// and the end of each loop run both lead to startChannel(), which picks the offset and the volume:
// mute comes first, then the envelope, a fade, and defVol. While the sound plays, stepUpdate()
// moves the envelope or fade on with the channel's position. chudan() and rePlay() carry the
// position and a running fade across a suspension.
constexpr double kStepMs = 100;

}  // namespace

MySound::MySound(MySoundManager& mySoundManager, std::string SoundClass, double startTime,
                 int loops, double volume)
    : mySoundManager(mySoundManager),
      SoundClass(std::move(SoundClass)),
      defVol(volume),
      startTime(startTime),
      loops(loops),
      volumeArr(1, -1) {
}

MySound::~MySound() {
    if (soundChannel) {
        // The end callback captures this object, so it is removed before the channel stops.
        releaseChannel();
        soundChannel->stop();
    }
}

void MySound::soundLoad() {
    if (sound || loadTried_) return;
    // Set before loading, so a failed load is not tried again.
    loadTried_ = true;
    sound = mySoundManager.device.load(SoundClass);
    double length = sound ? sound->lengthMs() : 0;
    // A 5250 ms asset with startTime 250 gives soundLen 50 and 51 volumes, as both ends count. A
    // missing asset gives 0 and one volume, which keeps step 0 valid.
    soundLen = std::max(0, static_cast<int>((length - startTime) / kStepMs));
    volumeArr.assign(static_cast<std::size_t>(soundLen) + 1, -1);
}

void MySound::play(int msec) {
    loop_cnt = 0;
    startChannel(msec);
}

void MySound::startChannel(int msec) {
    soundLoad();
    if (!sound) return;
    if (soundChannel) {
        releaseChannel();
        soundChannel->stop();
    }
    double vol;
    if (offFlg == 1) {
        vol = 0;
    } else {
        // A resumed sound keeps nowPos, so its envelope goes on from the step it had reached.
        if (rePlayFlg == 0) nowPos = 0;
        if (namiFlg == 1) {
            vol = envelopeVolume(nowPos);
        } else if (msec > 0) {
            startFadeIn(msec);
            vol = fadeArray[0];
        } else if (fadeFlg != 0) {
            // Reached when a fade was kept by chudan() or spans a loop restart; it goes on from
            // its present step.
            vol = fadeArray[static_cast<std::size_t>(fadeCnt)];
        } else {
            vol = defVol;
        }
    }
    double from = rePlayFlg == 1 ? chudan_position : startTime;
    soundTran = vol;
    soundChannel = mySoundManager.device.play(sound, from, vol);
    if (soundChannel) {
        soundChannel->onEnd([this] { onComplete(); });
        // A loop to come starts again where onComplete() will play it from: the device may go
        // on into it without a gap.
        if (loop_cnt + 1 < loops) soundChannel->continueInto(startTime);
    }
    playFlg = 1;
    // The suspended position serves one start only; the next loop run begins at startTime again.
    rePlayFlg = 0;
}

void MySound::onComplete() {
    ++loop_cnt;
    // With loops at 3, the first two ends restart the sound and the third finishes it; 0 or 1
    // plays it once.
    if (loop_cnt >= loops) {
        soundChannel = nullptr;
        playFlg = 0;
        return;
    }
    startChannel(0);
}

void MySound::stop() {
    playFlg = 0;
    chudanFlg = 0;
    loop_cnt = 0;
    fadeFlg = 0;
    if (soundChannel) {
        // The position is read before the channel stops, for a later rePlay().
        chudan_position = static_cast<int>(soundChannel->position());
        releaseChannel();
        soundChannel->stop();
    }
}

void MySound::chudan() {
    // stop() clears the fade and suspend flags, so the fade is saved before it and both are set
    // after it.
    int fading = fadeFlg;
    stop();
    chudanFlg = 1;
    fadeFlg = fading;
}

void MySound::rePlay() {
    if (chudanFlg == 0) return;
    chudanFlg = 0;
    // -1 means no channel has been stopped yet, so play() begins at startTime. Loops are counted
    // from zero again either way.
    if (chudan_position >= 0) rePlayFlg = 1;
    play();
}

void MySound::volOff() {
    offFlg = 1;
    if (playFlg == 1 && soundChannel) setChannelVolume(0);
}

void MySound::volOn() {
    offFlg = 0;
    if (playFlg == 1 && soundChannel)
        setChannelVolume(namiFlg == 1 ? envelopeVolume(nowPos) : defVol);
}

void MySound::startFadeIn(int msec) {
    fadeFlg = 2;
    fadeCnt = 0;
    fadeVol = defVol;
    // A fade shorter than one step still takes one, so that it has an end.
    fadeLen = std::max(1, static_cast<int>(msec / kStepMs));
    fadeArray.resize(static_cast<std::size_t>(fadeLen) + 1);
    // With defVol 0.8 and 1000 ms there are 10 steps of 0.08, so step 5 holds about 0.4.
    for (int i = 0; i <= fadeLen; ++i)
        fadeArray[static_cast<std::size_t>(i)] = std::min(fadeVol, fadeVol / fadeLen * i);
}

void MySound::fadeOut(int msec) {
    if (!soundChannel) return;
    fadeFlg = 1;
    fadeCnt = 0;
    // Starting from the channel's present volume avoids a jump when a fade-in is cut short. From
    // 0.6 over 300 ms the steps are about 0.6, 0.4, 0.2 and 0.
    fadeVol = soundChannel->volume();
    fadeLen = std::max(1, static_cast<int>(msec / kStepMs));
    fadeArray.resize(static_cast<std::size_t>(fadeLen) + 1);
    for (int i = 0; i <= fadeLen; ++i)
        fadeArray[static_cast<std::size_t>(i)] = std::max(0.0, fadeVol - fadeVol / fadeLen * i);
}

void MySound::startVol(double vol) {
    soundLoad();
    setPoint(0, vol);
}

void MySound::insertVol(double millisecond, double vol) {
    // Loading must come first, because it sets soundLen and resets volumeArr, which would wipe the
    // point.
    soundLoad();
    // Step 0 is left to startVol(), so early times move to step 1. 250 ms gives step 2, and times
    // past the end fall on the last step.
    if (millisecond < kStepMs) millisecond = kStepMs;
    int step = static_cast<int>(millisecond / kStepMs);
    setPoint(std::min(step, soundLen), vol);
}

void MySound::endVol(double vol) {
    soundLoad();
    setPoint(soundLen, vol);
}

void MySound::setPoint(int step, double vol) {
    namiFlg = 1;
    volumeArr[static_cast<std::size_t>(step)] = std::max(0.0, vol);
    // Setting a step again only changes its volume; posArr stays sorted and free of duplicates
    // because rebuildEnvelope() walks neighbouring pairs.
    if (std::find(posArr.begin(), posArr.end(), step) == posArr.end()) {
        posArr.push_back(step);
        std::sort(posArr.begin(), posArr.end());
    }
    rebuildEnvelope();
    // Equal volumes at just the first and last step make a flat envelope, which needs no work per
    // frame.
    bool varies = posArr.size() > 2 || volumeArr.front() != volumeArr.back();
    loopFlg = varies ? 1 : 0;
}

void MySound::rebuildEnvelope() {
    // Control steps keep their own volumes; the steps between two of them are interpolated.
    for (std::size_t i = 0; i + 1 < posArr.size(); ++i) {
        int a = posArr[i], b = posArr[i + 1];
        double va = volumeArr[static_cast<std::size_t>(a)];
        double vb = volumeArr[static_cast<std::size_t>(b)];
        // Between 0 at step 0 and 1 at step 10, step 4 becomes about 0.4.
        for (int k = a + 1; k < b; ++k)
            volumeArr[static_cast<std::size_t>(k)] =
                std::max(0.0, va + (vb - va) / (b - a) * (k - a));
    }
}

double MySound::envelopeVolume(int step) const {
    double v = volumeArr[static_cast<std::size_t>(std::clamp(step, 0, soundLen))];
    return std::max(0.0, v);
}

void MySound::stepUpdate() {
    if (!soundChannel) return;
    int step = static_cast<int>(std::ceil(soundChannel->position() / kStepMs));
    // Several frames within one step do the work once, so a fade advances by changes of step and
    // not by frames.
    if (step == nowPos) return;
    // Returns before nowPos and fadeCnt move, so a fade waits while the sound is muted.
    if (offFlg == 1) {
        if (soundChannel->volume() != 0) setChannelVolume(0);
        return;
    }
    nowPos = step;
    if (fadeFlg == 1) {
        ++fadeCnt;
        if (fadeCnt >= fadeLen)
            mySoundManager.stopBGM();
        else
            setChannelVolume(fadeArray[static_cast<std::size_t>(fadeCnt)]);
        return;
    }
    if (fadeFlg == 2) {
        ++fadeCnt;
        if (fadeCnt >= fadeLen) {
            fadeFlg = 0;
            // The fade-in ends on fadeVol itself, free of rounding from the steps.
            setChannelVolume(fadeVol);
        } else {
            setChannelVolume(fadeArray[static_cast<std::size_t>(fadeCnt)]);
        }
        return;
    }
    if (namiFlg == 1) {
        double v = envelopeVolume(nowPos);
        if (soundChannel->volume() != v) setChannelVolume(v);
    }
}

void MySound::setChannelVolume(double vol) {
    soundTran = vol;
    soundChannel->setVolume(vol);
}

void MySound::releaseChannel() {
    // Called before each stop here, so that the stop is not counted by onComplete() as a finished
    // run.
    soundChannel->onEnd(nullptr);
}

}  // namespace glintory::game
