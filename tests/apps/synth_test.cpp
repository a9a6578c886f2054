// The sound synthesiser: score reading and its errors, rendering, Ogg output, and the game's
// sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <tuple>

#include "apps/tools/soundcheck/figures.h"
#include "apps/tools/synth/level.h"
#include "apps/tools/synth/loudness.h"
#include "apps/tools/synth/ogg_vorbis.h"
#include "apps/tools/synth/render.h"
#include "apps/tools/synth/score.h"

namespace glintory::synth {
namespace {

// A track has to name an instrument already defined. In the scores read with this, a has index 0
// and b index 1.
const char* kHeader =
    "instrument a wave=sine\n"
    "instrument b wave=square\n";

// Puts the music on a single track of instrument a. The phrase p is there for the cases that play
// it with $p.
Score scoreOf(const std::string& music) {
    return parseScore(std::string(kHeader) + "phrase p c d\ntrack a " + music + "\n");
}

struct Expected {
    double start, length, pitch;
};

// Starts and lengths are in quarter-note beats, and pitches are semitone numbers with the c of
// octave 4 at 60.
TEST(SynthScore, MusicTextResolvesToTimedNotes) {
    struct Case {
        const char* music;
        std::vector<Expected> notes;
    };
    // A length n lasts 4/n beats and a dot adds half: c8. is 0.5 * 1.5 = 0.75. Without a number
    // the length is a quarter, or what l sets. A ^ lengthens the note or rest before it, so c4^8
    // is 1.5 beats. k sets the key afresh and does not add up: k-12 after k2 gives 48, not 50. An
    // octave change inside a chord ends with the chord, while a phrase is read in the octave in
    // force where it is played.
    const Case cases[] = {
        {"c d e", {{0, 1, 60}, {1, 1, 62}, {2, 1, 64}}},
        {"o5 c8. d16", {{0, 0.75, 72}, {0.75, 0.25, 74}}},
        {"l8 c c.", {{0, 0.5, 60}, {0.5, 0.75, 60}}},
        {"c12 c12 c12 d",
         {{0, 1.0 / 3, 60}, {1.0 / 3, 1.0 / 3, 60}, {2.0 / 3, 1.0 / 3, 60}, {1, 1, 62}}},
        {"c4^8 r8 d", {{0, 1.5, 60}, {2, 1, 62}}},
        {"r ^ c", {{2, 1, 60}}},
        {"c+ d- e+ b-", {{0, 1, 61}, {1, 1, 61}, {2, 1, 65}, {3, 1, 70}}},
        {"> c < < c", {{0, 1, 72}, {1, 1, 48}}},
        {"k2 c k-12 c k0 c", {{0, 1, 62}, {1, 1, 48}, {2, 1, 60}}},
        {"{c e g}2 a", {{0, 2, 60}, {0, 2, 64}, {0, 2, 67}, {2, 1, 69}}},
        {"{c > c}4^4 c", {{0, 2, 60}, {0, 2, 72}, {2, 1, 60}}},
        {"[c [d]2]2", {{0, 1, 60}, {1, 1, 62}, {2, 1, 62}, {3, 1, 60}, {4, 1, 62}, {5, 1, 62}}},
        {"$p o5 $p", {{0, 1, 60}, {1, 1, 62}, {2, 1, 72}, {3, 1, 74}}},
        {"c d e f | g", {{0, 1, 60}, {1, 1, 62}, {2, 1, 64}, {3, 1, 65}, {4, 1, 67}}},
    };
    for (const Case& c : cases) {
        Score score = scoreOf(c.music);
        // Fatal, because the loop below indexes both lists by the same number.
        ASSERT_EQ(score.notes.size(), c.notes.size()) << c.music;
        for (size_t i = 0; i < c.notes.size(); ++i) {
            // Triplet times such as 1/3 are not exact in binary, hence the tolerance; pitches are
            // whole numbers and are compared exactly.
            EXPECT_NEAR(score.notes[i].startBeat, c.notes[i].start, 1e-9)
                << c.music << " note " << i;
            EXPECT_NEAR(score.notes[i].lengthBeats, c.notes[i].length, 1e-9)
                << c.music << " note " << i;
            EXPECT_EQ(score.notes[i].pitch, c.notes[i].pitch) << c.music << " note " << i;
        }
    }
}

TEST(SynthScore, SettingsInstrumentsAndVoicesAreRead) {
    Score score = parseScore(
        "# a comment line\n"
        "tempo 90   # quarter notes per minute\n"
        "meter 3/4\n"
        "lead 20 40\n"
        "loop\n"
        "loudness -20\n"
        "seed 7\n"
        "instrument lead wave=pulse duty=0.25 attack=0.01\n"
        "  cutoff=3000 filter=low unison=3 detune=12\n"
        "instrument low wave=triangle volume=0.6\n"
        "track lead c4 d e |\n"
        "  v50 @low f2.\n"
        "track low c2. c2.\n");
    EXPECT_DOUBLE_EQ(score.tempo, 90);
    EXPECT_DOUBLE_EQ(score.barBeats, 3);
    EXPECT_EQ(score.startsMs, (std::vector<double>{20, 40}));
    // Of the two start offsets the later one, 40 ms, is the lead, and the bridge is the distance
    // between them, 40 - 20 = 20 ms.
    EXPECT_DOUBLE_EQ(score.leadMs(), 40);
    EXPECT_DOUBLE_EQ(score.bridgeMs(), 20);
    EXPECT_TRUE(score.loop);
    EXPECT_EQ(score.kind, SoundKind::Music) << "a loop is music";
    EXPECT_DOUBLE_EQ(score.loudness, -20);
    EXPECT_EQ(score.seed, 7u);
    ASSERT_EQ(score.instruments.size(), 2u);
    const Instrument& lead = score.instruments[0];
    EXPECT_EQ(lead.wave, Wave::Pulse);
    EXPECT_DOUBLE_EQ(lead.duty, 0.25);
    EXPECT_DOUBLE_EQ(lead.cutoff, 3000);  // from the continuation line
    EXPECT_EQ(lead.filter, FilterKind::Low);
    EXPECT_EQ(lead.unison, 3);
    // Both tracks come to 6 beats: three quarters and a dotted half (3 + 3) against two dotted
    // halves. Tracks of unequal length would be refused.
    EXPECT_DOUBLE_EQ(score.lengthBeats, 6);
    ASSERT_EQ(score.notes.size(), 6u);
    // The f, the first note after the switch: v50 is half volume, and @low moves the track to the
    // second instrument without starting a new track.
    const Note& switched = score.notes[3];
    EXPECT_EQ(switched.instrument, 1);
    EXPECT_DOUBLE_EQ(switched.velocity, 0.5);
    // Lines are counted through the whole text, comments and continuation lines included, and a
    // note keeps the line it stands on, not the line where its track began.
    EXPECT_EQ(switched.line, 12);
    EXPECT_EQ(score.notes[4].instrument, 1);  // the second track
    // A new track starts again at beat 0, alongside the first one.
    EXPECT_DOUBLE_EQ(score.notes[4].startBeat, 0);
}

using Timed = std::tuple<double, double, double, int>;  // start, pitch, volume, instrument

std::vector<Timed> notesOf(const Score& score) {
    std::vector<Timed> notes;
    for (const Note& n : score.notes)
        notes.emplace_back(n.startBeat, n.pitch, n.velocity, n.instrument);
    // Sorted by start, then pitch, volume and instrument, so two scores compare equal whatever
    // order their tracks put the notes in. The values are compared exactly.
    std::sort(notes.begin(), notes.end());
    return notes;
}

TEST(SynthScore, SectionsPlayInTheOrderOfTheFormWithTheirKeyAndVolume) {
    const std::string sections =
        "instrument a wave=sine\n"
        "instrument drum wave=noise pitched=0\n"
        "section A\n"
        "track a c4 d4\n"
        "track drum c4 c4\n"
        "section B\n"
        "track a e2\n"
        "track drum r2\n";
    using N = Timed;
    // Without a form the sections play once each as written: 2 beats of A, then 2 of B. The drum
    // only rests in B, which gives no note but fills the length.
    Score asWritten = parseScore(sections);
    EXPECT_DOUBLE_EQ(asWritten.lengthBeats, 4);
    EXPECT_EQ(notesOf(asWritten),
              (std::vector<N>{
                  {0, 60, 1, 0}, {0, 60, 1, 1}, {1, 60, 1, 1}, {1, 62, 1, 0}, {2, 64, 1, 0}}));
    // "A+2:50" plays A two semitones up at 50 percent volume. It adds 2 beats to the 4 of "A B",
    // and the indented line carries on the form.
    Score formed = parseScore(sections + "form A B\n  A+2:50\n");
    EXPECT_DOUBLE_EQ(formed.lengthBeats, 6);
    // "A B" is the written order, so those notes stay the same. The third section adds c and d at
    // beats 4 and 5, raised from 60 and 62 to 62 and 64, and the drum at 60. Put at the end in
    // this order they leave the list sorted, as the comparison needs.
    std::vector<N> expected = notesOf(asWritten);
    // The drum keeps its pitch through the key change.
    for (N n : {N{4, 60, 0.5, 1}, N{4, 62, 0.5, 0}, N{5, 60, 0.5, 1}, N{5, 64, 0.5, 0}})
        expected.push_back(n);
    EXPECT_EQ(notesOf(formed), expected);
}

TEST(SynthScore, SwingMovesTheOffBeatEighthsAndHumanizeStaysWithinItsBounds) {
    Score swung = parseScore(std::string(kHeader) + "swing 0.6\ntrack a l8 c d e f\n");
    ASSERT_EQ(swung.notes.size(), 4u);
    // Swing 0.6 puts the second eighth of each beat at 0.6 and not 0.5. The first is stretched to
    // 0.6 and the second shortened to 0.4, so each beat still adds up to 1.
    const double starts[] = {0, 0.6, 1, 1.6}, lengths[] = {0.6, 0.4, 0.6, 0.4};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(swung.notes[i].startBeat, starts[i], 1e-9);
        EXPECT_NEAR(swung.notes[i].lengthBeats, lengths[i], 1e-9);
    }
    // At tempo 60 a beat lasts one second, so the 10 ms allowed for timing are 0.010 beats; the 20
    // is percent of volume. Note i of the 32 quarters belongs on beat i.
    Score loose = parseScore(std::string(kHeader) + "tempo 60\nhumanize 10 20\ntrack a [c]32\n");
    bool moved = false;
    for (size_t i = 0; i < loose.notes.size(); ++i) {
        double off = loose.notes[i].startBeat - static_cast<double>(i);
        EXPECT_LE(std::abs(off), 0.010 + 1e-9);
        EXPECT_NEAR(loose.notes[i].velocity, 1, 0.2 + 1e-9);
        // One clear shift is enough. Without this check a reader that ignored humanize would pass
        // both bounds.
        moved = moved || std::abs(off) > 0.001;
    }
    EXPECT_TRUE(moved);
    // The shifts look random but must repeat: the same text read twice gives exactly the same
    // notes.
    EXPECT_EQ(notesOf(loose), notesOf(parseScore(std::string(kHeader) +
                                                 "tempo 60\nhumanize 10 20\ntrack a [c]32\n")));
}

TEST(SynthScore, MistakesNameTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    // The line is where the mistake is laid, which need not be where it shows. Two lead offsets
    // without a loop are reported at the lead line, and a section without a track at its heading,
    // though both depend on what comes later. Mistakes on a continuation line count for that line,
    // and tracks of unequal length for the later track. The bar check finds 3 beats because the
    // meter is 4/4 unless set.
    const Case cases[] = {
        {"tempo 100\ntemp 90\n", 2, "unknown directive \"temp\""},
        {"tempo fast\n", 1, "\"fast\" is not a number"},
        {"tempo 5\n", 1, "tempo: 5 is outside 10..2000"},
        {"meter 3\n", 1, "meter is written like 3/4"},
        {"loop 2\n", 1, "loop takes 0 values"},
        {"  c d e\n", 1, "an indented line continues only"},
        {"instrument a wave=sine\ninstrument b wave=sawtooth\n", 2, "unknown wave \"sawtooth\""},
        {"instrument a wave=sine\n  atack=0.1\n", 2, "unknown key \"atack\""},
        {"instrument a sine\n", 1, "expected key=value"},
        {"instrument a\ninstrument a\n", 2, "defined twice"},
        {"instrument a\ntrack z c\n", 2, "unknown instrument \"z\""},
        {"instrument a\ntrack a c\n  d @z e\n", 3, "unknown instrument \"z\""},
        {"instrument a\ntrack a c d\n  e x\n", 3, "unexpected 'x'"},
        {"instrument a\ntrack a c200\n", 2, "length 200 is outside 1..192"},
        {"instrument a\ntrack a o9 > c\n", 2, "octave is outside 0..9"},
        {"instrument a\ntrack a $nope\n", 2, "unknown phrase \"nope\""},
        {"instrument a\nphrase p c $p\ntrack a $p\n", 2, "nest too deep"},
        {"instrument a\ntrack a c d e\n  | f\n", 3, "bar check: 3 beats into a bar of 4"},
        {"instrument a\ntrack a [c d\n", 2, "'[' without ']'"},
        {"instrument a\ntrack a c ]\n", 2, "']' without '['"},
        {"instrument a\ntrack a {c e\n", 2, "'{' without '}'"},
        {"instrument a\ntrack a {c4 e}\n", 2, "a chord's length goes after"},
        {"instrument a\ntrack a l c\n", 2, "'l' needs a length"},
        {"instrument a\nloop\ntrack a c d\ntrack a c\n", 4, "tracks must be equally long"},
        {"peak 0.5\n", 1, "unknown directive \"peak\""},
        {"lead 10 20 30\n", 1, "one start offset, or two"},
        {"lead 40 20\nloop\n", 1, "from earlier to later"},
        {"lead 20 40\ninstrument a\ntrack a c\n", 1, "for a looping piece"},
        {"kind song\n", 1, "kind is music or effect"},
        {"instrument a pitched=2\n", 1, "pitched is 0 or 1"},
        {"instrument a\nsection A\ntrack a c\nsection B\ntrack a c d\ntrack a c\n", 6,
         "section B: tracks must be equally long"},
        {"instrument a\nsection A\ntrack a c\nsection A\n", 4, "section A defined twice"},
        {"instrument a\nsection A\nsection B\ntrack a c\n", 2, "section A has no track"},
        {"instrument a\nsection A\ntrack a c\nform A\n  B\n", 5, "unknown section \"B\""},
        {"instrument a\nsection A\ntrack a c\nform A+30\n", 4, "key change: +30 is outside"},
        {"instrument a\ntrack a r4\n", 2, "no notes"},
        {"instrument a\n", 1, "no track"},
    };
    for (const Case& c : cases) {
        try {
            parseScore(c.text);
            // Reached only if parseScore returned without throwing.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScoreError& e) {
            // Only ScoreError is caught here; an exception of another type goes on to gtest, which
            // fails the test.
            EXPECT_EQ(e.line(), c.line) << c.text << " -> " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.text << " -> " << e.what();
            // rfind from position 0 can match only at the very start, so the message has to begin
            // with its line number.
            EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(c.line) + ": ", 0), 0u)
                << e.what();
        }
    }
}

