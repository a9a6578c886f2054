// The sound engine: registration, music switching, effects, suspend, mute and the frame update.
#include "game/system/my_sound_manager.h"

#include <algorithm>

namespace glintory::game {

// Keeps music and effects in two maps of named sounds and turns calls by name into calls on the
// matching MySound; an unknown name does nothing to the effects and stops the music when it is
// asked to play. A sound has to be registered through addBGM() or addSE() before envelope points
// or playback calls can reach it. Music has one more piece of shared state, nowBGM, which names
// the current track: switchBGM() sets it, stopBGM() clears it, and the fade, suspend and resume
// calls find the track through it. Once a frame, update() steps the sounds that report a need for
// it.
MySoundManager::MySoundManager(platform::AudioDevice& device) : device(device) {
}

MySoundManager::~MySoundManager() {
    // The handler captures this, so it has to leave the stage before the engine is gone.
    if (stage_) stage_->removeFrameHandler(frameHandler_);
}

void MySoundManager::attach(rt::Stage& stage) {
    // The id in frameHandler_ belongs to the old stage, so it is removed there before both members
    // are overwritten.
    if (stage_) stage_->removeFrameHandler(frameHandler_);
    stage_ = &stage;
    frameHandler_ = stage.addFrameHandler([this] { update(); });
}

void MySoundManager::update() {
    for (auto& [name, sound] : mySoundBGMArr)
        if (sound->needsStepUpdate(true)) sound->stepUpdate();
    for (auto& [name, sound] : mySoundSEArr)
        if (sound->needsStepUpdate(false)) sound->stepUpdate();
}

void MySoundManager::add(SoundMap& sounds, const std::string& name, const std::string& SoundClass,
                         double startTime, int loops, double volume, bool sugu) {
    // The first registration wins: a second one under the same name changes nothing. Refusing the
    // empty name also lets an empty nowBGM stand for "no current track".
    if (name.empty() || sounds.contains(name)) return;
    // A loop count of 0 becomes 1 and a volume of 3.0 becomes 2.5, while 0.8 passes unchanged.
    auto sound = std::make_unique<MySound>(*this, SoundClass, startTime, std::max(loops, 1),
                                           std::min(volume, VOLME_250));
    if (sugu) sound->soundLoad();
    sounds.emplace(name, std::move(sound));
}

void MySoundManager::addSE(const std::string& name, const std::string& SoundClass, double startTime,
                           int loops, double volume, bool sugu) {
    add(mySoundSEArr, name, SoundClass, startTime, loops, volume, sugu);
}

void MySoundManager::addBGM(const std::string& name, const std::string& SoundClass,
                            double startTime, int loops, double volume, bool sugu) {
    add(mySoundBGMArr, name, SoundClass, startTime, loops, volume, sugu);
}

MySound* MySoundManager::findBGM(const std::string& name) {
    auto it = mySoundBGMArr.find(name);
    return it == mySoundBGMArr.end() ? nullptr : it->second.get();
}

MySound* MySoundManager::findSE(const std::string& name) {
    auto it = mySoundSEArr.find(name);
    return it == mySoundSEArr.end() ? nullptr : it->second.get();
}

void MySoundManager::startVolSE(const std::string& name, double vol) {
    if (auto* s = findSE(name)) s->startVol(vol);
}

void MySoundManager::startVolBGM(const std::string& name, double vol) {
    if (auto* s = findBGM(name)) s->startVol(vol);
}

void MySoundManager::insertVolSE(const std::string& name, double millisecond, double vol) {
    if (auto* s = findSE(name)) s->insertVol(millisecond, vol);
}

void MySoundManager::insertVolBGM(const std::string& name, double millisecond, double vol) {
    if (auto* s = findBGM(name)) s->insertVol(millisecond, vol);
}

void MySoundManager::endVolSE(const std::string& name, double vol) {
    if (auto* s = findSE(name)) s->endVol(vol);
}

void MySoundManager::endVolBGM(const std::string& name, double vol) {
    if (auto* s = findBGM(name)) s->endVol(vol);
}

void MySoundManager::switchBGM(const std::string& name, int msec) {
    // The track that is already current is neither restarted nor faded in again; a restart needs
    // stopBGM() first.
    if (name == nowBGM) return;
    // Stopping also clears nowBGM, so this has to come before the new name is stored.
    stopBGM();
    MySound* next = findBGM(name);
    if (!next) return;  // an unknown name leaves no music current
    nowBGM = name;
    next->play(msec);
}

void MySoundManager::playBGM(const std::string& name) {
    switchBGM(name, 0);
}

void MySoundManager::playFadeBGM(const std::string& name, int msec) {
    switchBGM(name, msec);
}

void MySoundManager::stopBGM() {
    if (auto* s = findBGM(nowBGM)) s->stop();
    nowBGM = "";
}

void MySoundManager::stopFadeBGM(int msec) {
    MySound* s = findBGM(nowBGM);
    if (!s) return;
    // Without a channel there is nothing to fade, so the track is stopped at once and nowBGM
    // cleared. The fading branch leaves nowBGM as it is here.
    if (s->soundChannel)
        s->fadeOut(msec);
    else
        stopBGM();
}

void MySoundManager::chudanBGM() {
    // Only music that is sounding is suspended: a track that ran out of loops stays silent.
    MySound* s = findBGM(nowBGM);
    if (s && s->playFlg == 1) s->chudan();
}

void MySoundManager::rePlayBGM() {
    if (auto* s = findBGM(nowBGM)) s->rePlay();
}

void MySoundManager::volOffBGM() {
    // Goes through the whole map and not just the current track, since another track may become
    // current while music is muted.
    for (auto& [name, sound] : mySoundBGMArr)
        sound->volOff();
}

void MySoundManager::volOnBGM() {
    for (auto& [name, sound] : mySoundBGMArr)
        sound->volOn();
}

void MySoundManager::playSE(const std::string& name) {
    if (auto* s = findSE(name)) s->play();
}

void MySoundManager::stopSE(const std::string& name) {
    if (auto* s = findSE(name)) s->stop();
}

void MySoundManager::stopSEAll() {
    for (auto& [name, sound] : mySoundSEArr)
        sound->stop();
}

void MySoundManager::chudanSEAll() {
    for (auto& [name, sound] : mySoundSEArr)
        if (sound->playFlg == 1) sound->chudan();
}

void MySoundManager::rePlaySEAll() {
    for (auto& [name, sound] : mySoundSEArr)
        sound->rePlay();
}

void MySoundManager::volOffSE() {
    for (auto& [name, sound] : mySoundSEArr)
        sound->volOff();
}

void MySoundManager::volOnSE() {
    for (auto& [name, sound] : mySoundSEArr)
        sound->volOn();
}

}  // namespace glintory::game
