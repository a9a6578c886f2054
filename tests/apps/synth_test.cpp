// The sound synthesiser: score reading and its errors, rendering, Ogg output, and the game's
// sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "apps/tools/synth/ogg_vorbis.h"
#include "apps/tools/synth/render.h"
#include "apps/tools/synth/score.h"

namespace glintory::synth {
namespace {

const char* kHeader =
    "instrument a wave=sine\n"
    "instrument b wave=square\n";

Score scoreOf(const std::string& music) {
    return parseScore(std::string(kHeader) + "phrase p c d\ntrack a " + music + "\n");
}

struct Expected {
    double start, length, pitch;
};

TEST(SynthScore, MusicTextResolvesToTimedNotes) {
    struct Case {
        const char* music;
        std::vector<Expected> notes;
    };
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
        ASSERT_EQ(score.notes.size(), c.notes.size()) << c.music;
        for (size_t i = 0; i < c.notes.size(); ++i) {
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
        "lead 40\n"
        "loop\n"
        "peak 0.5\n"
        "seed 7\n"
        "instrument lead wave=pulse duty=0.25 attack=0.01\n"
        "  cutoff=3000 filter=low unison=3 detune=12\n"
        "instrument low wave=triangle volume=0.6\n"
        "track lead c4 d e |\n"
        "  v50 @low f2.\n"
        "track low c2. c2.\n");
    EXPECT_DOUBLE_EQ(score.tempo, 90);
    EXPECT_DOUBLE_EQ(score.barBeats, 3);
    EXPECT_DOUBLE_EQ(score.leadMs, 40);
    EXPECT_TRUE(score.loop);
    EXPECT_DOUBLE_EQ(score.peak, 0.5);
    EXPECT_EQ(score.seed, 7u);
    ASSERT_EQ(score.instruments.size(), 2u);
    const Instrument& lead = score.instruments[0];
    EXPECT_EQ(lead.wave, Wave::Pulse);
    EXPECT_DOUBLE_EQ(lead.duty, 0.25);
    EXPECT_DOUBLE_EQ(lead.cutoff, 3000);  // from the continuation line
    EXPECT_EQ(lead.filter, FilterKind::Low);
    EXPECT_EQ(lead.unison, 3);
    EXPECT_DOUBLE_EQ(score.lengthBeats, 6);
    ASSERT_EQ(score.notes.size(), 6u);
    const Note& switched = score.notes[3];
    EXPECT_EQ(switched.instrument, 1);
    EXPECT_DOUBLE_EQ(switched.velocity, 0.5);
    EXPECT_EQ(switched.line, 12);
    EXPECT_EQ(score.notes[4].instrument, 1);  // the second track
    EXPECT_DOUBLE_EQ(score.notes[4].startBeat, 0);
}

TEST(SynthScore, MistakesNameTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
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
        {"instrument a\nloop\ntrack a c d\ntrack a c\n", 4, "tracks of one length"},
        {"instrument a\ntrack a r4\n", 2, "no notes"},
        {"instrument a\n", 1, "no track"},
    };
    for (const Case& c : cases) {
        try {
            parseScore(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScoreError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text << " -> " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.text << " -> " << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(c.line) + ": ", 0), 0u)
                << e.what();
        }
    }
}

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
    EXPECT_EQ(first, encodeOggVorbis(render(parseScore(kNoisy))));
    score.seed = 2;
    EXPECT_NE(first, encodeOggVorbis(render(score)));
}

TEST(SynthRender, APieceThatDoesNotLoopStartsWithItsLeadAndEndsAfterItsLastRelease) {
    Score score = parseScore(
        "tempo 120\nlead 100\n"
        "instrument tone wave=sine attack=0.01 decay=0.1 sustain=0.5 release=0.2 gate=1\n"
        "track tone c4\n");  // 0.1 s lead, 0.5 s note, 0.2 s release
    Audio audio = render(score);
    EXPECT_NEAR(audio.seconds(), 0.8, 0.002);
    for (size_t i = 0; i < 4410 * 2; ++i)
        ASSERT_EQ(audio.samples[i], 0.0f) << "sample " << i;
    float peak = 0;
    for (float s : audio.samples)
        peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.85f, 1e-5);
    EXPECT_NEAR(audio.samples.back(), 0.0f, 1e-4);
}