// Noise with reverb and a pitched tone with echo, so the byte comparison below runs through all of
// these. No seed is given, so the default applies.
const char* kNoisy =
    "tempo 120\n"
    "lead 50\n"
    "instrument hiss wave=noise filter=band cutoff=2000 decay=0.1 sustain=0 release=0.1 "
    "reverb=0.3\n"
    "instrument tone wave=square decay=0.1 sustain=0.5 release=0.2 echo=0.3\n"
    "track hiss c8 c8\n"
    "track tone o5 e8 g8\n";

TEST(SynthRender, TheSameScoreGivesTheSameBytesAndTheSeedChangesTheNoise) {
    Score score = parseScore(kNoisy);
    std::vector<unsigned char> first = encodeOggVorbis(render(score));
    // Parsed and rendered afresh, so nothing kept in the first score can be what makes the bytes
    // agree.
    EXPECT_EQ(first, encodeOggVorbis(render(parseScore(kNoisy))));
    // Render takes the seed from the score, so the same notes can be given other noise without
    // reading the text again.
    score.seed = 2;
    EXPECT_NE(first, encodeOggVorbis(render(score)));
}

TEST(SynthRender, APieceThatDoesNotLoopStartsWithItsLeadAndEndsAfterItsLastRelease) {
    Score score = parseScore(
        "tempo 120\nlead 100\n"
        "instrument tone wave=sine attack=0.01 decay=0.1 sustain=0.5 release=0.2 gate=1\n"
        "track tone c4\n");  // 0.1 s lead, 0.5 s note, 0.2 s release
    Audio audio = render(score);
    // At tempo 120 a quarter lasts 0.5 s, so lead, note and release come to 0.1 + 0.5 + 0.2 = 0.8
    // s.
    EXPECT_NEAR(audio.seconds(), 0.8, 0.002);
    // 0.1 s at 44,100 frames a second is 4,410 frames, each with two samples, left and right. The
    // lead has to be exact silence, not just quiet.
    for (size_t i = 0; i < 4410 * 2; ++i)
        ASSERT_EQ(audio.samples[i], 0.0f) << "sample " << i;
    // The release has to have reached zero by the last sample, or the piece would end with a
    // click.
    EXPECT_NEAR(audio.samples.back(), 0.0f, 1e-4);
}

