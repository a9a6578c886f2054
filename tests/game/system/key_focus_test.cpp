// The focus on each scene and popup, as a table: the buttons Tab walks in reading order, and
// what Escape does there (closes the top popup by its closing button, takes the scene's back
// button, or does nothing where there is neither).
#include "game/system/key_focus.h"

#include <gtest/gtest.h>

#include "game/glasses_change/megane_change_scene.h"
#include "game/job/job_result_view.h"
#include "game/job/job_view.h"
#include "game/job/store_scene.h"
#include "game/room/traning_scene.h"
#include "game/story/log_talk_scene.h"
#include "opening/opening_harness.h"

namespace glintory::game {
namespace {

using test::OpeningHarness;

// Drives a game on the sim backends to each scene and popup of a table and checks the keyboard
// there. For each row, a fresh harness is brought to its place by the row's reach function. The
// test then compares the focus targets with the expected names, presses Tab through them, presses
// Escape and asks the row's own check. Scenes and popups need frames to arrive, so the helpers
// step the game until a condition holds, and nothing may be read before that. Within a row, all
// steps share the one harness and depend on their order.
struct Case {
    // Goes into SCOPED_TRACE, so that a failure inside the shared loop tells which row it came
    // from.
    const char* name;
    /// Brings the game to the scene or popup.
    std::function<void(OpeningHarness&)> reach;
    /// The instance names of the buttons, in focus order.
    std::vector<std::string> order;
    /// True when Escape did what it must; checked some frames after Escape.
    std::function<bool(OpeningHarness&)> escaped;
};

SceneController& scenes(OpeningHarness& o) {
    return *o.r.h.main->sceneController;
}

// Gives null both while no scene is started and when the started scene is of another type, so it
// can be polled during a scene change. Code that uses the result at once must have waited for the
// scene first.
template <class Scene>
Scene* current(OpeningHarness& o) {
    SceneController& sc = scenes(o);
    return sc.is_start ? dynamic_cast<Scene*>(sc.getStartScene()) : nullptr;
}

// A failed ASSERT returns only from this helper, not from the test, so the row still goes on to
// its Tab and Escape checks.
void titleReady(OpeningHarness& o) {
    ASSERT_TRUE(o.r.h.stepUntil(
        [&] {
            auto* t = current<TitleScene>(o);
            return t && t->titleMC->currentFrame() >= 25 && t->titleMC->mouseChildren();
        },
        600));
    o.r.h.step(30);
}

// The selectCharaNo of 1 written here is read back by the row about the title's question, to see
// that Escape left the saved choice as it was.
void pastFirstRun(OpeningHarness& o) {
    o.r.h.restartWith([](platform::KeyValueStore& so) {
        so.set("op", 1);
        so.set("showedPush", true);
        so.set("selectCharaNo", 1);
    });
}

void choosing(OpeningHarness& o) {
    OPScene& s = o.fromTitle();
    ASSERT_TRUE(o.playUntil([&] { return s.isSelectingMegane && !s.op->isPlaying(); }, [] {}));
    o.r.h.step(10);
}

// The two story rows differ only in `replay`, which becomes isLogMode. Without it there are no
// focus targets and Escape stays in the scene; with it there are five buttons and Escape leaves.
// Pro is filled in after the restart and before toScene, so the scene starts with the chapter
// already chosen.
void storyPlayer(OpeningHarness& o, bool replay) {
    pastFirstRun(o);
    Pro& pro = *o.r.h.main->pro;
    pro.selectLogCharaNo = 1;
    pro.selectLogStoryNo = 1;
    pro.isLogMode = replay;
    scenes(o).toScene("LogTalkScene", false);
    o.r.h.stepUntil([&] { return current<LogTalkScene>(o) != nullptr; }, 400);
    o.r.h.step(60);
}

// The class name alone is not enough, because a change to another scene may already be under way.
// The rows where Escape leaves a scene look at targetClass instead, which needs no wait for the
// next scene to arrive.
bool stillOn(OpeningHarness& o, const char* scene) {
    return scenes(o).getStartClass() == scene && !scenes(o).changing();
}

// 99 matches none of the expected counts 0, 1 and 2, so a row also fails when Escape left the room
// instead of closing a popup.
std::size_t popups(OpeningHarness& o) {
    return stillOn(o, "TraningScene") ? o.r.room()->popupView->viewQueue.size() : 99;
}

/// The room's album (`depth` 0), the first girl's album in it (1), her first story's card (2).
void roomAlbum(OpeningHarness& o, int depth) {
    TraningScene& room = o.r.enter(test::RoomHarness::save(1, 3, 0), [](auto& so) {
        using A = platform::StoreValue::Array;
        // `all` is filled with copies of the unset list before flags 1 and 2 are set, so only
        // entry 1 has stories. The row for a girl's album accordingly expects storyButton1 and
        // storyButton2 and no third.
        A girl(15, platform::StoreValue(false));
        A all(5, girl);
        girl[1] = girl[2] = true;
        all[1] = girl;
        so.set("gotStory", all);
    });
    o.r.h.step(60);
    room.onAlubumButton();
    o.r.h.step(30);
    // Each level opens from the one before, so depth 2 has to pass through depth 1. Escape takes
    // off one popup, which leaves as many in the queue as `depth` says: 0, 1 or 2.
    if (depth >= 1) room.onAlbumCharaButton(1), o.r.h.step(30);
    if (depth >= 2) room.onStoryButton(1), o.r.h.step(30);
}

void jobScene(OpeningHarness& o) {
    o.r.h.restartWith(test::RoomHarness::save(1, 1, 0));
    o.r.h.main->pro->selectShopNo = StoreScene::JOB_PAGE;
    scenes(o).toScene("StoreScene");
    o.r.h.stepUntil([&] { return stillOn(o, "StoreScene"); }, 400);
    // Must follow the wait for the scene, as this condition uses the StoreScene pointer without a
    // null test.
    o.r.h.stepUntil([&] { return current<StoreScene>(o)->jobView->currentFrame() == 6; });
    o.r.h.step(10);
}

/// A job under way: the register takes taps.
void jobWork(OpeningHarness& o) {
    jobScene(o);
    o.tap(current<StoreScene>(o)->jobView->goJobButton);
    // The row expects the register's button as its only target, so the focus may not be read until
    // that button takes taps.
    o.r.h.stepUntil([&] { return current<StoreScene>(o)->jobResultView->rapidButtonTakesTaps(); });
}

// Keeps the order and any repeats, so comparing two lists checks both which buttons are there and
// where they come.
std::vector<std::string> namesOf(const std::vector<KeyFocus::Target>& targets) {
    std::vector<std::string> out;
    for (const auto& t : targets)
        out.push_back(t.object->name());
    return out;
}

// Built once, on the first call. The functions capture nothing and keep all state in the harness
// they are given, so no row depends on another having run.
const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"the title on a first start",
         [](OpeningHarness& o) {
             o.r.h.start();
             titleReady(o);
         },
         {"megane", "initializeButton"},
         [](OpeningHarness& o) { return stillOn(o, "TitleScene"); }},
        {"the title's question before a new start",
         [](OpeningHarness& o) {
             pastFirstRun(o);
             titleReady(o);
             o.tap(current<TitleScene>(o)->titleMC->getChildByName("initializeButton"));
             o.r.h.step(30);
         },
         {"yesButton", "noButton"},
         [](OpeningHarness& o) {
             // Escape has to close the question without answering yes: the popup is gone and the
             // saved girl is still 1.
             auto* t = current<TitleScene>(o);
             return t && t->popupView->viewQueue.empty() &&
                    o.r.h.main->soManager->getSelectCharaNo() == 1;
         }},
        {"the opening's glasses to choose from",
         choosing,
         {"megane1", "megane2", "megane3", "megane4"},
         [](OpeningHarness& o) { return stillOn(o, "OPScene") && o.scene()->selectMeganeNo == 0; }},
        {"a girl's profile in the opening",
         [](OpeningHarness& o) {
             choosing(o);
             o.tap(o.scene()->megane[2]);
             o.r.h.stepUntil([&] { return o.scene()->meganeProfilePop->currentFrame() == 10; });
         },
         {"closeButton", "desideButton"},
         [](OpeningHarness& o) {
             return stillOn(o, "OPScene") && o.scene()->popupView->viewQueue.empty();
         }},
        {"the room",
         [](OpeningHarness& o) {
             o.r.enter(test::RoomHarness::save(1, 2, 0));
             o.r.h.step(60);
         },
         {"tweetButton", "settingButton", "myAppButton", "dateEventIcon", "talkButton",
          "presentButton", "jobButton"},
         [](OpeningHarness& o) { return stillOn(o, "TraningScene"); }},
        {"the room's settings",
         [](OpeningHarness& o) {
             o.r.enter(test::RoomHarness::save(1, 2, 0));
             o.r.h.step(60);
             o.r.room()->onSettingButton();
             o.r.h.step(30);
         },
         {"soundButton", "pushButton", "readingButton", "closeButton"},
         [](OpeningHarness& o) {
             return stillOn(o, "TraningScene") && o.r.room()->popupView->viewQueue.empty();
         }},
        {"the room's album",
         [](OpeningHarness& o) { roomAlbum(o, 0); },
         {"tabButton1", "tabButton2", "button1", "button2", "button3", "button4", "opButton",
          "closeButton"},
         [](OpeningHarness& o) { return popups(o) == 0; }},
        {"a girl's album",
         [](OpeningHarness& o) { roomAlbum(o, 1); },
         {"tabButton1", "tabButton2", "storyButton1", "storyButton2", "backButton"},
         [](OpeningHarness& o) { return popups(o) == 1; }},
        {"a story's card in her album",
         [](OpeningHarness& o) { roomAlbum(o, 2); },
         {"playButton", "closeButton"},
         [](OpeningHarness& o) { return popups(o) == 2; }},
        {"the story player in a chapter",
         [](OpeningHarness& o) { storyPlayer(o, false); },
         {},
         [](OpeningHarness& o) { return stillOn(o, "LogTalkScene"); }},
        {"the story player replaying a chapter from the album",
         [](OpeningHarness& o) { storyPlayer(o, true); },
         {"backButton", "skipButton", "autoButton", "backlogButton", "tweetButton"},
         [](OpeningHarness& o) { return scenes(o).targetClass != "LogTalkScene"; }},
        {"the glasses change",
         [](OpeningHarness& o) {
             // Differs from the store of pastFirstRun: isReplay is set and selectCharaNo is left
             // out, so the row writes its own.
             o.r.h.restartWith([](platform::KeyValueStore& so) {
                 so.set("op", 1);
                 so.set("showedPush", true);
                 so.set("isReplay", true);
             });
             scenes(o).toScene("MeganeChangeScene");
             o.r.h.stepUntil([&] { return stillOn(o, "MeganeChangeScene"); }, 400);
             o.r.h.step(40);
         },
         {"backButton", "chara1_1", "chara2_1", "chara1_2", "chara2_2", "chara1_3", "chara2_3",
          "chara1_4", "chara2_4"},
         [](OpeningHarness& o) { return scenes(o).targetClass != "MeganeChangeScene"; }},
        {"the job scene",
         jobScene,
         {"tweetButton", "settingButton", "myAppButton", "goJobButton", "backButton"},
         [](OpeningHarness& o) { return scenes(o).targetClass == "TraningScene"; }},
        {"a job under way",
         jobWork,
         {"jobRapidButton"},
         [](OpeningHarness& o) {
             // stillOn comes first, since off the StoreScene the pointer would be null.
             return stillOn(o, "StoreScene") && current<StoreScene>(o)->jobResultPop->visible();
         }},
        {"a job's result",
         [](OpeningHarness& o) {
             jobWork(o);
             JobResultView& result = *current<StoreScene>(o)->jobResultView;
             o.r.h.stepUntil([&] { return result.nextButton->visible(); }, 200);
             // The result has two stages. Only after nextButton is tapped does the wait for
             // closeButton begin, and closeButton is the one target this row expects.
             o.tap(result.nextButton);
             o.r.h.stepUntil([&] { return result.closeButtonTakesTaps(); });
         },
         {"closeButton"},
         [](OpeningHarness& o) {
             return stillOn(o, "StoreScene") && !current<StoreScene>(o)->jobResultPop->visible();
         }},
    };
    return table;
}