TEST(SynthRender, ALoopIsExactlyItsLengthAndWhatRingsPastTheEndSoundsAtItsStart) {
    Score score = parseScore(
        "tempo 120\nlead 20\nloop\n"
        "instrument tone wave=sine attack=0.001 decay=0.1 sustain=1 release=0.4 gate=1\n"
        "track tone r4 r4 r4 c4\n");  // the only note ends exactly at the end of the loop
    Audio audio = render(score);
    const size_t lead = 882, length = lead + 2 * 44100;
    ASSERT_EQ(audio.frames(), length);
    auto level = [&](size_t from, size_t to) {
        float most = 0;
        for (size_t f = from; f < to; ++f)
            most = std::max(most, std::abs(audio.samples[2 * f]));
        return most;
    };
    EXPECT_EQ(level(0, lead), 0.0f) << "the lead stays silent";
    EXPECT_GT(level(lead, lead + 4410), 0.1f) << "the release goes on after the loop point";
    EXPECT_EQ(level(lead + 22050, lead + 66150), 0.0f) << "and has died away before the note";
    // At the loop point the wave carries on: the jump is like any step between samples.
    float seam = std::abs(audio.samples[2 * (length - 1)] - audio.samples[2 * lead]);
    EXPECT_LT(seam, 0.05f);
}

TEST(SynthOgg, AnEncodedPieceDecodesToItsLengthWithoutClipping) {
    Score score = parseScore(
        "tempo 120\npeak 1\n"
        "instrument harsh wave=square attack=0 decay=0.3 sustain=1 release=0.05\n"
        "track harsh o3 c4 g4 c8\n");
    Audio audio = render(score);
    std::vector<unsigned char> ogg = encodeWithoutClipping(audio);
    Audio decoded = decodeOggVorbis(ogg);
    EXPECT_EQ(decoded.sampleRate, 44100);
    EXPECT_EQ(decoded.frames(), audio.frames());
    float peak = 0;
    for (float s : decoded.samples)
        peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, 0.98f);
    EXPECT_GT(peak, 0.9f);
    EXPECT_THROW(decodeOggVorbis({'n', 'o', 't'}), std::runtime_error);
}

// The sound table of the registry: every asset class, its kind and (music) the smallest start
// offset of the names that play it, which is the silence its score begins with.
enum class Kind { Effect, LongEffect, Music, Once };
struct Asset {
    const char* assetClass;
    Kind kind;
    double leadMs;
};
const Asset kSoundTable[] = {
    {"WipeSound", Kind::Effect, 0},      {"ClickSound", Kind::Effect, 100},
    {"RegisterSound", Kind::Effect, 0},  {"CleanSound", Kind::Effect, 0},
    {"EmoUpSound", Kind::Effect, 0},     {"BackRoomSound", Kind::Effect, 0},
    {"ExUpSound", Kind::Effect, 0},      {"CancelSound", Kind::Effect, 0},
    {"MaxExSound", Kind::Effect, 0},     {"EndingDaySound", Kind::Effect, 0},
    {"EmoStepSound", Kind::Effect, 0},   {"NGSound", Kind::Effect, 0},
    {"Select1Sound", Kind::Effect, 0},   {"Select2Sound", Kind::Effect, 0},
    {"Select3Sound", Kind::Effect, 0},   {"HeartSE", Kind::Effect, 0},
    {"RobSE", Kind::Effect, 0},          {"PageSE", Kind::Effect, 0},
    {"TeaSound", Kind::Effect, 0},       {"TeaSetSound", Kind::Effect, 0},
    {"TVSwitchSound", Kind::Effect, 0},  {"ChangeMeganeSound", Kind::LongEffect, 0},
    {"GoodIdeaSound", Kind::Effect, 0},  {"HorrorSound", Kind::Effect, 0},
    {"ThunderSound", Kind::Effect, 0},   {"HugSound", Kind::Effect, 0},
    {"BurnerSound", Kind::Effect, 0},    {"PashiSound", Kind::Effect, 0},
    {"CellPhoneSound", Kind::Effect, 0}, {"KatiSound", Kind::Effect, 0},
    {"ChimeSound", Kind::Effect, 0},     {"FinishLoadSound", Kind::Effect, 0},
    {"JailCloseSound", Kind::Effect, 0}, {"KeysSound", Kind::Effect, 0},
    {"TitleSound", Kind::Effect, 0},     {"RankUpSound", Kind::Effect, 0},
    {"GetBonusSound", Kind::Effect, 0},  {"Wipe1Sound", Kind::Effect, 0},
    {"Wipe2Sound", Kind::Effect, 0},     {"SmokeSound", Kind::Effect, 0},
    {"CloseSound", Kind::Effect, 0},     {"OnPresentSound", Kind::Effect, 0},
    {"JobFinishSound", Kind::Effect, 0}, {"E4Sound", Kind::Effect, 0},
    {"E5Sound", Kind::Effect, 0},        {"E6Sound", Kind::Effect, 0},
    {"E7Sound", Kind::Effect, 0},        {"E8Sound", Kind::Effect, 0},
    {"E9Sound", Kind::Effect, 0},        {"E11Sound", Kind::Effect, 0},
    {"E12Sound", Kind::Effect, 0},       {"E13Sound", Kind::Effect, 0},
    {"ShopBGM", Kind::Music, 20},        {"JobBGM", Kind::Music, 40},
    {"RoomBGM", Kind::Music, 80},        {"ParkBGM", Kind::Music, 20},
    {"KohalMainBGM", Kind::Music, 40},   {"KohalEndBGM", Kind::Music, 125},
    {"SeriousBGM", Kind::Music, 40},     {"HitenBGM", Kind::Music, 45},
    {"Hiten2BGM", Kind::Music, 40},      {"AngerBGM", Kind::Music, 80},
    {"PeaseBGM", Kind::Music, 60},       {"NanakoMainBGM", Kind::Music, 40},
    {"NanakoEDBGM", Kind::Music, 50},    {"ReikaMainBGM", Kind::Music, 40},
    {"FuanBGM", Kind::Music, 20},        {"ReikaEDSound", Kind::Music, 60},
    {"MoyaBGM", Kind::Music, 40},        {"HanseiBGM", Kind::Music, 45},
    {"HeraMayuBGM", Kind::Music, 30},    {"MayuMainBGM", Kind::Music, 40},
    {"E1Sound", Kind::Music, 40},        {"E2Sound", Kind::Music, 15},
    {"E3Sound", Kind::Once, 30},
};

