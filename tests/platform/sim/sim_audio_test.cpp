// The sim audio device: positions on the sim clock, ends through the timer queue, stops that
// freeze and silence, lengths from a table or from Ogg headers.
#include "platform/sim/sim_audio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sim/sim_clock.h"

namespace glintory::platform {
namespace {

using ::testing::ElementsAre;

class SimAudioTest : public ::testing::Test {
protected:
    // Gives "Tone" a length of 1000 ms up front, because a sound without a known or default length
    // does not load.
    SimAudioTest() { audio.setLength("Tone", 1000); }
    // The clock moves first, so that fireDue() sees the new time. End handlers run from here,
    // after the whole jump, not at the moments in between.
    void advance(std::int64_t ms) {
        clock.advance(ms);
        timers.fireDue();
    }
    // The order of these members matters: the queue is built on the clock and the device on both,
    // and they are destroyed in reverse.
    SimClock clock;
    TimerQueue timers{clock};
    SimAudio audio{clock, timers};
};

TEST_F(SimAudioTest, APositionFollowsTheClockFromItsStartAndTheEndComesAtTheLength) {
    // Starting at 250 of 1000 ms leaves 750 ms to run. The steps below add up to 500, 749 and then
    // 750 ms, so the end falls exactly on the last one.
    auto channel = audio.play(audio.load("Tone"), 250, 0.5);
    int ends = 0;
    channel->onEnd([&] { ++ends; });
    advance(500);
    EXPECT_EQ(channel->position(), 750);
    EXPECT_TRUE(channel->playing());
    advance(249);
    EXPECT_EQ(ends, 0);
    advance(1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(channel->playing());
    advance(5000);
    // The position stops at the length, however far the clock runs on.
    EXPECT_EQ(channel->position(), 1000);
    EXPECT_EQ(ends, 1);
}

TEST_F(SimAudioTest, AStopFreezesThePositionAndNoEndFollows) {
    auto channel = audio.play(audio.load("Tone"), 0, 1);
    bool ended = false;
    channel->onEnd([&] { ended = true; });
    advance(300);
    // A volume below zero is clamped to 0, and the change is still recorded between the play and
    // the stop.
    channel->setVolume(-1);
    channel->stop();
    // Well past the 700 ms that were left, so an end timer that survived the stop would fire here.
    advance(2000);
    EXPECT_EQ(channel->position(), 300);
    EXPECT_EQ(channel->volume(), 0);
    EXPECT_FALSE(ended);
    std::vector<SimAudio::Kind> kinds;
    for (const auto& r : audio.records())
        kinds.push_back(r.kind);
    EXPECT_THAT(kinds,
                ElementsAre(SimAudio::Kind::Play, SimAudio::Kind::Volume, SimAudio::Kind::Stop));
}

TEST_F(SimAudioTest, AnEndHandlerMayStartTheNextPlay) {
    auto sound = audio.load("Tone");
    std::vector<std::shared_ptr<AudioChannel>> plays;
    // A named std::function lets the handler pass itself to onEnd(). The size check ends the
    // chain: the third end calls it once more and starts nothing.
    std::function<void()> again = [&] {
        if (plays.size() == 3) return;
        plays.push_back(audio.play(sound, 100, 1));
        plays.back()->onEnd(again);
    };
    again();
    // Plays start at 100 of 1000 ms, so 900 ms finishes one, and its handler starts the next while
    // the timer queue is still firing.
    advance(900);
    advance(900);
    advance(900);
    EXPECT_EQ(plays.size(), 3u);
    EXPECT_EQ(audio.playingCount(), 0);
}

TEST_F(SimAudioTest, UnknownClassesLoadOnlyWithADefaultLength) {
    EXPECT_EQ(audio.load("Missing"), nullptr);
    audio.setDefaultLength(2500);
    // The earlier failed load is not remembered: the same name now loads with the default length.
    // A repeated load returns the same object and is listed once.
    auto sound = audio.load("Missing");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->lengthMs(), 2500);
    EXPECT_EQ(audio.load("Missing"), sound);
    EXPECT_THAT(audio.loaded(), ElementsAre("Missing"));
}

/// An Ogg page: header, one-segment table, body. The checksum is not checked by the reader.
std::string oggPage(std::uint8_t type, std::uint64_t granule, const std::string& body) {
    std::string page = "OggS";
    page += '\0';
    page += static_cast<char>(type);
    // The granule position is stored low byte first in eight bytes.
    for (int i = 0; i < 8; ++i)
        page += static_cast<char>((granule >> (8 * i)) & 0xff);
    page += std::string(12, '\0');  // serial, sequence, checksum
    page += '\1';
    // The single segment entry is one byte, so the body must stay under 255 bytes; in Ogg, 255
    // would mean that the packet goes on in another segment.
    page += static_cast<char>(body.size());
    return page + body;
}

std::string vorbisIdentification(std::uint32_t rate) {
    std::string id = "\1vorbis";
    id += std::string(4, '\0');  // version
    id += '\2';                  // channels
    for (int i = 0; i < 4; ++i)
        id += static_cast<char>((rate >> (8 * i)) & 0xff);
    return id + std::string(13, '\0');
}

TEST(SimAudioOggTest, TheLengthIsTheLastGranuleOverTheSampleRate) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    auto dir = std::filesystem::temp_directory_path() /
               ("glintory_sim_audio_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // The enclosing block closes the stream, so the whole file is on disk before oggLengthMs()
        // reads it.
        std::ofstream out(dir / "Chime.ogg", std::ios::binary);
        out << oggPage(2, 0, vorbisIdentification(22050)) << oggPage(0, 11025, "audio")
            << oggPage(4, 33075, "audio");
        std::ofstream(dir / "Broken.ogg", std::ios::binary) << "not an ogg file at all, really";
    }
    // The last page ends at sample 33075, and 33075 / 22050 is 1.5 s. Using the middle page
    // instead would give 11025 / 22050, or 500 ms.
    EXPECT_EQ(SimAudio::oggLengthMs(dir / "Chime.ogg"), 1500);
    EXPECT_EQ(SimAudio::oggLengthMs(dir / "Broken.ogg"), std::nullopt);
    EXPECT_EQ(SimAudio::oggLengthMs(dir / "Absent.ogg"), std::nullopt);

    SimClock clock;
    TimerQueue timers{clock};
    SimAudio audio(clock, timers);
    audio.setSoundDirectory(dir);
    auto sound = audio.load("Chime");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->lengthMs(), 1500);
    // The file exists but yields no length, and neither the table nor a default supplies one, so
    // the load fails.
    EXPECT_EQ(audio.load("Broken"), nullptr);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace glintory::platform
