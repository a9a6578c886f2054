// The reading settings from the room's settings popup: each row takes, keeps and shows its value
// (through the player's settings), the speed reaches the typewriter, and read aloud says it is
// unavailable without a speech service.
#include <gtest/gtest.h>

#include "game/common/reading_comforts.h"
#include "game/common/reading_settings_panel.h"
#include "game/common/text_write.h"
#include "game/room/setting_view.h"
#include "room/room_harness.h"
#include "runtime/text_field.h"

namespace glintory::game {
namespace {

using test::RoomHarness;

// Follows one reading panel through its whole use: opened from the settings popup, read at its
// defaults, tapped row by row, then checked three ways (the labels and frames on screen, the
// stored settings, the room's typewriter) before it is closed.
TEST(ReadingSettingsPanel, EachRowTakesAndKeepsItsValueAndShowsIt) {
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(1, 3, 0));
    room.onSettingButton();
    // These 20 frames let the settings popup play its opening before its reading entry is looked
    // at and tapped.
    r.h.step(20);
    ReadingSettingsPanel& reading = *room.settingView->reading;
    ASSERT_TRUE(reading.entryButton()->visible());
    EXPECT_FALSE(reading.isOpen());
    r.h.tap(reading.entryButton());
    r.h.step();
    ASSERT_TRUE(reading.isOpen());
    rt::MovieClip& panel = *reading.panel();
    // Both helpers look the child up afresh on each call, so they serve before and after the taps.
    // They dereference the result unchecked, so a renamed child ends the test in a crash and not
    // in a failed expectation.
    auto label = [&](const char* path) { return panel.childAs<rt::TextField>(path)->text(); };
    auto frame = [&](const char* name) {
        return dynamic_cast<rt::MovieClip*>(panel.getChildByName(name))->currentFrame();
    };
    EXPECT_EQ(label("speedButton.label"), "标准");
    // Frame 2 is the off state of a switch and frame 1 the on state: one tap below takes this
    // button from 2 to 1 and stores "true".
    EXPECT_EQ(frame("skipUnseenButton"), 2);
    EXPECT_FALSE(panel.getChildByName("readAloudNote")->visible());
    // Five taps take the speed from its default round past the end of its list; the other three
    // rows get one tap each. The step after each tap gives it a frame of its own, so repeated taps
    // on one button count separately.
    for (const char* name : {"speedButton", "speedButton", "speedButton", "speedButton",
                             "speedButton", "pauseButton", "skipUnseenButton", "readAloudButton"}) {
        r.h.tap(panel.getChildByName(name));
        r.h.step();
    }
    EXPECT_EQ(label("speedButton.label"), "慢") << "past instant it comes round to the slowest";
    EXPECT_EQ(label("pauseButton.label"), "长");
    EXPECT_EQ(frame("skipUnseenButton"), 1);
    EXPECT_EQ(frame("readAloudButton"), 1);
    // The store holds text, so numbers and switches alike are compared as strings.
    auto& file = r.h.sim.settings.values;
    EXPECT_EQ(file["text_speed"], "2");
    EXPECT_EQ(file["auto_pause"], "4");
    EXPECT_EQ(file["skip_unseen"], "true");
    EXPECT_EQ(file["read_aloud"], "true");
    EXPECT_EQ(room.textWrite->defMachi, 2) << "the room's typewriter writes at the new pace";
    r.h.tap(panel.getChildByName("closeButton"));
    r.h.step();
    EXPECT_FALSE(reading.isOpen());
    EXPECT_TRUE(room.settingPop->visible()) << "back on the settings";
}

TEST(ReadingSettingsPanel, ReadAloudSaysUnavailableWithoutASpeechService) {
    RoomHarness r;
    // The service is taken away before the room is built, so the room and its panel find none from
    // the start.
    r.h.sim.speech.present = false;
    TraningScene& room = r.enter(RoomHarness::save(1, 3, 0));
    room.onSettingButton();
    r.h.step(20);
    ReadingSettingsPanel& reading = *room.settingView->reading;
    // Opened directly, because the way in through the entry button is covered by the test above.
    reading.open();
    // The note and the button stand in for each other: with a service the test above finds the
    // note hidden and taps the button, here the note shows and the button is gone.
    EXPECT_TRUE(reading.panel()->getChildByName("readAloudNote")->visible());
    EXPECT_FALSE(reading.panel()->getChildByName("readAloudButton")->visible());
    EXPECT_FALSE(r.h.main->reading->settings().readAloud);
}

}  // namespace
}  // namespace glintory::game
