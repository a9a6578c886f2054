// A chapter replayed over the room as the album asks for it: it plays in log mode, and the same
// room comes back with nothing written.
#include <gtest/gtest.h>

#include <map>

#include "game/lib/sound_master.h"
#include "game/room/next_story_view.h"
#include "game/story/log_talk_scene.h"
#include "room/room_harness.h"

namespace glintory::game {
namespace {

std::map<std::string, platform::StoreValue> contents(platform::KeyValueStore& so) {
    std::map<std::string, platform::StoreValue> all;
    for (const auto& key : so.keys())
        all[key] = *so.get(key);
    return all;
}

TEST(StoryReplay, AChapterReplayedFromTheAlbumReturnsToTheSameRoomWithNothingWritten) {
    for (bool human : {false, true}) {
        test::RoomHarness r(test::RoomHarness::StoryPlayer::Real);
        TraningScene& room = r.enter(test::RoomHarness::save(3, 4, 12, human));
        r.h.step(30);
        r.h.store().flush();
        auto before = contents(r.h.store());
        // What the story card's play button does.
        Main& main = *r.h.main;
        main.pro->selectLogCharaNo = 3;
        main.pro->selectLogStoryNo = 2;
        main.pro->isLogMode = true;
        main.pro->selectHuman = human;
        main.sceneController->addScene("LogTalkScene", false);
        main.soundMaster->stopBGM();
        main.soundMaster->playSE("click");
        ASSERT_TRUE(r.h.stepUntil(
            [&] {
                return dynamic_cast<LogTalkScene*>(main.sceneController->getStartScene()) !=
                       nullptr;
            },
            400));
        auto* story = dynamic_cast<LogTalkScene*>(main.sceneController->getStartScene());
        EXPECT_FALSE(story->nextStoryView->visible()) << "a replay has no title card";
        EXPECT_EQ(story->isHuman, human);
        // Tap on through the chapter until the room is back.
        bool back = false;
        for (int i = 0; i < 8000 && !back; ++i) {
            if (auto* s = dynamic_cast<LogTalkScene*>(main.sceneController->getStartScene());
                s && s->talkPop->visible() && i % 3 == 0)
                r.h.tap(s->talkTouchAria);
            r.h.step();
            back = r.room() == &room;
        }
        ASSERT_TRUE(back) << "human " << human;
        r.h.store().flush();
        EXPECT_EQ(contents(r.h.store()), before) << "human " << human;
        EXPECT_FALSE(main.pro->isLogMode);
        EXPECT_FALSE(main.pro->selectHuman);
        EXPECT_EQ(room.talkingStatus, "normal");
    }
}

}  // namespace
}  // namespace glintory::game
