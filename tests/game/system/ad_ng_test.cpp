// The NG list against a glintory-server: stored from the answer, kept through failures, asked
// for again every 15 seconds after an error or a 10-second silence, and matched by fragment.
#include "game/system/ad_ng.h"

#include <gtest/gtest.h>

#include "game/save_keys.h"
#include "tests/game/ad_test_support.h"

namespace glintory::game {
namespace {

using platform::StoreValue;

const char* kNgPath = "/api_v1/ad_ng_list.php";

// A missing value and one of another type both come back as an empty array. A test that must tell
// missing from empty has to read the store itself.
StoreValue::Array storedList(AdWorld& world) {
    auto value = world.sim.stores.open("ng_ad_string")->get(std::string(save_key::NG_ARRAY));
    return value && value->isArray() ? value->asArray() : StoreValue::Array{};
}

// Called before createAdManager, so that the manager finds the list when it is created.
void storeList(AdWorld& world, StoreValue::Array list) {
    auto store = world.sim.stores.open("ng_ad_string");
    store->set(std::string(save_key::NG_ARRAY), std::move(list));
    store->flush();
}

TEST(AdNgList, TheAnswerIsSplitAtCrLfStoredAndNotAskedForAgainThisRun) {
    AdWorld world;
    world.createAdManager();
    world.frames(1);
    EXPECT_EQ(storedList(world), (StoreValue::Array{"/adnet/", "/adnet-sync/"}));
    ASSERT_EQ(world.fetchedCount(kNgPath), 1);
    const std::string& asked = world.http->fetched().front();
    // rfind from position 0 can match only at the start, which makes this a prefix test; the
    // random number follows the prefix.
    EXPECT_EQ(asked.rfind(world.url(std::string(kNgPath) + "?xram="), 0), 0u) << asked;
    int xram = std::stoi(asked.substr(asked.find("xram=") + 5));
    EXPECT_GE(xram, 1);
    EXPECT_LE(xram, 1000);
    world.seconds(60);
    EXPECT_EQ(world.fetchedCount(kNgPath), 1);
}

TEST(AdNgList, TheStoredListSurvivesADeadServerWhichIsAskedAgainEveryFifteenSeconds) {
    AdWorld world({.serverArgs = {"--fail", std::string(kNgPath) + "=dead"}});
    storeList(world, {"/old-network/"});
    AdManager& ads = world.createAdManager();
    world.frames(1);
    EXPECT_EQ(ads.adNG->get_ng_list(), std::vector<std::string>{"/old-network/"});
    EXPECT_EQ(world.fetchedCount(kNgPath), 1);
    // The failure at the start begins a 15-second wait: nothing at 14 seconds, the second request
    // at 15, the third at 30.
    world.seconds(14);
    EXPECT_EQ(world.fetchedCount(kNgPath), 1);
    world.seconds(1);
    EXPECT_EQ(world.fetchedCount(kNgPath), 2);
    world.seconds(15);
    EXPECT_EQ(world.fetchedCount(kNgPath), 3);
    EXPECT_EQ(ads.adNG->get_ng_list(), std::vector<std::string>{"/old-network/"});

    world.server->control("mode=reset");
    // The retry due at 45 seconds is the first to meet the recovered server, and its answer
    // replaces the old list.
    world.seconds(15);
    EXPECT_EQ(world.fetchedCount(kNgPath), 4);
    EXPECT_EQ(ads.adNG->get_ng_list(), (std::vector<std::string>{"/adnet/", "/adnet-sync/"}));
    world.seconds(45);
    EXPECT_EQ(world.fetchedCount(kNgPath), 4) << "asked again after an answer";
}

TEST(AdNgList, ARequestWithoutAnswerIsAbandonedAfterTenSecondsAndAskedAgainFifteenLater) {
    // The answer is held back for 600 seconds, far longer than the 25 this test runs, so the
    // request can end only by being abandoned.
    AdWorld world({.serverArgs = {"--fail", std::string(kNgPath) + "=slow", "--delay-ms", "600000"},
                   .settle = false});
    AdManager& ads = world.createAdManager();
    world.seconds(9);
    EXPECT_EQ(world.http->pending(), 1u);
    world.seconds(1);
    EXPECT_EQ(world.http->pending(), 0u) << "not abandoned after 10 seconds";
    world.seconds(14);
    EXPECT_EQ(world.fetchedCount(kNgPath), 1);
    // The 15-second wait counts from the abandonment, not from the request: 10 + 15 = 25 seconds.
    world.seconds(1);
    EXPECT_EQ(world.fetchedCount(kNgPath), 2);
    EXPECT_TRUE(ads.adNG->get_ng_list().empty());
}

TEST(AdNgList, OnlyANonEmptyGoodAnswerReplacesTheList) {
    struct Case {
        const char* mode;
        bool replaced;
        bool askedAgain;
    };
    // The empty answer is the odd one: it keeps the old list like a failure, yet ends the asking
    // like a success.
    for (Case c : {Case{"ok", true, false}, Case{"empty", false, false}, Case{"404", false, true},
                   Case{"dead", false, true}}) {
        SCOPED_TRACE(c.mode);
        AdWorld world({.serverArgs = {"--fail", std::string(kNgPath) + "=" + c.mode}});
        storeList(world, {"/kept/"});
        world.createAdManager();
        // Long enough for the retry at 15 seconds, which is what tells the failing modes from the
        // others.
        world.seconds(16);
        EXPECT_EQ(storedList(world) != StoreValue::Array{"/kept/"}, c.replaced);
        EXPECT_EQ(world.fetchedCount(kNgPath) > 1, c.askedAgain);
    }
}

TEST(AdNgList, EntriesMatchAsTrimmedFragmentsAndEmptyOnesNever) {
    AdWorld world({.serverArgs = {"--fail", std::string(kNgPath) + "=dead"}});
    // The first entry matches only once its blank and carriage return are trimmed. The others trim
    // to nothing, and an empty fragment would be found in every address.
    storeList(world, {" /adnet/\r", "", "  ", "\n"});
    AdManager& ads = world.createAdManager();
    EXPECT_TRUE(ads.adNG->matches("http://x/adnet/click"));
    EXPECT_FALSE(ads.adNG->matches("http://x/landing/cloth"));
    EXPECT_FALSE(ads.adNG->matches(""));
}

TEST(AdNgList, AMissingListIsStoredEmptyAtCreation) {
    AdWorld world({.serverArgs = {"--fail", std::string(kNgPath) + "=dead"}});
    world.createAdManager();
    // Read directly, because storedList would give an empty array for a missing value too.
    auto value = world.sim.stores.open("ng_ad_string")->get(std::string(save_key::NG_ARRAY));
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, StoreValue(StoreValue::Array{}));
}

}  // namespace
}  // namespace glintory::game
