// Reading settings and the seen-lines store on their own: the typewriter's pace at each text
// speed, the auto-advance pause by line length, the settings file's values, the rows' encoding.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/common/reading_settings.h"
#include "game/common/seen_lines.h"
#include "game/common/text_write.h"
#include "platform/sim/memory_store.h"
#include "platform/sim/sim_speech.h"
#include "runtime/text_field.h"

namespace glintory::game {
namespace {

/// Ticks of the typewriter until each of the first characters shows, for a text speed.
std::vector<int> ticksPerCharacterShown(int speed, const std::string& text) {
    rt::TextField field;
    field.setWidth(600);
    field.setHeight(300);
    field.setMultiline(true);
    TextWrite writer(field);
    ReadingSettings s;
    s.textSpeed = speed;
    // The speed is applied before the text is added and the writing starts, so it counts from the
    // first character.
    s.applyTo(writer);
    writer.addText(text);
    writer.writeStart();
    std::vector<int> shownAt;
    // writeLoop gives 1 while there is more to do, and the limit of 40 ends the loop even if the
    // writer never finishes. After each tick the list is filled up to the number of characters
    // shown, so characters that appear together repeat the same tick.
    for (int tick = 1; tick <= 40 && writer.writeLoop() == 1; ++tick)
        while (shownAt.size() < writer.mojiCnt)
            shownAt.push_back(tick);
    return shownAt;
}

TEST(ReadingSettings, EachTextSpeedWritesAtItsPaceAndTheDefaultIsTheTypewritersOwn) {
    const std::string text = "一二三四五六";
    struct Case {
        int speed;
        std::vector<int> shownAt;
    };
    // Speeds 1 and 2 wait between characters, showing one every third and every second tick. Speed
    // 3 shows one a tick, and the faster ones show several: two at speed 4, four at speed 5, and
    // all six of this text in the first tick at speed 6.
    for (const Case& c :
         {Case{1, {1, 4, 7, 10, 13, 16}}, Case{2, {1, 3, 5, 7, 9, 11}}, Case{3, {1, 2, 3, 4, 5, 6}},
          Case{4, {1, 1, 2, 2, 3, 3}}, Case{5, {1, 1, 1, 1, 2, 2}}, Case{6, {1, 1, 1, 1, 1, 1}}})
        EXPECT_EQ(ticksPerCharacterShown(c.speed, text), c.shownAt) << "speed " << c.speed;
    EXPECT_EQ(ReadingSettings{}.textSpeed, ReadingSettings::kDefaultTextSpeed);
    rt::TextField field;
    TextWrite untouched(field);
    // Applying the defaults must leave the writer as it is without any settings: a wait of 1 and
    // one character a tick.
    ReadingSettings{}.applyTo(untouched);
    EXPECT_EQ(untouched.defMachi, 1);
    EXPECT_EQ(untouched.charsPerTick, 1);
}

TEST(ReadingSettings, TheAutoPauseGrowsWithTheLinesLength) {
    struct Case {
        int pause;
        int characters;
        int frames;
    };
    // Pause 3 lasts 24 frames plus 2 a character, so 12 characters give 48. The other settings
    // scale that sum: a half at 1 (24), three quarters at 2 (36), one and a half at 4 (72) and
    // double at 5, where 30 characters give 2 * 84 = 168.
    for (const Case& c : {Case{3, 0, 24}, Case{3, 1, 26}, Case{3, 12, 48}, Case{3, 30, 84},
                          Case{1, 12, 24}, Case{2, 12, 36}, Case{4, 12, 72}, Case{5, 30, 168}}) {
        ReadingSettings s;
        s.autoPause = c.pause;
        EXPECT_EQ(s.autoPauseFrames(c.characters), c.frames)
            << "pause " << c.pause << ", " << c.characters << " characters";
    }
}

TEST(ReadingSettings, AreKeptAndAnUnreadableValueIsItsDefault) {
    platform::MemorySettings file;
    EXPECT_EQ(ReadingSettings::load(&file).textSpeed, 3) << "an empty file";
    ReadingSettings chosen;
    chosen.textSpeed = 6, chosen.autoPause = 1, chosen.skipUnseen = true, chosen.readAloud = true;
    chosen.save(&file);
    ReadingSettings read = ReadingSettings::load(&file);
    EXPECT_EQ(read.textSpeed, 6);
    EXPECT_EQ(read.autoPause, 1);
    EXPECT_TRUE(read.skipUnseen);
    EXPECT_TRUE(read.readAloud);
    // 0 and 7 lie just outside the range, and "3x" shows that the whole value must be a number,
    // not only its beginning.
    for (const char* bad : {"0", "7", "fast", "3x", "", "-1"}) {
        file.values["text_speed"] = bad;
        EXPECT_EQ(ReadingSettings::load(&file).textSpeed, 3) << bad;
    }
    file.values["read_aloud"] = "yes";
    EXPECT_FALSE(ReadingSettings::load(&file).readAloud);
    // Without a settings backend the defaults are used.
    EXPECT_EQ(ReadingSettings::load(nullptr).autoPause, 3);
}

TEST(SeenLines, RowsAreKeptAsRangesAndADamagedPartLosesOnlyItself) {
    std::vector<bool> rows(12, false);
    for (int r : {1, 2, 3, 5, 9, 10})
        rows[r] = true;
    EXPECT_EQ(SeenLines::encodeRows(rows), "1-3,5,9-10");
    // Decoding cannot know how many rows there were: the list ends at the last seen row, so 10
    // gives 11 entries and the unseen row 11 is gone.
    EXPECT_EQ(SeenLines::decodeRows("1-3,5,9-10"),
              std::vector<bool>(rows.begin(), rows.begin() + 11));
    // Only 2 and 7 are usable. The rest is dropped part by part: no number, a range running
    // backwards, a range without an end, and a row number too large to be one.
    std::vector<bool> damaged = SeenLines::decodeRows("x,2,5-3,4-,7,99999999999");
    EXPECT_EQ(SeenLines::encodeRows(damaged), "2,7");

    auto store = std::make_shared<platform::MemoryStore>("seen");
    {
        SeenLines seen(store);
        seen.markSeen("a", 4);
        seen.markSeen("a", 5);
        seen.markSeen("b", 1);
        // Flushing writes the marks to the store, from which the second SeenLines below reads them
        // back.
        EXPECT_TRUE(seen.flush());
    }
    // A plain number where a text of ranges belongs.
    store->set("c", 12);
    SeenLines again(store);
    EXPECT_TRUE(again.isSeen("a", 5));
    EXPECT_FALSE(again.isSeen("a", 3));
    EXPECT_TRUE(again.isSeen("b", 1));
    EXPECT_FALSE(again.isSeen("c", 0)) << "a value that is not a list of rows starts again";
}

}  // namespace
}  // namespace glintory::game
