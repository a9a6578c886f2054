// The sound engine on the sim audio device: registration, envelopes, loops, fades, suspend and
// mute, observed through the channels it plays.
#include "game/system/my_sound_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/system/sound_test_fixture.h"

namespace glintory::game {
namespace {

using ::testing::Contains;
using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::Not;
using ::testing::Pointwise;

// Plays named sounds on a sim audio device and checks the engine by what the channels recorded:
// start positions, volumes set and stops. A test registers a sound, may shape its volume over time
// with start, insert and end points, plays it by name and runs frames, in which the engine moves
// envelopes and fades on. Registration has to come before everything else done with a name. Music
// has one current track, kept in nowBGM, while different effects sound side by side. Computed
// volumes are compared with a small tolerance.
MATCHER(NearVolume, "") {
    return std::abs(std::get<0>(arg) - std::get<1>(arg)) < 1e-9;
}

/// Volumes k * top / n for k = 0..n.
std::vector<double> ramp(double top, int n) {
    // Holds n + 1 values, both ends included: ramp(0.5, 5) is 0, 0.1, 0.2, 0.3, 0.4, 0.5.
    std::vector<double> v;
    for (int k = 0; k <= n; ++k)
        v.push_back(top / n * k);
    return v;
}

class MySoundManagerTest : public test::SimSoundTest {
protected:
    MySoundManagerTest() {
        // Lengths are in milliseconds and fix the size of an envelope, which has one step per 100
        // ms: Song has steps 0 to 100. They are set before any test registers a sound.
        audio.setLength("Song", 10000);
        audio.setLength("Other", 10000);
        audio.setLength("Short", 2000);
        audio.setLength("Tone", 3000);
        audio.setLength("Blip", 500);
        // Ties the engine to the stage's frames; without them no envelope, fade or loop would move
        // on.
        engine.attach(stage);
    }
    MySoundManager engine{audio};
};

TEST_F(MySoundManagerTest,
       RegistrationKeepsTheFirstNameCapsVolumeRaisesLoopsAndLoadsOnlyWhenAsked) {
    engine.addBGM("song", "Song", 0, 30000, 0.5);
    // The name is taken, so this call changes nothing: class and volume stay those of the first.
    // The call after it has no name and is dropped too.
    engine.addBGM("song", "Short", 0, 1, 0.1);
    engine.addBGM("", "Short", 0, 1, 0.1);
    // Effects have names of their own, so "song" may be used again here. The volume of 9.0 is cut
    // to VOLME_250 and 0 loops become 1. The last argument asks for loading at once; without it,
    // Tone is loaded on its first play.
    engine.addSE("song", "Blip", 0, 0, 9.0, true);
    engine.addSE("lazy", "Tone", 0, 1, 1.0);

    ASSERT_EQ(engine.mySoundBGMArr.size(), 1u);
    EXPECT_EQ(engine.findBGM("song")->SoundClass, "Song");
    EXPECT_EQ(engine.findBGM("song")->defVol, 0.5);
    EXPECT_EQ(engine.findSE("song")->defVol, MySoundManager::VOLME_250);
    EXPECT_EQ(engine.findSE("song")->loops, 1);
    EXPECT_THAT(audio.loaded(), ElementsAre("Blip"));

    engine.playSE("lazy");
    EXPECT_THAT(audio.loaded(), ElementsAre("Blip", "Tone"));
}

TEST_F(MySoundManagerTest, EnvelopePointsInAnyOrderGiveOneNumericallySortedEnvelope) {
    // Song: 10000 ms from 0, so steps 0..100. Steps 5 and 20 sort before 100 numerically.
    engine.addBGM("a", "Song", 0, 1, 0.3);
    engine.addBGM("b", "Song", 0, 1, 0.3);
    engine.startVolBGM("a", 0);
    engine.insertVolBGM("a", 2000, 1.0);
    // Times are rounded down to a step: 599 ms is step 5, just as 500 ms is for "b", and 2099 ms
    // is step 20, like 2000 ms. Both sounds therefore end with the same points.
    engine.insertVolBGM("a", 599, 0.5);
    engine.endVolBGM("a", 0);
    engine.endVolBGM("b", 0);
    engine.insertVolBGM("b", 500, 0.5);
    engine.startVolBGM("b", 0);
    engine.insertVolBGM("b", 2099, 1.0);

    for (MySound* s : {engine.findBGM("a"), engine.findBGM("b")}) {
        EXPECT_THAT(s->posArr, ElementsAre(0, 5, 20, 100));
        ASSERT_EQ(s->volumeArr.size(), 101u);
        EXPECT_EQ(s->volumeArr[5], 0.5);
        EXPECT_EQ(s->volumeArr[20], 1.0);
        // Between points the volume runs in a straight line. From 0 at step 0 to 0.5 at step 5,
        // step 2 is 0.2; from 1.0 at step 20 to 0 at step 100, step 60 is half way, 0.5.
        EXPECT_THAT(s->volumeArr[2], DoubleNear(0.2, 1e-12));
        EXPECT_THAT(s->volumeArr[10], DoubleNear(0.5 + 0.5 / 15 * 5, 1e-12));
        EXPECT_THAT(s->volumeArr[60], DoubleNear(0.5, 1e-12));
        EXPECT_EQ(s->loopFlg, 1);
        EXPECT_EQ(s->namiFlg, 1);
    }
}

TEST_F(MySoundManagerTest, EnvelopeEdgesEarlyLateNegativeAndUncoveredPoints) {
    engine.addSE("e", "Song", 0, 1, 0.3);
    // A negative volume is raised to 0.
    engine.startVolSE("e", -2);
    engine.insertVolSE("e", 40, 0.6);     // raised to 100 ms: step 1
    engine.insertVolSE("e", 99999, 0.8);  // past the end: the end point
    MySound& s = *engine.findSE("e");
    EXPECT_THAT(s.posArr, ElementsAre(0, 1, 100));
    EXPECT_EQ(s.volumeArr[0], 0);
    EXPECT_EQ(s.volumeArr[100], 0.8);

    engine.addSE("half", "Song", 0, 1, 0.3);
    engine.startVolSE("half", 0.2);
    engine.insertVolSE("half", 1000, 0.4);
    MySound& h = *engine.findSE("half");
    EXPECT_EQ(h.volumeArr[11], -1);  // nothing covers it yet
    EXPECT_EQ(h.loopFlg, 1);         // the last step differs (unset)
    // The end point at step 100 has the same volume as the point at step 10, so all steps between
    // are filled with 0.4.
    engine.endVolSE("half", 0.4);
    EXPECT_EQ(h.volumeArr[11], 0.4);
}

TEST_F(MySoundManagerTest, AFlatEnvelopeNeedsNoUpdatesWhileAVaryingOneSetsEachNewStepOnce) {
    engine.addSE("flat", "Tone", 0, 1, 0.3, true);
    engine.startVolSE("flat", 0.7);
    engine.endVolSE("flat", 0.7);
    engine.addSE("rise", "Tone", 0, 1, 0.3, true);
    engine.startVolSE("rise", 0);
    engine.insertVolSE("rise", 500, 0.5);
    engine.endVolSE("rise", 0.5);
    EXPECT_EQ(engine.findSE("flat")->loopFlg, 0);

    engine.playSE("flat");
    // Both effects use Tone, so each channel has to be fetched right after its own play, before
    // the next one becomes the last.
    auto flat = last("Tone");
    engine.playSE("rise");
    auto rise = last("Tone");
    runFor(2000);

    // The one entry is the volume set at the start of the play. An envelope with loopFlg 0 is not
    // touched again.
    EXPECT_THAT(flat->volumes(), ElementsAre(0.7));
    // Position 0 ms gives step 0; each later step is set once, and nothing after the top.
    EXPECT_THAT(rise->volumes(), Pointwise(NearVolume(), ramp(0.5, 5)));

    engine.playSE("rise");  // a new play starts the envelope over
    EXPECT_EQ(last("Tone")->volume(), 0);
}

TEST_F(MySoundManagerTest, EveryLoopRestartsAtTheOffsetAndTheLastLeavesTheNameCurrent) {
    engine.addBGM("loop", "Short", 125, 3, 0.5);
    engine.playBGM("loop");
    // Each round runs from 125 to 2000 ms, that is 1875 ms, so three rounds end after 5625 ms,
    // well within this time.
    runFor(7000);

    EXPECT_THAT(playStarts("Short"), ElementsAre(125, 125, 125));
    MySound& s = *engine.findBGM("loop");
    EXPECT_EQ(s.playFlg, 0);
    EXPECT_EQ(s.soundChannel, nullptr);
    EXPECT_EQ(engine.nowBGM, "loop");
    // The name is still current though nothing sounds, so playing it again does nothing. Only
    // stopBGM gives the name up and lets the next call start a fourth round.
    engine.playBGM("loop");
    EXPECT_EQ(playStarts("Short").size(), 3u);

    engine.stopBGM();
    engine.playBGM("loop");
    EXPECT_THAT(playStarts("Short"), ElementsAre(125, 125, 125, 125));
}

TEST_F(MySoundManagerTest, PlayingASoundingEffectRestartsItFromItsOffset) {
    engine.addSE("click", "Tone", 100, 1, 0.4, true);
    engine.playSE("click");
    auto first = last("Tone");
    runFor(1000);
    // An effect has one channel at a time: the sounding one is stopped and a new one starts at the
    // offset of 100, not at the place reached.
    engine.playSE("click");

    EXPECT_TRUE(first->stopped());
    EXPECT_THAT(playStarts("Tone"), ElementsAre(100, 100));
    EXPECT_EQ(audio.playingCount(), 1);
}

TEST_F(MySoundManagerTest, UnknownNamesPlayNothingAndUnknownMusicLeavesNoneCurrent) {
    engine.addBGM("song", "Song", 0, 30000, 0.3);
    engine.playBGM("song");
    engine.playSE("nothing");
    engine.stopSE("nothing");
    engine.insertVolSE("nothing", 100, 1);
    EXPECT_EQ(audio.playingCount(), 1);

    // Unlike an unknown effect, an unknown track has an effect: the music playing is stopped and
    // no track is current. The stop, suspend and resume that follow then find nothing to act on
    // and open no channel.
    engine.playBGM("nothing");
    EXPECT_EQ(engine.nowBGM, "");
    EXPECT_TRUE(last("Song")->stopped());
    engine.stopBGM();
    engine.chudanBGM();
    engine.rePlayBGM();
    EXPECT_EQ(audio.channels().size(), 1u);
}

TEST_F(MySoundManagerTest, FadeInRisesByOneEntryPerStepToTheFullVolume) {
    engine.addBGM("song", "Song", 0, 30000, 0.3);
    engine.playFadeBGM("song", 1000);
    runFor(3000);

    // 1000 ms make 10 steps of 0.03, so eleven volumes from 0 to 0.3.
    EXPECT_THAT(last("Song")->volumes(), Pointwise(NearVolume(), ramp(0.3, 10)));
    EXPECT_EQ(engine.findBGM("song")->fadeFlg, 0);
    // One entry per 100-ms step of position, not per frame.
    const auto& full = audio.records().back();
    EXPECT_EQ(full.volume, 0.3);
    EXPECT_GT(full.positionMs, 900);
    EXPECT_LE(full.positionMs, 1000);
}

TEST_F(MySoundManagerTest, FadeOutFallsToZeroThenStopsWithNoMusicCurrentEvenIfReplayedMeanwhile) {
    engine.addBGM("song", "Song", 0, 30000, 0.3);
    engine.playBGM("song");
    runFor(500);
    engine.stopFadeBGM(500);
    engine.playBGM("song");  // the current name: the fade goes on
    EXPECT_EQ(engine.nowBGM, "song");
    runFor(1000);

    auto channel = last("Song");
    // 500 ms make 5 steps of 0.06. Where the volume would reach 0 the channel is stopped instead,
    // so no 0 is in the list.
    EXPECT_THAT(channel->volumes(),
                Pointwise(NearVolume(), std::vector{0.3, 0.24, 0.18, 0.12, 0.06}));
    EXPECT_TRUE(channel->stopped());
    EXPECT_EQ(engine.nowBGM, "");
    EXPECT_EQ(audio.channels().size(), 1u);
}

TEST_F(MySoundManagerTest, AnotherTrackDuringAFadeOutStopsTheFadingOneAtOnceAndPlaysAtFullVolume) {
    engine.addBGM("song", "Song", 0, 30000, 0.3);
    engine.addBGM("other", "Other", 0, 30000, 0.6);
    engine.playBGM("song");
    runFor(500);
    engine.stopFadeBGM();
    // Long enough for the fade to begin but not to end, so the next track arrives in the middle of
    // it. That track must not take over any of the fade: its only volume is its own 0.6.
    frames(3);
    engine.playBGM("other");

    EXPECT_TRUE(last("Song")->stopped());
    runFor(2000);
    EXPECT_THAT(last("Other")->volumes(), ElementsAre(0.6));
    EXPECT_EQ(engine.nowBGM, "other");
}

TEST_F(MySoundManagerTest, AFadeDoesNotAdvanceWhileMuted) {
    engine.addBGM("song", "Song", 0, 30000, 0.3);
    engine.playFadeBGM("song", 1000);
    runFor(300);
    MySound& s = *engine.findBGM("song");
    // The fade's place in its table of volumes. It has to stand still during the mute, so that the
    // fade goes on from here afterwards and does not jump to its end.
    int reached = s.fadeCnt;
    engine.volOffBGM();
    EXPECT_EQ(last("Song")->volume(), 0);
    runFor(2000);
    EXPECT_EQ(s.fadeCnt, reached);
    EXPECT_EQ(last("Song")->volume(), 0);
    engine.volOnBGM();
    runFor(2000);
    EXPECT_EQ(s.fadeFlg, 0);
    EXPECT_EQ(last("Song")->volume(), 0.3);
}

TEST_F(MySoundManagerTest, SuspendAndResumeGoOnAtTheKeptPositionsAndSkipAFinishedEffect) {
    engine.addBGM("song", "Song", 40, 30000, 0.3);
    engine.addSE("tone", "Tone", 0, 1, 0.8, true);
    engine.addSE("blip", "Blip", 0, 1, 0.8, true);
    engine.playBGM("song");
    engine.playSE("tone");
    engine.playSE("blip");
    runFor(1200);
    // Read before the suspend, as these are the places where the new channels have to start.
    double song = last("Song")->position();
    double tone = last("Tone")->position();

    engine.chudanBGM();
    engine.chudanSEAll();
    EXPECT_EQ(audio.playingCount(), 0);
    // Time that passes while suspended must not move the kept positions. Blip, 500 ms long, had
    // already ended before the suspend and is not started again.
    sim.jump(60000);
    engine.rePlayBGM();
    engine.rePlaySEAll();
    engine.rePlaySEAll();  // no longer suspended: nothing

    EXPECT_THAT(playStarts("Song"), ElementsAre(40, static_cast<int>(song)));
    EXPECT_THAT(playStarts("Tone"), ElementsAre(0, static_cast<int>(tone)));
    EXPECT_EQ(playStarts("Blip").size(), 1u);
    EXPECT_EQ(audio.playingCount(), 2);
}

TEST_F(MySoundManagerTest, AFadeInProgressGoesOnAfterSuspendAndResume) {
    engine.addBGM("song", "Song", 0, 30000, 0.3);
    engine.playFadeBGM("song", 1000);
    runFor(450);
    MySound& s = *engine.findBGM("song");
    int reached = s.fadeCnt;
    engine.chudanBGM();
    engine.rePlayBGM();

    EXPECT_EQ(s.fadeFlg, 2);
    // The new channel starts at the volume the fade had reached, 0.03 for each step, and neither
    // at 0 nor at the full 0.3.
    EXPECT_THAT(last("Song")->volume(), DoubleNear(0.03 * reached, 1e-9));
    runFor(1000);
    EXPECT_EQ(last("Song")->volume(), 0.3);
}

TEST_F(MySoundManagerTest, MusicThatRanOutOfLoopsStaysSilentThroughSuspendAndResume) {
    engine.addBGM("once", "Short", 30, 1, 0.2);
    engine.playBGM("once");
    // One round from 30 to 2000 ms lasts 1970 ms, so the track has ended by now. Its name stays
    // current, yet resuming must not start it again.
    runFor(2500);
    engine.chudanBGM();
    engine.rePlayBGM();
    EXPECT_EQ(audio.channels().size(), 1u);
    EXPECT_EQ(engine.nowBGM, "once");
}

TEST_F(MySoundManagerTest, MuteOutlastsPlaysAndUnmuteRestoresTheEnvelopeNotTheDefaultVolume) {
    engine.addSE("rise", "Tone", 0, 1, 0.3, true);
    engine.startVolSE("rise", 0);
    engine.insertVolSE("rise", 500, 0.5);
    engine.endVolSE("rise", 0.5);
    engine.volOffSE();
    engine.playSE("rise");
    runFor(1000);
    EXPECT_THAT(last("Tone")->volumes(), ElementsAre(0));

    // The mute belongs to effects as a whole, not to one play: after a stop, a new play starts at
    // 0 too.
    engine.stopSEAll();
    engine.playSE("rise");
    runFor(1000);
    EXPECT_THAT(last("Tone")->volumes(), ElementsAre(0));
    engine.volOnSE();
    frames();
    // By now the play is past step 5, where the envelope stays at 0.5. Unmuting has to give that
    // volume at once, without passing through the default of 0.3.
    EXPECT_EQ(last("Tone")->volume(), 0.5);
    EXPECT_THAT(last("Tone")->volumes(), Not(Contains(0.3)));
}

}  // namespace
}  // namespace glintory::game
