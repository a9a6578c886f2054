// Skipping in the room's talk with the keys held: Ctrl and the pad's right shoulder fast-forward
// the lines of a talk read before, stop at the first line never shown and at its choice.
#include <gtest/gtest.h>

#include <string>

#include "game/common/talk_reader.h"
#include "game/common/text_write.h"
#include "room/room_harness.h"
#include "runtime/key_input.h"

namespace glintory::game {
namespace {

using test::RoomHarness;

TalkRow row(std::initializer_list<const char*> fields) {
    return TalkRow(fields.begin(), fields.end());
}

TalkArray talkWithChoice() {
    return TalkArray::of({row({"0"}), row({"0", "早上好。", "1"}), row({"0", "今天去哪里？", "1"}),
                          row({"0", "公园吧。", "1"}),
                          row({"1", "你想去吗？", "1", "想", "不想", "随便", "1", "2", "3"}),
                          row({"0", "那就走吧。", "1"})});
}

std::string shown(TraningScene& room) {
    return room.meganeTalkText->text();
}

TEST(RoomTalkReading, HeldKeysSkipTheLinesReadAndStopAtTheFirstUnseenLineAndAtTheChoice) {
    struct Case {
        rt::Key key;
        int readBefore;  ///< lines shown in the first reading
        std::string stopsOn;
    };
    for (const Case& c :
         {Case{rt::Key::Ctrl, 2, "公园吧。"}, Case{rt::Key::PadRightShoulder, 4, "你想去吗？"}}) {
        SCOPED_TRACE(c.stopsOn);
        RoomHarness r;
        TraningScene& room = r.enter(RoomHarness::save(1, 2, 0));
        room.startVariableTalk(talkWithChoice());
        for (int i = 1; i < c.readBefore; ++i) {
            r.h.step(4);
            room.textWrite->textAllWrite();
            room.onTalkPop();
        }
        r.h.step(12);
        if (room.selectPop->visible()) {
            room.onSelect(1);
            r.h.step(36);
        }
        room.startVariableTalk(talkWithChoice());
        r.h.step(20);
        ASSERT_EQ(shown(room), "早上好。");
        r.h.sim.queueKey({c.key}, true);
        r.h.step();
        EXPECT_TRUE(room.reader->skipping());
        ASSERT_TRUE(r.h.stepUntil([&] { return !room.reader->skipping(); }, 100));
        r.h.step(60);
        room.textWrite->textAllWrite();
        EXPECT_EQ(shown(room), c.stopsOn);
        EXPECT_EQ(room.selectPop->visible(), c.stopsOn == "你想去吗？");
        r.h.sim.queueKey({c.key}, false);
        r.h.step();
    }
}

}  // namespace
}  // namespace glintory::game
