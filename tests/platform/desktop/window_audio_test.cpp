// The SDL audio device on the dummy driver: Ogg Vorbis sounds encoded here are decoded, played,
// stopped, and their end notices reach the GLib main loop on the application thread.
#include "platform/desktop/sdl_audio.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "ogg_tone.h"
#include "platform/desktop/vorbis_decoder.h"
#include "tick_host.h"

namespace glintory::platform {
namespace {

using test::writeTone;

class SdlAudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::filesystem::temp_directory_path() /
               ("glintory_audio_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        writeTone(dir_ / "Beep.ogg", 22050, 1, 22050 * 3 / 10);  // 300 ms, mono
        writeTone(dir_ / "Hum.ogg", 44100, 2, 44100 * 2);        // 2 s, stereo
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }
    void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

    /// Runs the GLib main loop until `done` holds or `limit` has passed; true when it held.
    static bool runMainLoopUntil(const std::function<bool()>& done,
                                 std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        auto until = std::chrono::steady_clock::now() + limit;
        guint wake = g_timeout_add(
            5, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
        while (!done() && std::chrono::steady_clock::now() < until)
            g_main_context_iteration(nullptr, TRUE);
        g_source_remove(wake);
        return done();
    }

    static inline std::filesystem::path dir_;
};

/// The device's plays, with the sounds decoded whole (false) or streamed as they play (true).
class SdlAudioPlayTest : public SdlAudioTest, public ::testing::WithParamInterface<bool> {
protected:
    static SdlAudioOptions options(bool wakeMainLoop = true) {
        return {.soundDirectory = dir_,
                .streamFromMs = GetParam() ? 0.0 : 1e9,
                .wakeMainLoop = wakeMainLoop};
    }
};

INSTANTIATE_TEST_SUITE_P(DecodedAndStreamed, SdlAudioPlayTest, ::testing::Bool());

TEST_F(SdlAudioTest, DecodingGivesEveryEncodedFrameAtTheFilesRateAndLayout) {
    auto beep = decodeVorbisFile(dir_ / "Beep.ogg");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->rate, 22050);
    EXPECT_EQ(beep->channels, 1);
    EXPECT_EQ(beep->frames(), 22050u * 3 / 10);
    EXPECT_DOUBLE_EQ(beep->lengthMs(), 300);
    auto hum = decodeVorbisFile(dir_ / "Hum.ogg");
    ASSERT_TRUE(hum);
    EXPECT_EQ(hum->channels, 2);
    EXPECT_EQ(hum->frames(), 44100u * 2);

