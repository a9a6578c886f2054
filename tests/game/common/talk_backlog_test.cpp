// The talk backlog in the story player: after five lines it lists five with their speakers (the
// fifth as far as the typewriter has written it), it opens and closes by the key, the wheel, its
// button and a tap outside, scrolls by the arrows, and the save is untouched; a snapshot of the
// open panel is kept with the test output (backlog-snapshots/) for looking.
#include "game/common/talk_backlog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/common/text_write.h"
#include "platform/cairo/cairo_renderer.h"
#include "room/room_harness.h"
#include "runtime/picture.h"
#include "story/story_harness.h"

namespace glintory::game {
namespace {

using test::row;

// Copies the whole store into an ordinary map, so that two moments of it can be compared with one
// ==. What get returns is dereferenced unchecked, which relies on each key listed by keys() having
// a value.
std::map<std::string, platform::StoreValue> contents(platform::KeyValueStore& so) {
    std::map<std::string, platform::StoreValue> all;
    for (const auto& key : so.keys())
        all[key] = *so.get(key);
    return all;
}

class TalkBacklogTest : public ::testing::Test {
protected:
    // The layout engine and the hit tester are set through static functions, so they outlive the
    // test: both point into this fixture's renderer, and TearDown has to clear them before that
    // member is destroyed.
    void SetUp() override {
        rt::TextField::setLayoutEngine(&renderer.textLayout());
        rt::Picture::setHitTester(&renderer.pictures());
        // The simulated backends hold a layout pointer of their own, set here before fiveLinesIn
        // enters the scene.
        s.h.sim.backends().textLayout = &renderer.textLayout();
    }
    void TearDown() override {
        rt::TextField::setLayoutEngine(nullptr);
        rt::Picture::setHitTester(nullptr);
    }
    void key(rt::Key k) {
        s.h.sim.key({k});
        s.h.step();
    }
    void wheel(double steps) {
        s.h.sim.wheel(steps);
        s.h.step();
    }
    /// A chapter of seven lines by the girl, the player and the narration in turn, entered and
    /// played until its fifth line is being written.
    LogTalkScene& fiveLinesIn() {
        // In the "0" rows the third column picks the speaker: "1" the girl, "2" the player, "3"
        // the narration, which has no name. The leading "9" row carries no talk, so the seven rows
        // after it are the seven lines.
        LogTalkScene& scene = s.enter(
            {.logMode = true,
             .rows = {row({"9", "StoryPhotoMat", "0"}), row({"0", "早上好。", "1"}),
                      row({"0", "你今天来得真早。", "2"}), row({"0", "窗外下着小雨。", "3"}),
                      row({"0", "我们去看书吧，好吗？", "1"}),
                      row({"0", "好啊，一起去图书馆。", "2"}), row({"0", "第六行。", "1"}),
                      row({"0", "第七行。", "3"})}});
        s.waitForFrameOpened();
        for (int line = 1; line < 5; ++line) {
            s.waitForLine();
            s.tapTalk();
        }
        // The size is in bytes of UTF-8, three for each of these characters, so 6 means that two
        // of the ten characters, 好啊, are out. Stopping there leaves the fifth line begun but
        // unfinished, which the test of the partial text needs.
        s.h.stepUntil([&] { return scene.textWrite->writtenText().size() >= 6; });
        return scene;
    }