TEST(SynthRender, ALoopIsExactlyItsLengthAndWhatRingsPastTheEndSoundsAtItsStart) {
    Score score = parseScore(
        "tempo 120\nlead 20\nloop\n"
        "instrument tone wave=sine attack=0.001 decay=0.1 sustain=1 release=0.4 gate=1\n"
        "track tone r4 r4 r4 c4\n");  // the only note ends exactly at the end of the loop
    Audio audio = render(score);
    // In frames: 20 ms of lead is 882, and four beats at tempo 120 are 2 s, or 88,200. The release
    // adds nothing to the length, unlike in the piece that does not loop.
    const size_t lead = 882, length = lead + 2 * 44100;
    ASSERT_EQ(audio.frames(), length);
    // The loudest left sample in the frames from "from" up to but not including "to". Samples
    // alternate left and right, hence the 2 * f.
    auto level = [&](size_t from, size_t to) {
        float most = 0;
        for (size_t f = from; f < to; ++f)
            most = std::max(most, std::abs(audio.samples[2 * f]));
        return most;
    };
    EXPECT_EQ(level(0, lead), 0.0f) << "the lead stays silent";
    // The note stops exactly at the loop's end, so its 0.4 s release has to sound in the first
    // frames after the lead, where playback jumps back to.
    EXPECT_GT(level(lead, lead + 4410), 0.1f) << "the release goes on after the loop point";
    // The stretch from 0.5 s to 1.5 s after the loop's start: the 0.4 s release is over by then,
    // and the note on the fourth beat begins at 1.5 s.
    EXPECT_EQ(level(lead + 22050, lead + 66150), 0.0f) << "and has died away before the note";
    // At the loop point the wave carries on: the jump is like any step between samples.
    float seam = std::abs(audio.samples[2 * (length - 1)] - audio.samples[2 * lead]);
    EXPECT_LT(seam, 0.05f);
}

