// The sound table and the saved mute setting.
#include "game/lib/sound_master.h"

#include <string_view>
#include <vector>

#include "game/shared_object_manager.h"

namespace glintory::game {

namespace {

// `name` is what isEffectName matches, while `soundClass` is handed on to addSE. Volumes are not
// limited to 1: teaSet has 1.3.
struct Effect {
    const char* name;
    const char* soundClass;
    double volume;
};

// All effects play once from 0 ms, except the click, which skips its first 100 ms.
constexpr Effect kEffects[] = {
    {"wipe", "WipeSound", 0.8},
    {"click", "ClickSound", 0.4},
    {"register", "RegisterSound", 0.5},
    {"clean", "CleanSound", 0.8},
    {"emoUp", "EmoUpSound", 0.8},
    {"backRoom", "BackRoomSound", 0.6},
    {"exUp", "ExUpSound", 0.6},
    {"cancel", "CancelSound", 0.6},
    {"maxEx", "MaxExSound", 0.6},
    {"finishJob", "EndingDaySound", 0.8},
    {"emoStep", "EmoStepSound", 0.8},
    {"ng", "NGSound", 0.8},
    {"select1", "Select1Sound", 0.8},
    {"select2", "Select2Sound", 0.8},
    {"select3", "Select3Sound", 0.8},
    {"heart", "HeartSE", 0.8},
    {"rob", "RobSE", 0.8},
    {"page", "PageSE", 0.8},
    {"tea", "TeaSound", 0.8},
    {"teaSet", "TeaSetSound", 1.3},
    {"tvSwitch", "TVSwitchSound", 0.8},
    {"changeMegane", "ChangeMeganeSound", 0.5},
    {"goodIdea", "GoodIdeaSound", 0.6},
    {"horror", "HorrorSound", 0.6},
    {"thunder", "ThunderSound", 0.6},
    {"hug", "HugSound", 0.8},
    {"burner", "BurnerSound", 0.8},
    {"pashi", "PashiSound", 0.6},
    {"cellPhone", "CellPhoneSound", 0.6},
    {"kati", "KatiSound", 0.6},
    {"chime", "ChimeSound", 0.2},
    {"finishLoad", "FinishLoadSound", 0.8},
    {"jailClose", "JailCloseSound", 0.8},
    {"keys", "KeysSound", 0.8},
    {"title", "TitleSound", 0.2},
    {"rankUp", "RankUpSound", 0.5},
    {"getBonus", "GetBonusSound", 0.9},
    {"wipe1", "Wipe1Sound", 0.8},
    {"wipe2", "Wipe2Sound", 0.3},
    {"smoke", "SmokeSound", 1.0},
    {"close", "CloseSound", 0.3},
    {"present", "OnPresentSound", 0.2},
    {"jobFinish", "JobFinishSound", 0.3},
    {"autoDoor", "E4Sound", 0.8},
    {"notice", "E5Sound", 0.4},
    {"footSteps", "E6Sound", 0.8},
    {"paka", "E7Sound", 0.8},
    {"patan", "E8Sound", 0.8},
    {"gatya", "E9Sound", 0.8},
    {"selectMegane", "E11Sound", 0.8},
    {"door", "E12Sound", 0.5},
    {"dash", "E13Sound", 0.8},
};

// A finite count, handed to addBGM like any other number of loops.
constexpr int kEndless = 30000;

// One point of a volume envelope. A track's points are listed in ascending time, the order in
// which registerMusic inserts them.
struct Point {
    double millisecond;
    double volume;
};

// A default envelope, written {} in the table, is off: registerMusic then makes no envelope calls
// for the track, and the other fields go unused.
struct Envelope {
    bool on = false;
    double start = 0;
    std::vector<Point> inserted;
    double end = 0;
};

// Several names may share a sound class: city, park, amu and zoo all use ParkBGM, starting at 20
// or 40. `loops` comes last so that entries can omit it; op3 alone sets it, to 1.
struct Music {
    const char* name;
    const char* soundClass;
    double startTime;
    double volume;
    Envelope envelope;
    int loops = kEndless;
};

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. As an envelope example, op3 starts at 0.2, still has 0.2 at 3500 ms, reaches 0 at 4500 ms
// and ends at 0.
const std::vector<Music>& musicTable() {
    const std::vector<Point> rise1000 = {{1000, 0.4}};
    const std::vector<Point> rise1500 = {{1500, 0.4}};
    const std::vector<Point> rise2000 = {{2000, 0.5}};
    const std::vector<Point> fallAfter3500 = {{3500, 0.2}, {4500, 0}};
    static const std::vector<Music> table = {
        {"shop", "ShopBGM", 20, 0.3, {}},
        {"job", "JobBGM", 40, 0.3, {}},
        {"room", "RoomBGM", 80, 0.3, {}},
        {"city", "ParkBGM", 20, 0.3, {}},
        {"park", "ParkBGM", 40, 0.3, {}},
        {"kohalMain", "KohalMainBGM", 90, 0.4, {}},
        {"kohalMainReplay", "KohalMainBGM", 40, 0.4, {true, 0, rise1000, 0.4}},
        {"kohalEnd", "KohalEndBGM", 125, 0.5, {}},
        {"amu", "ParkBGM", 40, 0.3, {}},
        {"zoo", "ParkBGM", 20, 0.3, {}},
        {"serious", "SeriousBGM", 40, 0.6, {}},
        {"hiten", "HitenBGM", 45, 0.4, {}},
        {"hiten2", "Hiten2BGM", 40, 0.4, {}},
        {"anger", "AngerBGM", 80, 0.3, {}},
        {"pease", "PeaseBGM", 60, 0.6, {}},
        {"nanakoMain", "NanakoMainBGM", 40, 0.4, {}},
        {"nanakoMainFade", "NanakoMainBGM", 40, 0.4, {true, 0, rise1500, 0.4}},
        {"nanakoEnd", "NanakoEDBGM", 50, 0.4, {}},
        {"reikaMain", "ReikaMainBGM", 40, 0.4, {}},
        {"reikaMainReplay", "ReikaMainBGM", 40, 0.4, {true, 0, rise1000, 0.4}},
        {"fuan", "FuanBGM", 20, 0.3, {true, 0, rise2000, 0.5}},
        {"reikaEnd", "ReikaEDSound", 60, 0.5, {}},
        {"moya", "MoyaBGM", 40, 0.9, {}},
        {"hansei", "HanseiBGM", 45, 0.4, {}},
        {"heraMayu", "HeraMayuBGM", 30, 0.3, {}},
        {"mayuMain", "MayuMainBGM", 40, 0.2, {}},
        {"op1", "E1Sound", 40, 0.5, {}},
        {"op2", "E2Sound", 15, 0.5, {}},
        {"op3", "E3Sound", 30, 0.2, {true, 0.2, fallAfter3500, 0}, 1},
    };
    return table;
}

}  // namespace

// Both tables are registered before the manager is attached to the stage and before the saved
// setting is applied. Effects go first because registerMusic also adds envelope points to the
// changeMegane effect. Only a saved value of 1 mutes; any other turns music and effects on.
SoundMaster::SoundMaster(platform::AudioDevice& audio, SharedObjectManager& so, rt::Stage& stage)
    : mySoundManager(audio) {
    registerEffects();
    registerMusic();
    mySoundManager.attach(stage);
    if (so.getSoundNg() == 1) {
        volOffBGM();
        volOffSE();
    } else {
        volOnBGM();
        volOnSE();
    }
}

// Matches the name column exactly, case included; a sound class such as "WipeSound" is not
// accepted.
bool SoundMaster::isEffectName(std::string_view name) {
    for (const Effect& e : kEffects)
        if (name == e.name) return true;
    return false;
}

// Variants are names of their own, so "kohalMain" and "kohalMainReplay" both match.
bool SoundMaster::isMusicName(std::string_view name) {
    for (const Music& m : musicTable())
        if (name == m.name) return true;
    return false;
}

void SoundMaster::registerEffects() {
    for (const Effect& e : kEffects) {
        // The name is wrapped in a string_view because comparing two char pointers would compare
        // addresses, not text.
        double startTime = std::string_view(e.name) == "click" ? 100 : 0;
        mySoundManager.addSE(e.name, e.soundClass, startTime, 1, e.volume, true);
    }
}

void SoundMaster::registerMusic() {
    for (const Music& m : musicTable()) {
        mySoundManager.addBGM(m.name, m.soundClass, m.startTime, m.loops, m.volume);
        if (!m.envelope.on) continue;
        // The envelope calls refer by name to the track that addBGM has just added, and go in the
        // order start, points, end.
        mySoundManager.startVolBGM(m.name, m.envelope.start);
        for (const Point& p : m.envelope.inserted)
            mySoundManager.insertVolBGM(m.name, p.millisecond, p.volume);
        mySoundManager.endVolBGM(m.name, m.envelope.end);
    }
    // The glasses-change effect swells twice.
    mySoundManager.startVolSE("changeMegane", 0);
    // The first peak, at the effect's table volume of 0.5, is back at 0 after 417 ms; the second,
    // at 1375 ms, takes 1750 ms to fall.
    mySoundManager.insertVolSE("changeMegane", 458, 0.5);
    mySoundManager.insertVolSE("changeMegane", 875, 0);
    mySoundManager.insertVolSE("changeMegane", 1375, 0.5);
    mySoundManager.insertVolSE("changeMegane", 3125, 0);
    mySoundManager.endVolSE("changeMegane", 0);
}

}  // namespace glintory::game