    std::string error;
    EXPECT_FALSE(decodeVorbisFile(dir_ / "Absent.ogg", &error));
    EXPECT_FALSE(error.empty());
}

TEST_P(SdlAudioPlayTest, APlayedEffectReachesItsEndNoticeOnTheApplicationThread) {
    SdlAudio audio(options());
    ASSERT_TRUE(audio.isOpen());
    EXPECT_TRUE(audio.silent());
    auto sound = audio.load("Beep");
    ASSERT_TRUE(sound);
    EXPECT_DOUBLE_EQ(sound->lengthMs(), 300);

    auto channel = audio.play(sound, 100, 0.8);
    ASSERT_TRUE(channel);
    int ends = 0;
    std::thread::id endThread;
    channel->onEnd([&] {
        ++ends;
        endThread = std::this_thread::get_id();
    });
    EXPECT_LT(channel->position(), 300);
    EXPECT_TRUE(runMainLoopUntil([&] { return ends > 0; }));

    EXPECT_EQ(ends, 1);
    EXPECT_EQ(endThread, std::this_thread::get_id());
    EXPECT_FALSE(channel->playing());
    EXPECT_DOUBLE_EQ(channel->position(), 300);
    EXPECT_EQ(channel->volume(), 0.8);
}

TEST_P(SdlAudioPlayTest, AStoppedChannelKeepsItsPositionAndNeverEnds) {
    SdlAudio audio(options());
    auto sound = audio.load("Hum");
    ASSERT_TRUE(sound);
    auto channel = audio.play(sound, 1500, 1.0);
    bool ended = false;
    channel->onEnd([&] { ended = true; });
    ASSERT_TRUE(runMainLoopUntil([&] { return channel->position() > 1500; }));
    channel->setVolume(0.25);
    EXPECT_EQ(channel->volume(), 0.25);
    channel->stop();
    double kept = channel->position();
    EXPECT_GE(kept, 1500);
    EXPECT_LT(kept, 2000);

    // Well past the sound's end: nothing arrives.
    EXPECT_FALSE(runMainLoopUntil([&] { return ended; }, std::chrono::milliseconds(800)));
    EXPECT_EQ(channel->position(), kept);
    EXPECT_EQ(audio.mixer().activeCount(), 0);
}

TEST_P(SdlAudioPlayTest, AnEndHandlerMayPlayAgainAndHostsWithoutAMainLoopDeliverEndsThemselves) {
    SdlAudio audio(options(false));
    auto sound = audio.load("Beep");
    int plays = 0;
    std::function<void()> again = [&] {
        if (++plays == 3) return;
        audio.play(sound, 200, 1.0)->onEnd(again);
    };
    audio.play(sound, 200, 1.0)->onEnd(again);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (plays < 3 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        audio.deliverEnds();
    }
    EXPECT_EQ(plays, 3);
}

TEST_P(SdlAudioPlayTest, TheDeviceRestsWhileNothingPlaysAndAPlayResumesItFromItsFirstFrame) {
    SdlAudio audio(options());
    auto sound = audio.load("Beep");
    ASSERT_TRUE(sound);
    EXPECT_TRUE(audio.paused());
    auto played = std::chrono::steady_clock::now();
    auto channel = std::dynamic_pointer_cast<SdlChannel>(audio.play(sound, 0, 1.0));
    ASSERT_TRUE(channel);
    EXPECT_FALSE(audio.paused());
    // The parked audio thread wakes at once and may have mixed a block or two already, from
    // the sound's first frame on.
    EXPECT_LT(channel->position(), 50);
    std::chrono::steady_clock::time_point ended;
    channel->onEnd([&] { ended = std::chrono::steady_clock::now(); });
    std::optional<AudioMixer::TimePoint> firstMixed;
    ASSERT_TRUE(runMainLoopUntil([&] {
        if (!firstMixed) firstMixed = channel->firstMixedAt();
        return !channel->playing();
    }));
    EXPECT_TRUE(audio.paused());
    // The whole sound went out after the device resumed: its first block came at once, and from
    // there to its end notice took its length (less the blocks the dummy driver runs ahead).
    ASSERT_TRUE(firstMixed);
    EXPECT_LT(*firstMixed - played, std::chrono::milliseconds(150));
    EXPECT_GE(ended - *firstMixed, std::chrono::milliseconds(250));

    // A stop that leaves nothing playing rests the device too.
    auto hum = audio.play(audio.load("Hum"), 0, 1.0);
    EXPECT_FALSE(audio.paused());
    hum->stop();
    EXPECT_TRUE(audio.paused());
}

TEST_P(SdlAudioPlayTest, ALoopPlayedAgainFromItsEndNoticeGoesOnInTheSameVoice) {
    SdlAudio audio(options());
    auto sound = audio.load("Beep");
    std::vector<std::shared_ptr<SdlChannel>> plays;
    std::vector<std::string> seen;
    std::function<void()> again = [&] {
        if (plays.size() == 3) return;  // the last loop: the sound goes on no further
        plays.push_back(std::dynamic_pointer_cast<SdlChannel>(audio.play(sound, 100, 0.5)));
        plays.back()->onEnd(again);
        if (plays.size() < 3) plays.back()->continueInto(100);
        // Already mixed from the block where the last play ended, before this notice came.
        seen.push_back(plays.back()->firstMixedAt() ? "sounding" : "not started");
        EXPECT_EQ(audio.mixer().activeCount(), 1);
    };
    plays.push_back(std::dynamic_pointer_cast<SdlChannel>(audio.play(sound, 200, 0.5)));
    plays.back()->onEnd(again);
    plays.back()->continueInto(100);
    ASSERT_TRUE(runMainLoopUntil([&] { return plays.size() == 3 && !plays.back()->playing(); }));
    EXPECT_EQ(seen, (std::vector<std::string>{"sounding", "sounding"}));
    EXPECT_DOUBLE_EQ(plays.back()->position(), 300);
    EXPECT_EQ(audio.mixer().activeCount(), 0);
    EXPECT_TRUE(audio.paused());

    // A play asked to go on whose end handler plays something else: the loop stops there.
    auto channel = audio.play(sound, 250, 1.0);
    channel->continueInto(0);
    std::shared_ptr<AudioChannel> other;
    channel->onEnd([&] { other = audio.play(audio.load("Hum"), 1900, 1.0); });
    ASSERT_TRUE(runMainLoopUntil([&] { return other && !other->playing(); }));
    EXPECT_EQ(audio.mixer().activeCount(), 0);
}

TEST_F(SdlAudioTest, AStreamWhoseFileIsCutOrSpoiltWhilePlayingIsLoggedAndEndsAsTheSoundWould) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> spoil;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"Cut",
         [](const std::filesystem::path& f) {
             std::filesystem::resize_file(f, std::filesystem::file_size(f) / 4);
         },
         "the data ends before the sound's length"},
        {"Spoilt",
         [](const std::filesystem::path& f) {
             FILE* out = std::fopen(f.c_str(), "wb");
             std::fputs("not a sound at all", out);
             std::fclose(out);
         },
         "not a readable Ogg Vorbis file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir_ / (std::string(c.name) + ".ogg");
        // Noise, so that the file is far longer than what the decoder reads ahead.
        std::uint32_t seed = 7;
        test::writeOgg(file, 44100, 2, 44100 * 3, [&](long, int) {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / (1u << 24) - 0.5f;
        });
        test::LogCapture log;
        SdlAudio audio({.soundDirectory = dir_, .streamFromMs = 0});
        auto sound = audio.load(c.name);
        ASSERT_TRUE(sound);
        // A cut file is found out once the frames decoded ahead are used up; a spoilt one when
        // the play opens it.
        if (std::string(c.name) == "Spoilt") c.spoil(file);
        auto channel = audio.play(sound, 0, 1.0);
        ASSERT_TRUE(channel);
        if (std::string(c.name) == "Cut") c.spoil(file);
        bool ended = false;
        channel->onEnd([&] { ended = true; });
        ASSERT_TRUE(runMainLoopUntil([&] { return ended; }));
        EXPECT_DOUBLE_EQ(channel->position(), 3000);
        EXPECT_TRUE(log.contains(std::string(c.name) + " stops early (" + c.why + ")"));
        EXPECT_TRUE(audio.paused());
        EXPECT_EQ(audio.play(sound, 0, 1.0), nullptr);
        EXPECT_TRUE(log.contains("cannot decode " + std::string(c.name)));
    }
}

TEST_F(SdlAudioTest, WithoutAUsableDriverItFallsBackToTheSilentDummyDriver) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    test::LogCapture log;
    SdlAudio audio({dir_});
    EXPECT_TRUE(audio.isOpen());
    EXPECT_EQ(audio.driverName(), "dummy");
    EXPECT_TRUE(log.contains("runs silent"));
    EXPECT_EQ(audio.load("Absent"), nullptr);
    EXPECT_TRUE(log.contains("no sound asset Absent"));
}

}  // namespace
}  // namespace glintory::platform