TEST(KeyFocusTable, TabWalksTheButtonsInReadingOrderAndEscapeClosesOrGoesBack) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        OpeningHarness o(test::RoomHarness::StoryPlayer::Real);
        c.reach(o);
        // Fetched after reach, because rows restart the game there.
        KeyFocus& focus = *o.r.h.main->keyFocus;
        std::vector<std::string> order = namesOf(focus.targets());
        // EXPECT lets the row go on after a mismatch. The walk below is compared with the order
        // found here, not with the table, so one wrong name is not reported twice.
        EXPECT_EQ(order, c.order);
        std::vector<std::string> walked;
        // One press more than there are targets, to see the focus wrap: yesButton and noButton
        // give yesButton, noButton, yesButton. With no targets a single Tab is still pressed
        // before Escape, but its result is not compared.
        for (std::size_t i = 0; i < order.size() + 1; ++i) {
            o.r.h.sim.key({rt::Key::Tab});
            o.r.h.step();
            walked.push_back(focus.focused() ? focus.focused()->name() : "");
        }
        if (!order.empty()) {
            EXPECT_TRUE(focus.ringShown());
            std::vector<std::string> expected = order;
            expected.push_back(order.front());  // round again
            EXPECT_EQ(walked, expected);
        }
        o.r.h.sim.key({rt::Key::Escape});
        // Gives a popup time to close and a scene change time to begin before the row's check
        // looks.
        o.r.h.step(40);
        EXPECT_TRUE(c.escaped(o));
    }
}

}  // namespace
}  // namespace glintory::game
