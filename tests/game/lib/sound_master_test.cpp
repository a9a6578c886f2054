// The game's sound table on the sim audio device: loading, the envelope tracks, the one-shot
// opening music, offsets on every loop, mute with the saved setting, suspend and resume.
#include "game/lib/sound_master.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

#include "game/shared_object_manager.h"
#include "tests/game/system/sound_test_fixture.h"
#include "tick_host.h"

namespace glintory::game {
namespace {

using platform::SimAudio;
using platform::StoreValue;
using ::testing::Contains;
using ::testing::DoubleNear;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Not;

// The table is not built with the fixture: a test calls make() when it is ready, so the clip
// lengths are already set when assets load and a sound setting can be stored first.
class SoundMasterTest : public test::SimSoundTest {
protected:
    // The lengths are chosen against the times the tests run. KohalEndBGM at 3000 ms wraps several
    // times in 10 seconds, E3Sound at 6000 ms runs out within 9 seconds, ChangeMeganeSound at 3500
    // ms outlasts its last envelope step at 3100 ms, and ClickSound at 400 ms is over before a
    // one-second wait ends.
    SoundMasterTest() {
        audio.setDefaultLength(20000);
        audio.setLength("KohalMainBGM", 60000);
        audio.setLength("KohalEndBGM", 3000);
        audio.setLength("FuanBGM", 40000);
        audio.setLength("E3Sound", 6000);
        audio.setLength("ChangeMeganeSound", 3500);
        audio.setLength("ClickSound", 400);
    }
    SoundMaster& make(std::optional<StoreValue> soundNg = std::nullopt) {
        // The setting goes into the store before the master is constructed, so it is there from
        // the start. With no argument the key is left unset, which is a case of its own in
        // SoundNgTest.
        if (soundNg) so->set("soundNg", *soundNg);
        master = std::make_unique<SoundMaster>(audio, saveData, stage);
        return *master;
    }
    /// The volume each 100-ms step (position / 100 rounded up) was given, from the records.
    std::map<int, double> volumesBySteps(const std::string& assetClass) const {
        // Records from all channels of the class share one map, and a later record for the same
        // step replaces the earlier one. Tests that need the order of the volumes, or those of a
        // single channel, ask the channel for volumes() instead.
        std::map<int, double> steps;
        for (const auto& r : audio.records())
            if (r.kind == SimAudio::Kind::Volume && r.assetClass == assetClass)
                steps[static_cast<int>(std::ceil(r.positionMs / 100))] = r.volume;
        return steps;
    }