std::vector<unsigned char> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SynthGameSounds, EveryAssetOfTheSoundTableHasAScoreAndAGeneratedFileThatFitsItsKind) {
    const std::filesystem::path scores = std::filesystem::path(GLINTORY_ASSET_DIR) / "sound";
    const std::filesystem::path generated =
        std::filesystem::path(GLINTORY_BINARY_DIR) / "generated/sound";
    std::set<std::string> known;
    for (const Asset& asset : kSoundTable) {
        known.insert(asset.assetClass);
        SCOPED_TRACE(asset.assetClass);
        std::ifstream in(scores / (std::string(asset.assetClass) + ".score"));
        ASSERT_TRUE(in) << "no score";
        std::stringstream text;
        text << in.rdbuf();
        Score score = parseScore(text.str());
        EXPECT_EQ(score.leadMs, asset.leadMs) << "the silence before the first beat";
        EXPECT_EQ(score.loop, asset.kind == Kind::Music);

        std::vector<unsigned char> ogg =
            readBytes(generated / (std::string(asset.assetClass) + ".ogg"));
        ASSERT_FALSE(ogg.empty()) << "not generated (target glintory_sounds)";
        Audio audio = decodeOggVorbis(ogg);
        double seconds = audio.seconds();
        switch (asset.kind) {
            case Kind::Effect:
                EXPECT_GE(seconds, 0.05);
                EXPECT_LE(seconds, 2.0);
                break;
            case Kind::LongEffect:  // its volume envelope runs to 3.1 s
                EXPECT_GE(seconds, 3.2);
                EXPECT_LE(seconds, 4.0);
                break;
            case Kind::Music: {
                EXPECT_GE(seconds, 20.0);
                EXPECT_LE(seconds, 60.0);
                long frames = std::lround(score.leadMs / 1000 * 44100) +
                              std::lround(score.lengthBeats * score.secondsPerBeat() * 44100);
                EXPECT_EQ(static_cast<long>(audio.frames()), frames)
                    << "the loop is its tracks' length";
                break;
            }
            case Kind::Once:  // silent 4.5 s in through its volume envelope
                EXPECT_GE(seconds, 4.5);
                EXPECT_LE(seconds, 10.0);
                break;
        }
        float peak = 0;
        for (float s : audio.samples)
            peak = std::max(peak, std::abs(s));
        EXPECT_LE(peak, 0.98f) << "clips";
        EXPECT_GT(peak, 0.2f) << "nearly silent";
    }
    for (const auto& entry : std::filesystem::directory_iterator(scores)) {
        if (entry.path().extension() == ".score") {
            EXPECT_TRUE(known.count(entry.path().stem().string()))
                << entry.path().filename() << " is in no table";
        }
    }
}

}  // namespace
}  // namespace glintory::synth