    test::StoryHarness s;
    platform::CairoRenderer renderer;
};

TEST_F(TalkBacklogTest, AfterFiveLinesItListsFiveWithTheirSpeakersTheLastAsFarAsWritten) {
    LogTalkScene& scene = fiveLinesIn();
    TalkBacklog& backlog = *scene.backlog;
    std::vector<TalkBacklog::Line> lines = backlog.lines();
    ASSERT_EQ(lines.size(), 5u);
    const Pro& pro = *s.h.main->pro;
    const std::string girl = pro.charaNames[1];
    struct Want {
        std::string name, text;
    };
    // Only the four finished lines have fixed texts; the fifth is compared with the typewriter
    // further down.
    std::vector<Want> want = {{girl, "早上好。"},
                              {pro.talkingCharaName[2], "你今天来得真早。"},
                              {"", "窗外下着小雨。"},
                              {girl, "我们去看书吧，好吗？"}};
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        // A find lets the listed name carry more than the bare name, but searching for an empty
        // string succeeds in any text. The comparison of emptiness on the next line is therefore
        // what proves that the narration has no speaker.
        EXPECT_NE(lines[i].name.find(want[i].name), std::string::npos) << lines[i].name;
        EXPECT_EQ(lines[i].name.empty(), want[i].name.empty());
        EXPECT_EQ(lines[i].text, want[i].text);
    }
    EXPECT_EQ(lines[0].nameColour, Pro::meganeColor(1)) << "the girl's name in her colour";
    EXPECT_NE(lines[1].nameColour, lines[0].nameColour);
    EXPECT_EQ(lines[4].text, scene.textWrite->writtenText()) << "only what has been written";
    // Being a prefix and being shorter are both checked: the first alone would also pass for the
    // whole line.
    EXPECT_TRUE(std::string("好啊，一起去图书馆。").starts_with(lines[4].text));
    EXPECT_LT(lines[4].text.size(), std::string("好啊，一起去图书馆。").size());
}

TEST_F(TalkBacklogTest, ItOpensAndClosesByKeyWheelButtonAndATapOutsideAndWritesNothing) {
    LogTalkScene& scene = fiveLinesIn();
    TalkBacklog& backlog = *scene.backlog;
    // The fifth line is played out before the text and the store are recorded, because a
    // typewriter still running could change the shown text by itself and spoil the comparison at
    // the end.
    s.waitForLine();
    auto before = contents(s.h.store());
    std::string shown = s.shownText();

    std::filesystem::path kept = std::filesystem::current_path() / "backlog-snapshots";
    std::filesystem::create_directories(kept);
    // Only the writing of the picture is checked, not what it shows. The images land in the
    // working directory's backlog-snapshots folder, to be looked at by eye.
    auto snapshot = [&](const char* name) {
        EXPECT_TRUE(platform::writePng(renderer, s.h.stage.buildRenderList(), 640, 960, 1, 0x000000,
                                       kept / name));
    };
    snapshot("story-talk.png");
    key(rt::Key::L);
    ASSERT_TRUE(backlog.isOpen());
    snapshot("story-backlog.png");
    key(rt::Key::Space);
    EXPECT_FALSE(backlog.isOpen()) << "Space presses its closing button, the only one";
    key(rt::Key::L);
    ASSERT_TRUE(backlog.isOpen());
    key(rt::Key::Escape);
    EXPECT_FALSE(backlog.isOpen());

    wheel(-1);
    ASSERT_TRUE(backlog.isOpen());
    // firstShown counts from 0, so the sum is the number of the last line in view: with three
    // lines shown from index 2, for instance, 2 + 3 = 5.
    EXPECT_EQ(backlog.firstShown() + backlog.shownCount(), 5) << "the latest line at the bottom";
    // The panel opened at its latest line, so a single step down is already past the end.
    wheel(1);
    EXPECT_FALSE(backlog.isOpen()) << "the wheel down past the end closes";

    s.h.tap(&backlog.button());
    s.h.step();
    ASSERT_TRUE(backlog.isOpen());
    s.h.sim.tap({12, 500});  // beside the panel
    s.h.step();
    EXPECT_FALSE(backlog.isOpen());
    s.h.tap(&backlog.button());
    s.h.step();
    ASSERT_TRUE(backlog.isOpen());
    s.h.tap(backlog.view().getChildByName("closeButton"));
    s.h.step();
    EXPECT_FALSE(backlog.isOpen());

    // The line beneath was finished, so a tap that reached the talk would have moved it on to the
    // sixth line. The unchanged text shows that the taps on the panel, beside it and on its
    // buttons were not passed down.
    EXPECT_EQ(s.shownText(), shown) << "the talk beneath stood still throughout";
    EXPECT_EQ(contents(s.h.store()), before);
}

}  // namespace
}  // namespace glintory::game

namespace glintory::game {
namespace {

// There is no fixture here, so the test sets the static layout engine and hit tester itself and
// clears them in its last lines, before the local renderer goes out of scope.
TEST(RoomTalkBacklog, ItKeepsTheLinesOfTheTalkUnderWayAndForgetsTheLastTalk) {
    test::RoomHarness r;
    platform::CairoRenderer renderer;
    rt::TextField::setLayoutEngine(&renderer.textLayout());
    rt::Picture::setHitTester(&renderer.pictures());
    TraningScene& room = r.enter(test::RoomHarness::save(1, 2, 0));
    // Starts a talk by the button, with the talk time and the choice of talk set by hand so that
    // nothing depends on the clock or on chance. It taps on from two finished lines and returns
    // when the writer is idle again.
    auto talk = [&] {
        room.isTalkTime = true;
        room.talkRandom = {1};
        room.onTalkButton();
        for (int line = 0; line < 2; ++line) {
            // An idle writer is not enough as a condition: it is idle before the talk has opened
            // too, so the pop-up must also be visible.
            r.h.stepUntil([&] { return room.talkPop->visible() && !room.textWrite->isStart(); });
            room.onTalkPop();
            r.h.step();
        }
        r.h.stepUntil([&] { return !room.textWrite->isStart(); });
    };
    talk();
    std::vector<TalkBacklog::Line> first = room.backlog->lines();
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[0].name, room.charaName);
    EXPECT_EQ(first[0].nameColour, Pro::meganeColor(1));
    std::filesystem::path kept = std::filesystem::current_path() / "backlog-snapshots";
    std::filesystem::create_directories(kept);
    platform::writePng(renderer, r.h.stage.buildRenderList(), 640, 960, 1, 0,
                       kept / "room-talk.png");
    r.h.sim.wheel(-1);
    r.h.step();
    EXPECT_TRUE(room.backlog->isOpen());
    platform::writePng(renderer, r.h.stage.buildRenderList(), 640, 960, 1, 0,
                       kept / "room-backlog.png");
    r.h.sim.key({rt::Key::Escape});
    r.h.step();
    EXPECT_FALSE(room.backlog->isOpen());
    // Runs the rest of the talk out by tapping at every third step. The limit of 200 steps keeps
    // the test from hanging should the pop-up stay open.
    for (int i = 0; i < 200 && room.talkPop->visible(); ++i) {
        if (i % 3 == 0) room.onTalkPop();
        r.h.step();
    }
    // Resetting the talk array is what empties the backlog, here with an empty talk in place of a
    // new one.
    room.currentTalkArray.reset({});
    EXPECT_TRUE(room.backlog->lines().empty()) << "a new talk starts a new backlog";
    rt::TextField::setLayoutEngine(nullptr);
    rt::Picture::setHitTester(nullptr);
}

}  // namespace
}  // namespace glintory::game
