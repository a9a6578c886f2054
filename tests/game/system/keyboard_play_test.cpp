// The game played by the keyboard alone, on the sim backends from a fresh store: the title's new
// start found with Tab, the opening's talk moved on with Space, a girl's profile opened with the
// arrows and Enter, closed with Escape and opened again, her decide button pressed, her first
// chapter played with Space and Enter, and her room.
#include <gtest/gtest.h>

#include "game/system/key_focus.h"
#include "opening/opening_harness.h"

namespace glintory::game {
namespace {

rt::KeyPress keyOf(const char* name) {
    auto press = rt::keyFromName(name);
    EXPECT_TRUE(press) << name;
    return press.value_or(rt::KeyPress{});
}

class KeyboardPlay : public ::testing::Test {
protected:
    test::OpeningHarness o{test::RoomHarness::StoryPlayer::Real};
    KeyFocus* focus = nullptr;

    void key(const char* name) {
        o.r.h.sim.key(keyOf(name));
        o.r.h.step();
    }
    /// Presses `name` until the focus is on `target` (at most `tries` times).
    bool focusOn(const char* name, rt::DisplayObject* target, int tries = 8) {
        for (int i = 0; i < tries && focus->focused() != target; ++i)
            key(name);
        return focus->focused() == target && focus->ringShown();
    }
    /// Every third frame: Space while a talk is in reach, else Enter on a button the ring shows,
    /// until `done`.
    bool playOn(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (i % 3 == 0 && focus->talkArea())
                o.r.h.sim.key(keyOf("Space"));
            else if (i % 3 == 0 && focus->ringShown())
                o.r.h.sim.key(keyOf("Enter"));
            o.r.h.step();
        }
        return done();
    }
};

TEST_F(KeyboardPlay, FromTheTitleThroughTheOpeningAndTheFirstChapterIntoTheRoom) {
    const int girl = 2;
    o.r.h.start();
    focus = o.r.h.main->keyFocus.get();
    ASSERT_NE(focus, nullptr);
    SceneController& sc = *o.r.h.main->sceneController;
    auto title = [&] {
        return sc.is_start ? dynamic_cast<TitleScene*>(sc.getStartScene()) : nullptr;
    };
    ASSERT_TRUE(
        o.r.h.stepUntil([&] { return title() && title()->titleMC->currentFrame() >= 25; }, 400));
    rt::DisplayObject* newStart = title()->titleMC->getChildByName("initializeButton");
    ASSERT_TRUE(focusOn("Tab", newStart));
    key("Enter");
    OPScene& s = o.waitForScene();

    ASSERT_TRUE(playOn(
        [&] { return s.isSelectingMegane && s.popupView->viewQueue.empty() && focus->ringShown(); },
        3000));
    EXPECT_TRUE(o.r.h.sim.share.calls.empty())
        << "Space moves the opening's talk on; it never presses the share button in the balloon";
    ASSERT_TRUE(focusOn("Right", s.megane[girl - 1]));
    key("Enter");
    ASSERT_TRUE(o.r.h.stepUntil([&] { return s.meganeProfilePop->currentFrame() == 10; }));
    rt::DisplayObject* first = focus->focused();
    EXPECT_TRUE(first == s.meganeProfileView->desideButton ||
                first == s.meganeProfileView->closeButton)
        << "the open popup's first button takes the focus";
    key("Escape");
    ASSERT_TRUE(o.r.h.stepUntil([&] { return s.popupView->viewQueue.empty(); }, 100))
        << "Escape closes the profile by its close button";
    EXPECT_TRUE(o.r.h.stepUntil([&] { return focus->focused() == s.megane[girl - 1]; }, 100))
        << "the focus comes back to her glasses";
    key("Enter");
    ASSERT_TRUE(o.r.h.stepUntil([&] { return s.meganeProfilePop->currentFrame() == 10; }));
    ASSERT_TRUE(focusOn("Tab", s.meganeProfileView->desideButton));
    key("Enter");

    ASSERT_TRUE(playOn([&] { return o.r.room() != nullptr; }, 12000));
    EXPECT_EQ(o.r.room()->charaNo, girl);
    EXPECT_EQ(o.r.h.main->soManager->getSelectCharaNo(), girl);
}

}  // namespace
}  // namespace glintory::game
