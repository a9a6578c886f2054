// The job as a player meets it: from the room's job button through three jobs with bonus taps
// (one of them raising the rank) back to the room, whose header shows the money earned and where
// it buys a present; and the header's share button of the job scene and of the room.
#include <gtest/gtest.h>

#include "game/lib/pro.h"
#include "game/room/header_for_room.h"
#include "game/room/traning_scene.h"
#include "job/job_harness.h"
#include "support/png_decode.h"

namespace glintory::game {
namespace {

using test::JobHarness;

TEST(JobFlow, ThreeJobsFromTheRoomAndBackShowTheMoneyInTheRoomsHeaderAndBuyAPresent) {
    JobHarness j;
    // A present of 2,400元 is wished for (its icon is up): more than the 1,200元 there are.
    StoreScene& scene = j.fromRoom(0, 3, 1200, [&](platform::KeyValueStore& so) {
        double now = j.h.sim.clock.epochMillis() / 1000.0;
        so.set("eventStatus", "presentEvent");
        so.set("eventNo", 2);
        so.set("eventCount", now);
        so.set("eventRemoveCount", now - 200);
    });
    EXPECT_EQ(scene.headerForShopping->haveMoneyText->text(), "1,200元");
    j.job(4);  // 500 + 40
    j.job(0);  // 500, and the rank rises
    j.job(7);  // 800 + 70
    const std::int64_t earned = 1200 + 540 + 500 + 870;
    EXPECT_EQ(j.so().getHaveMoney(), earned);
    EXPECT_EQ(j.so().getJobRank(), 1);
    EXPECT_EQ(j.so().getJobEx(), 1);
    EXPECT_EQ(scene.headerForShopping->haveMoneyText->text(), "3,110元");
    j.h.tap(scene.backButton);
    TraningScene* room = j.backInRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->headerForRoom->haveMoneyText->text(), "3,110元");
    // The money buys the wished present.
    ASSERT_TRUE(room->dateEventIcon->visible());
    room->onDateEventIcon();
    j.h.step(14);
    room->onBuyPresentButton();
    EXPECT_EQ(j.so().getHaveMoney(), earned - Pro::PRESENT_PRICE[2]);
    EXPECT_EQ(j.so().getPresentIcons().at(2), 1);
}

TEST(JobFlow, TheHeaderShareButtonsOfTheJobAndTheRoomPostTheQuestionWithTheSharePicture) {
    JobHarness j;
    StoreScene& scene = j.fromRoom(0, 0, 0);
    const auto& shared = j.h.sim.share.calls;
    j.h.tap(scene.headerForShopping->tweetButton);
    j.h.step();
    j.h.tap(scene.backButton);
    TraningScene* room = j.backInRoom();
    ASSERT_NE(room, nullptr);
    j.h.tap(room->headerForRoom->tweetButton);
    j.h.step();
    ASSERT_EQ(shared.size(), 2u);
    for (const platform::TweetCall& call : shared) {
        EXPECT_EQ(call.text, "Glintory\n你喜欢哪个女友？\nアプリ→http://127.0.0.1:9/qb-tarn");
        EXPECT_EQ(call.format, "png");
        test::DecodedPng png = test::decodePng(call.picture);
        EXPECT_EQ(png.width, call.width);
        EXPECT_EQ(png.height, call.height);
        EXPECT_GT(png.width, 0);
    }
}

}  // namespace
}  // namespace glintory::game