TEST(SynthRender, ALoopWithTwoStartsRunsOnFromEitherWithoutDoublingItsFirstBeat) {
    Score score = parseScore(
        "tempo 120\nlead 20 40\nloop\n"
        "instrument pad wave=saw attack=0.001 decay=0.1 sustain=0.8 release=0.3 gate=1\n"
        "track pad o3 c2 g2\n");
    Audio audio = render(score);
    // Works on the rendered audio in place, so it comes after render and before the seams are
    // measured.
    addLoopBridge(score, audio);
    // The lead is the later of the two starts, 40 ms or 1,764 frames, and the bridge adds no
    // length of its own.
    ASSERT_EQ(audio.frames(), 1764u + 2 * 44100);
    for (double start : {20.0, 40.0}) {
        // Playback may jump back to either start. From both, the step across the jump must be no
        // larger than the largest step measured in the piece.
        soundcheck::SeamFigures seam = soundcheck::loopSeam(audio, start);
        EXPECT_LE(seam.seamStep, seam.largestStep) << "from " << start << " ms";
    }
    // The first beat comes a bridge's length after the later start, never inside the bridge.
    auto level = [&](size_t from, size_t to) {
        float most = 0;
        for (size_t f = from; f < to; ++f)
            most = std::max(most, std::abs(audio.samples[2 * f]));
        return most;
    };
    // Compares 20 to 60 ms with the 20 ms after it. The beat falls 20 ms, one bridge length,
    // behind the later start at 40 ms, so everything before 60 ms must stay well below it. A beat
    // that also sounded inside the bridge would bring the two levels close together.
    EXPECT_LT(level(882, 1764 + 882), 0.6f * level(1764 + 882, 1764 + 1764));
}