    // The declaration order matters: saveData is built on *so, and master on saveData. Members are
    // destroyed in reverse, so the master goes first, while the save data and the store still
    // exist.
    std::shared_ptr<platform::KeyValueStore> so = sim.stores.open("tarn");
    SharedObjectManager saveData{*so, sim.clock, sim.device};
    std::unique_ptr<SoundMaster> master;
};

TEST_F(SoundMasterTest, EffectsAndEnvelopeMusicLoadAtRegistrationOtherMusicAtFirstPlay) {
    SoundMaster& sounds = make();
    EXPECT_EQ(sounds.mySoundManager.mySoundSEArr.size(), 52u);
    EXPECT_EQ(sounds.mySoundManager.mySoundBGMArr.size(), 29u);
    // 52 effects and 5 envelope tracks make 57 loads. This has to be an ASSERT, because the next
    // check steps back five from the end. Those five being last also shows that the effects load
    // before the music.
    ASSERT_EQ(audio.loaded().size(), 52u + 5u);
    EXPECT_THAT(std::vector(audio.loaded().end() - 5, audio.loaded().end()),
                ElementsAre("KohalMainBGM", "NanakoMainBGM", "ReikaMainBGM", "FuanBGM", "E3Sound"));
    EXPECT_THAT(audio.loaded(), Not(Contains("RoomBGM")));

    sounds.playBGM("room");
    EXPECT_EQ(audio.loaded().back(), "RoomBGM");
    EXPECT_THAT(playStarts("RoomBGM"), ElementsAre(80));
}

// Both names play the asset KohalMainBGM, but with different offsets and volumes: the replay
// starts at 40 ms and rises from 0 to 0.4, while kohalMain starts at 90 ms and is at 0.4 at once.
TEST_F(SoundMasterTest, KohalMainReplayRisesToItsLevelOverTenStepsWhileKohalMainStartsThere) {
    SoundMaster& sounds = make();
    sounds.playBGM("kohalMainReplay");
    runFor(2000);
    // The channel is kept in a variable because last() finds the newer one after kohalMain has
    // started, and the old one must still be checked for having stopped.
    auto replay = last("KohalMainBGM");
    std::vector<double> rise;
    for (int k = 0; k <= 10; ++k)
        rise.push_back(0.04 * k);
    // Eleven volumes are expected, 0 to 0.4 in steps of 0.04 with both ends counted. The ASSERT
    // keeps the index in the loop below within the recorded volumes.
    ASSERT_EQ(replay->volumes().size(), rise.size());
    for (std::size_t k = 0; k < rise.size(); ++k)
        EXPECT_THAT(replay->volumes()[k], DoubleNear(rise[k], 1e-9)) << "step " << k;
    EXPECT_EQ(replay->startMs(), 40);
    EXPECT_EQ(volumesBySteps("KohalMainBGM").rbegin()->first, 10);

    sounds.playBGM("kohalMain");
    runFor(2000);
    EXPECT_TRUE(replay->stopped());
    EXPECT_EQ(last("KohalMainBGM")->startMs(), 90);
    EXPECT_THAT(last("KohalMainBGM")->volumes(), ElementsAre(0.4));
}

TEST_F(SoundMasterTest, FuanEndsAtItsEnvelopeLevelNotItsTableVolume) {
    make().playBGM("fuan");
    runFor(4000);
    auto fuan = last("FuanBGM");
    EXPECT_EQ(fuan->volumes().front(), 0);
    EXPECT_THAT(fuan->volume(), DoubleNear(0.5, 1e-12));
    // The last change falls in step 20, two seconds in, so the 4-second run covers the whole rise.
    // The table volume 0.3 must not show up even briefly, hence the look through all recorded
    // volumes below.
    EXPECT_EQ(volumesBySteps("FuanBGM").rbegin()->first, 20);
    EXPECT_THAT(fuan->volumes(), Not(Contains(0.3)));
}

TEST_F(SoundMasterTest, Op3FallsSilentAfterFourAndAHalfSecondsAndDoesNotLoop) {
    SoundMaster& sounds = make();
    sounds.playBGM("op3");
    runFor(9000);

    auto steps = volumesBySteps("E3Sound");
    EXPECT_EQ(last("E3Sound")->volumes().front(), 0.2);
    // The volume a channel starts with is in volumes() but makes no entry in this map, so the
    // first key is the first change.
    EXPECT_EQ(steps.begin()->first, 36);  // flat at 0.2 until step 35
    EXPECT_EQ(steps.rbegin()->first, 45);
    EXPECT_EQ(steps.rbegin()->second, 0);
    EXPECT_TRUE(last("E3Sound")->ended());
    EXPECT_EQ(playStarts("E3Sound").size(), 1u);

    // The name stays in nowBGM after the sound has run out. Asking for the same track again
    // therefore starts nothing, which is what keeps this music to one playing.
    EXPECT_EQ(sounds.mySoundManager.nowBGM, "op3");
    sounds.playBGM("op3");
    EXPECT_EQ(playStarts("E3Sound").size(), 1u);
}

TEST_F(SoundMasterTest, EveryLoopOfKohalEndRestartsAtItsOffset) {
    make().playBGM("kohalEnd");
    runFor(10000);
    auto starts = playStarts("KohalEndBGM");
    // Starting at 125 ms, a 3000 ms clip lasts 2875 ms a round, so 10 seconds hold at least three
    // starts.
    EXPECT_GE(starts.size(), 3u);
    EXPECT_THAT(starts, Each(125));
}

TEST_F(SoundMasterTest, ClickRestartsAtItsOffsetWhenPlayedWhileSounding) {
    SoundMaster& sounds = make();
    sounds.playSE("click");
    // The clip still has 300 ms to go after its 100 ms offset, so it is sounding when the second
    // click comes. One playing channel afterwards means the second click replaced the first and
    // did not overlap it.
    frames(3);
    sounds.playSE("click");
    EXPECT_THAT(playStarts("ClickSound"), ElementsAre(100, 100));
    EXPECT_EQ(audio.playingCount(), 1);
}

TEST_F(SoundMasterTest, ChangeMeganeSwellsTwice) {
    make().playSE("changeMegane");
    runFor(4000);
    auto steps = volumesBySteps("ChangeMeganeSound");
    // Peaks and zeros with points halfway between them: up to 0.5 at step 4, down to 0 at 8, up
    // again to 0.5 at 13, then a slow fall over 18 steps. Step 22 is halfway down that fall, hence
    // 0.25.
    std::map<int, double> expected = {{2, 0.25}, {4, 0.5},   {6, 0.25}, {8, 0},
                                      {13, 0.5}, {22, 0.25}, {31, 0}};
    for (auto [step, volume] : expected) {
        // Without this check, steps[step] would insert a missing step with volume 0, and the
        // expected zeros at steps 8 and 31 would pass unnoticed.
        ASSERT_TRUE(steps.contains(step)) << "step " << step;
        EXPECT_THAT(steps[step], DoubleNear(volume, 1e-9)) << "step " << step;
    }
    EXPECT_EQ(steps.rbegin()->first, 31);
}

TEST_F(SoundMasterTest, MutingAnEnvelopeTrackSilencesItAtOnceAndUnmutingRestoresTheEnvelope) {
    SoundMaster& sounds = make();
    sounds.playBGM("fuan");
    runFor(1000);
    sounds.volOffBGM();
    EXPECT_EQ(last("FuanBGM")->volume(), 0);
    // The envelope's remaining steps go by during the mute, three seconds in all against a rise of
    // two. They must not make the track audible, and after unmuting it has to be at the final 0.5,
    // not where it was when muted.
    runFor(2000);
    EXPECT_EQ(last("FuanBGM")->volume(), 0);

    sounds.volOnBGM();
    frames();
    EXPECT_THAT(last("FuanBGM")->volume(), DoubleNear(0.5, 1e-12));
    EXPECT_THAT(last("FuanBGM")->volumes(), Not(Contains(0.3)));
}

TEST_F(SoundMasterTest, SuspendAndResumeGoOnWhereTheSoundsWere) {
    SoundMaster& sounds = make();
    sounds.playBGM("room");
    sounds.playSE("changeMegane");
    sounds.playSE("click");
    runFor(1000);
    // The positions are read before the suspension, since resuming makes new play starts. Those
    // starts must equal these values cut to whole milliseconds, so the five minutes away do not
    // count as playing time.
    double room = last("RoomBGM")->position();
    double megane = last("ChangeMeganeSound")->position();
    sounds.chudanBGM();
    sounds.chudanSEAll();
    sim.jump(5 * 60 * 1000);
    sounds.rePlayBGM();
    sounds.rePlaySEAll();

    EXPECT_THAT(playStarts("RoomBGM"), ElementsAre(80, static_cast<int>(room)));
    EXPECT_THAT(playStarts("ChangeMeganeSound"), ElementsAre(0, static_cast<int>(megane)));
    EXPECT_EQ(playStarts("ClickSound").size(), 1u);  // it had finished
    // The swell goes on from the step it had reached.
    EXPECT_THAT(last("ChangeMeganeSound")->volume(),
                DoubleNear(sounds.mySoundManager.findSE("changeMegane")
                               ->envelopeVolume(static_cast<int>(std::ceil(megane / 100))),
                           1e-9));
}

struct SoundNgCase {
    std::optional<StoreValue> stored;
    bool muted;
};

class SoundNgTest : public SoundMasterTest, public ::testing::WithParamInterface<SoundNgCase> {};

TEST_P(SoundNgTest, TheSavedSettingMutesEverySoundFromTheFirstFrame) {
    SoundMaster& sounds = make(GetParam().stored);
    sounds.playBGM("kohalMainReplay");
    sounds.playSE("changeMegane");
    sounds.playSE("click");
    runFor(3000);
    ASSERT_EQ(audio.channels().size(), 3u);
    for (const auto& channel : audio.channels()) {
        // volumes() includes the starting volume, so a sound that is audible for a moment before
        // being muted fails. The two envelope sounds also show that later steps do not lift the
        // mute.
        bool silent = std::all_of(channel->volumes().begin(), channel->volumes().end(),
                                  [](double v) { return v == 0; });
        EXPECT_EQ(silent, GetParam().muted) << channel->assetClass();
    }
}

// The number 1 mutes, whether stored as an integer or a real. Another non-zero number such as 2
// does not, so the setting is not a plain truth value.
INSTANTIATE_TEST_SUITE_P(
    Stored, SoundNgTest,
    ::testing::Values(SoundNgCase{StoreValue{1}, true}, SoundNgCase{StoreValue{1.0}, true},
                      SoundNgCase{StoreValue{"1"}, false},  // a text is not a number
                      SoundNgCase{StoreValue{0}, false}, SoundNgCase{StoreValue{2}, false},
                      SoundNgCase{std::nullopt, false}));

TEST_F(SoundMasterTest, EveryAssetOfTheTableExistsAmongTheGeneratedSounds) {
    std::filesystem::path dir = std::filesystem::path(GLINTORY_BINARY_DIR) / "generated/sound";
    if (!std::filesystem::exists(dir)) GTEST_SKIP() << "the sounds are not generated in this build";
    platform::SimAudio generated(sim.clock, sim.timers);
    generated.setSoundDirectory(dir);
    test::LogCapture log;
    {
        // The inner block ends the master's life before the log is read, so the check covers its
        // construction, playing and destruction.
        SoundMaster sounds(generated, saveData, stage);
        // Most music loads at its first play, so each track is played once before the last loop
        // looks at its sound. An offset at or past the end of a clip would leave nothing to hear,
        // hence the comparison with startTime.
        for (auto& [name, sound] : sounds.mySoundManager.mySoundBGMArr)
            sounds.playBGM(name);
        for (auto& [name, sound] : sounds.mySoundManager.mySoundSEArr) {
            sounds.playSE(name);
            EXPECT_TRUE(sound->sound && sound->sound->lengthMs() > sound->startTime)
                << name << " (" << sound->SoundClass << ")";
        }
        for (auto& [name, sound] : sounds.mySoundManager.mySoundBGMArr) {
            EXPECT_TRUE(sound->sound && sound->sound->lengthMs() > sound->startTime)
                << name << " (" << sound->SoundClass << ")";
        }
    }
    EXPECT_FALSE(log.contains("no sound asset"));
}

}  // namespace
}  // namespace glintory::game
