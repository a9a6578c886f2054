// Every popup of the room open, with ads live, drawn by the game's renderer into PNGs kept with
// the test output (room-snapshots/popup-*.png) for looking at.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/popup_view.h"
#include "game/room/album_view_for_chara.h"
#include "game/system/ad_manager.h"
#include "platform/cairo/cairo_renderer.h"
#include "room/room_harness.h"
#include "runtime/picture.h"
#include "runtime/text_field.h"

namespace glintory::game {
namespace {

namespace fs = std::filesystem;

/// Draws through the Cairo renderer for as long as it lives, as the headless runner does.
class Drawn {
public:
    // The layout engine and the hit tester are static settings shared by all text fields and
    // pictures, and both point into this object's renderer. Two objects alive at once would
    // therefore replace each other's settings.
    Drawn() {
        rt::TextField::setLayoutEngine(&renderer_.textLayout());
        rt::Picture::setHitTester(&renderer_.pictures());
    }
    // Clears both pointers before the renderer is destroyed, so nothing that runs later in the
    // same process can reach into a dead object.
    ~Drawn() {
        rt::TextField::setLayoutEngine(nullptr);
        rt::Picture::setHitTester(nullptr);
    }
    // Builds the render list from the stage as it stands now, so the caller must step the stage to
    // the wanted frame first. The result tells whether the picture was written.
    bool write(rt::Stage& stage, const fs::path& file) {
        return platform::writePng(renderer_, stage.buildRenderList(), 640, 960, 1, 0x000000, file);
    }

private:
    platform::CairoRenderer renderer_;
};

TEST(RoomPopupSnapshots, EveryPopupOpenIsDrawnAndKept) {
    // Declared before the harness and so destroyed after it: the renderer is still there while the
    // room and its text fields are taken down.
    Drawn drawn;
    // Relative to the directory the test is run from. Creating a directory that already exists is
    // no error, so a second run can write over the pictures of the first.
    fs::path kept = fs::current_path() / "room-snapshots";
    fs::create_directories(kept);
    test::RoomHarness r;
    TraningScene& room = r.enter(test::RoomHarness::save(2, 3, 10), [](auto& so) {
        using A = platform::StoreValue::Array;
        A stories(15, platform::StoreValue(true));
        // One list of fifteen entries per girl, with an empty one at index 0 to keep the girls at
        // 1 to 4. The third girl has none of her stories, which fits her level 0 below.
        so.set("gotStory", A{A{}, stories, stories, A(15, platform::StoreValue(false)), stories});
        so.set("haveMoney", 30000);
        so.set("meganeLevel", A{0, 2, 3, 0, 2});
    });
    // Set after enter, so the review prompt has not been used up at the start. The levels 2 + 3 +
    // 0 + 2 make 7, more than the 2 it needs, and its own case can open it.
    r.h.main->adManager->checkOKFlg = 1;
    r.h.step(30);
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<rt::MovieClip*()> popup;
        // The frame at which the popup stands open: 7 for the album, 9 for a girl's page and 13
        // for the others.
        int openFrame;
    };
    // The order matters. The girl's page is opened from the album, the tab is switched on that
    // page and the story card comes from it, so these rows can't be moved apart or run alone.
    Case cases[] = {
        {"settings", [&] { room.onSettingButton(); }, [&] { return room.settingPop; }, 13},
        {"review", [&] { room.showReviewPopIfDue(); }, [&] { return room.reviewPop.get(); }, 13},
        {"album", [&] { room.onAlubumButton(); }, [&] { return room.albumPop; }, 7},
        {"album-girl-glasses", [&] { room.onAlbumCharaButton(2); },
         [&] { return room.albumPopForChara; }, 9},
        {"album-girl-human", [&] { room.onTabButton(2); }, [&] { return room.albumPopForChara; },
         9},
        {"story-card", [&] { room.onStoryButton(3); }, [&] { return room.storyPop; }, 13},
        {"back-story", [&] { room.openBackStoryPop(); }, [&] { return room.backStroyPop; }, 13},
        {"dream-notice", [&] { room.startShowingEventPop(); }, [&] { return room.eventPop; }, 13},
        {"date-offer",
         [&] { room.showEventIcon(4, TraningScene::DATE_EVENT), room.onDateEventIcon(); },
         [&] { return room.datePop; }, 13},
        {"present-offer",
         [&] { room.showEventIcon(6, TraningScene::PRESENT_EVENT), room.onDateEventIcon(); },
         [&] { return room.presentDetailPop; }, 13},
    };
    for (const Case& c : cases) {
        c.open();
        // Asked for only after open has run, as the pointer may be set by the opening.
        rt::MovieClip* popup = c.popup();
        ASSERT_NE(popup, nullptr) << c.name;
        // At most 60 steps are allowed, so a popup that stops short of its open frame fails the
        // test by name instead of holding it up.
        ASSERT_TRUE(r.h.stepUntil([&] { return popup->currentFrame() == c.openFrame; }, 60))
            << c.name;
        r.h.step();
        fs::path file = kept / ("popup-" + std::string(c.name) + ".png");
        EXPECT_TRUE(drawn.write(r.h.stage, file)) << c.name;
        // The album family stays open under the next of its kind; the others close.
        std::string name = c.name;
        // rfind with position 0 matches only at the start of the name, so it works as a test for
        // the prefix and covers both pages of the girl.
        bool keep = name == "album" || name.rfind("album-girl", 0) == 0 || name == "story-card";
        if (!keep) {
            room.popupView->removeAllView();
            room.popupView->setAlpha(1);
        }
        // The card is the last of the album family. It was left open above with the rest, and here
        // the whole stack is emptied, so the back story is drawn without the album under it.
        if (name == "story-card") {
            room.popupView->removeAllView();
            room.popupView->setAlpha(1);
        }
    }
}

}  // namespace
}  // namespace glintory::game