TEST(SynthOgg, AnEncodedPieceDecodesToItsLengthUnderTheCeiling) {
    Score score = parseScore(
        "tempo 120\n"
        "instrument harsh wave=square attack=0 decay=0.3 sustain=1 release=0.05 volume=2\n"
        "track harsh o3 c4 g4 c8\n");
    Audio audio = render(score);
    // Makes sure the test has something to show: with a quiet piece the ceiling below would hold
    // without any work by the encoder.
    ASSERT_GT(samplePeak(audio), 0.99f) << "loud enough to overshoot once encoded";
    Audio decoded = decodeOggVorbis(encodeUnderCeiling(audio, 0.3f, "", -1.0));
    EXPECT_EQ(decoded.sampleRate, 44100);
    // Exactly as many frames as went in; a loop would not meet its own start if encoding added or
    // lost some.
    EXPECT_EQ(decoded.frames(), audio.frames());
    EXPECT_LE(truePeakDb(decoded), -1.0);
    // The lower bound makes sure that the piece is turned down only as far as the ceiling needs.
    EXPECT_GT(truePeakDb(decoded), -1.5);
    // Bytes that are no Ogg stream raise an exception and do not come back as empty audio.
    EXPECT_THROW(decodeOggVorbis({'n', 'o', 't'}), std::runtime_error);
}

