// Snapshots of the opening at its key moments, drawn by the game's renderer and kept with the test
// output (opening-snapshots/) for looking: the shop, the door, the clerk, the case, each of the
// glasses as she rises, the four on show, each girl's profile, the meeting, the hold and the end.
#include <gtest/gtest.h>

#include <filesystem>

#include "opening/opening_harness.h"
#include "platform/cairo/cairo_renderer.h"
#include "runtime/picture.h"

namespace glintory::game {
namespace {

namespace fs = std::filesystem;
namespace f = op_frames;

/// The real text layout and pictures for the run, as the game's window has them.
class RealDrawing {
public:
    explicit RealDrawing(test::OpeningHarness& o) {
        rt::TextField::setLayoutEngine(&renderer.textLayout());
        rt::Picture::setHitTester(&renderer.pictures());
        o.r.h.sim.backends().textLayout = &renderer.textLayout();
    }
    ~RealDrawing() {
        rt::TextField::setLayoutEngine(nullptr);
        rt::Picture::setHitTester(nullptr);
    }
    platform::CairoRenderer renderer;
};

TEST(OpeningSnapshots, TheKeyMomentsAreDrawnForLooking) {
    test::OpeningHarness o;
    RealDrawing drawing(o);
    fs::path kept = fs::current_path() / "opening-snapshots";
    fs::create_directories(kept);
    int written = 0;
    auto snapshot = [&](const std::string& name) {
        written += platform::writePng(drawing.renderer, o.r.h.stage.buildRenderList(), 320, 480,
                                      0.5, 0x000000, kept / (name + ".png"));
    };
    OPScene& s = o.fromTitle();
    auto at = [&](int frame) { return s.op->currentFrame() == frame; };
    auto balloonWritten = [&] { return s.isTalk && !s.isStartTalk && !s.textWrite->isStart(); };
    auto nothing = [] {};

    ASSERT_TRUE(o.r.h.stepUntil([&] { return s.nextStoryView->currentFrame() == 120; }, 400));
    snapshot("opening-00-card");
    ASSERT_TRUE(
        o.playUntil([&] { return !s.nextStoryView->visible() && balloonWritten(); }, nothing));
    snapshot("opening-01-shop");
    ASSERT_TRUE(o.playUntil([&] { return at(14); }, nothing));
    snapshot("opening-02-door");
    ASSERT_TRUE(o.playUntil([&] { return at(40); }, nothing));
    snapshot("opening-03-through-the-door");
    ASSERT_TRUE(o.playUntil([&] { return at(f::SHOP_TALK) && balloonWritten(); }, nothing));
    snapshot("opening-04-clerk");
    ASSERT_TRUE(o.playUntil([&] { return at(66); }, nothing));
    snapshot("opening-05-to-the-back-room");
    ASSERT_TRUE(o.playUntil([&] { return at(f::RETURN_TALK) && balloonWritten(); }, nothing));
    snapshot("opening-06-the-case");
    ASSERT_TRUE(o.playUntil([&] { return at(110); }, nothing));
    snapshot("opening-07-the-case-opens");
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(o.playUntil([&] { return at(136 + 7 * (n - 1) + 6); }, nothing));
        snapshot("opening-08-glasses-" + std::to_string(n));
    }
    ASSERT_TRUE(o.playUntil([&] { return at(168); }, nothing));
    snapshot("opening-09-eyes-open");
    // Each girl's profile, closed again, and the four presented anew each time.
    for (int n = 1; n <= 4; ++n) {
        auto choosing = [&] {
            return s.isSelectingMegane && at(f::LANDING) && s.popupView->viewQueue.empty();
        };
        ASSERT_TRUE(o.playUntil(choosing, nothing));
        if (n == 1) snapshot("opening-10-presentation");
        o.tap(s.megane[n - 1]);
        o.r.h.stepUntil([&] { return s.meganeProfilePop->currentFrame() == 10; });
        snapshot("opening-11-profile-" + std::to_string(n));
        o.tap(s.meganeProfileView->closeButton);
    }
    ASSERT_TRUE(
        o.playUntil([&] { return at(f::MEETING_TALK + 1) && balloonWritten(); }, o.choosing(3)));
    snapshot("opening-12-meeting");
    ASSERT_TRUE(o.playUntil([&] { return at(227); }, nothing));
    snapshot("opening-13-leap");
    ASSERT_TRUE(o.playUntil([&] { return s.opDelayCount == 6; }, nothing));
    snapshot("opening-14-hold");
    ASSERT_TRUE(o.playUntil([&] { return at(f::LAST); }, nothing));
    snapshot("opening-15-end");
    EXPECT_EQ(written, 22);
}

}  // namespace
}  // namespace glintory::game