TEST(SynthLevel, AScoreLandsOnItsTargetWhateverItsInstrumentsVolume) {
    // The volumes differ by a factor of 40, about 32 dB, yet all must land on the same loudness.
    // An instrument's volume therefore sets only its balance against the others.
    for (const char* volume : {"0.05", "0.5", "2"}) {
        for (const char* kind : {"music", "effect"}) {
            SCOPED_TRACE(std::string(kind) + " at volume " + volume);
            Score score = parseScore(std::string("tempo 120\nkind ") + kind +
                                     "\ninstrument keys wave=fm ratio=2 index=3 indexdecay=0.2 "
                                     "decay=0.4 sustain=0.3 release=0.2 volume=" +
                                     volume + "\ntrack keys o4 l8 c e g > c < g e c4 {c e g}2\n");
            Audio audio = render(score);
            // The target is worked out from the score, and measure takes it again below so that
            // the decoded sound is judged in the same way.
            const LevelTarget target = levelTarget(score);
            // Changes the audio in place. Peaks are held half a decibel below the ceiling, which
            // leaves room for the overshoot that encoding brings.
            Levelled level = bringToLevel(audio, target, kTruePeakCeiling - 0.5, audio.frames());
            EXPECT_NEAR(level.lufs, target.lufs, 0.1);
            Audio decoded = decodeOggVorbis(encodeUnderCeiling(audio, 0.3f, "", kTruePeakCeiling));
            // Encoding and the ceiling may move the loudness a little, so the tolerance here is 1
            // and not the 0.1 asked of the audio before.
            EXPECT_NEAR(measure(decoded, target), target.lufs, 1.0);
            EXPECT_LE(truePeakDb(decoded), kTruePeakCeiling);
        }
    }
}

TEST(SynthLevel, TheLimiterHoldsPeaksUnderItsThresholdAndGoesRoundALoop) {
    // A quiet tone with one loud crack just before the loop's end: the gain must already be
    // down at the start, which comes next, and the crack must be held under the threshold.
    Audio audio{44100, {}};
    // One second of 220 Hz is a whole number of waves, so the tone itself joins up at the loop.
    // The crack lies on the last 19 frames and lifts them to about 0.9 and more, far over the
    // threshold.
    for (size_t n = 0; n < 44100; ++n) {
        float tone = 0.2f * static_cast<float>(std::sin(2 * std::numbers::pi * 220 * n / 44100.0));
        float crack = n > 44100 - 20 ? 0.9f : 0.0f;
        audio.samples.push_back(tone + crack);
        audio.samples.push_back(tone + crack);
    }
    // Kept from before the limiter, both to compare against and to be limited itself further down.
    Audio once = audio;
    // The last argument is the frame the loop goes back to: 0 loops the whole piece, while the
    // frame count, as used below, means no loop. The result is the deepest gain change in
    // decibels, so it is negative.
    double deepest = limit(audio, -6, -12, 0);
    EXPECT_LT(deepest, -3);
    // -6 dB is a factor of 10^(-6/20), about 0.501, and the small addition allows for float
    // rounding.
    EXPECT_LE(samplePeak(audio), std::pow(10.0f, -6 / 20.0f) + 1e-4f);
    EXPECT_LT(std::abs(audio.samples[0]), std::abs(once.samples[0]) + 1e-6f);
    // The left sample of frame 10, compared with what it was. The tiny addition keeps the division
    // from meeting a zero. A ratio below 0.95 shows that the gain has not yet recovered from the
    // crack.
    EXPECT_LT(audio.samples[2 * 10 + 0] / (once.samples[2 * 10 + 0] + 1e-9f), 0.95f)
        << "the start is still held down after the crack at the end";
    limit(once, -6, -12, once.frames());  // not a loop: the start is left alone
    // Index 20 is the left sample of frame 10, and 220 * 10 gives the 2200 in the formula. It has
    // to be the plain tone, untouched by a crack that is almost a second away.
    EXPECT_FLOAT_EQ(once.samples[20],
                    static_cast<float>(0.2 * std::sin(2 * std::numbers::pi * 2200 / 44100.0)));
}

}  // namespace
}  // namespace glintory::synth
