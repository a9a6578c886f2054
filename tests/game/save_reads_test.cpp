// Every read of the save data goes through the typed reader, so every part of the game reads a
// key the same way, also where a damaged or foreign save holds a value of an unexpected kind.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "game/lib/inter_ad_mc.h"
#include "game/lib/pro.h"
#include "game/popup_view.h"
#include "game/shared_object_manager.h"
#include "game/system/ad_manager.h"
#include "game/system/ad_ng.h"
#include "game/system/scene_controller.h"
#include "game/title/title_scene.h"
#include "game/typed_store.h"
#include "support/forwarding_store.h"
#include "support/game_harness.h"

namespace glintory::game {
namespace {

using platform::StoreValue;

/// Notes every read made around the typed reader.
class GuardedStore : public test::ForwardingStore {
public:
    GuardedStore(std::shared_ptr<platform::KeyValueStore> inner, std::set<std::string>& rawReads)
        : ForwardingStore(std::move(inner)), rawReads_(rawReads) {}
    std::optional<StoreValue> get(const std::string& key) const override {
        if (!TypedStore::isReading()) rawReads_.insert(name() + "." + key);
        return inner_->get(key);
    }

private:
    std::set<std::string>& rawReads_;
};

TitleScene* titleOf(test::GameHarness& h) {
    return dynamic_cast<TitleScene*>(h.main->sceneController->getStartScene());
}

bool titleTouchable(test::GameHarness& h) {
    TitleScene* t = titleOf(h);
    return t && t->titleMC->currentFrame() == 76;
}

/// Taps `o` and runs the popup's opening or closing frames.
void tapAndSettle(test::GameHarness& h, rt::DisplayObject* o) {
    h.tap(o);
    h.step(10);
}

TEST(SaveReads, EveryReadOfASessionGoesThroughTheTypedReader) {
    test::GameHarness h;
    std::set<std::string> rawReads;
    test::WrappingStores guarded(h.sim.stores, [&](auto store) {
        return std::make_shared<GuardedStore>(std::move(store), rawReads);
    });
    h.sim.backends().stores = &guarded;

    // A first start, then a later one where the notice and the confirmation open.
    h.start();
    ASSERT_TRUE(h.stepUntil([&] { return titleTouchable(h); }, 400));
    h.stop();
    h.store().set("op", 1);
    h.store().set("showedPush", false);
    h.store().flush();
    h.sim.stores.restart();
    Main& m = h.start();
    ASSERT_TRUE(h.stepUntil([&] { return titleTouchable(h); }, 400));
    TitleScene& t = *titleOf(h);
    tapAndSettle(h, t.titleMC->getChildByName("initializeButton"));
    tapAndSettle(h, t.pushView->getChildByName("okButton"));
    tapAndSettle(h, t.resetAlertPop->childByPath("resetAlertView.noButton"));

    // Master data, the NG list, a short and a long absence with the reminder.
    m.pro->getMaxExperiences();
    m.pro->getWashTime(1);
    m.adManager->adNG->matches("http://ads.example/");
    m.onDeactivate();
    h.sim.jump(60'000);
    m.onActivate();
    m.onDeactivate();
    h.sim.jump(901'000);
    m.onActivate();
    h.step(30);

    EXPECT_TRUE(rawReads.empty()) << "read around the typed reader: " << *rawReads.begin();
}

/// Runs a first start, stores the values, and starts again up to the touchable title.
Main& startWithStored(test::GameHarness& h, const std::map<std::string, StoreValue>& values) {
    h.start();
    h.stepUntil([&] { return titleTouchable(h); }, 400);
    h.stop();
    for (const auto& [key, value] : values)
        h.store().set(key, value);
    h.store().flush();
    h.sim.stores.restart();
    Main& m = h.start();
    EXPECT_TRUE(h.stepUntil([&] { return titleTouchable(h); }, 400));
    return m;
}

TEST(SaveReads, TheRootTheTitleAndTheReminderAgreeWhetherTheOpeningWasPlayed) {
    struct Case {
        const char* what;
        StoreValue op;
        bool played;
    };
    const Case cases[] = {
        {"integer 1", 1, true},        {"real 1", 1.0, true}, {"integer 0", 0, false},
        {"Boolean true", true, false}, {"text", "1", false},  {"null", StoreValue{}, false},
    };
    for (const Case& c : cases) {
        test::GameHarness h;
        Main& m = startWithStored(h, {{"op", c.op}});
        // The interstitial's idle display, the title's start button, the noon reminder.
        EXPECT_EQ(m.adManager->interAdMC->getHouchiOn(), c.played) << c.what;
        EXPECT_EQ(titleOf(h)->titleMC->getChildByName("startButton")->visible(), c.played)
            << c.what;
        m.onDeactivate();
        EXPECT_EQ(h.sim.notifications.scheduled.count(1), c.played ? 1u : 0u) << c.what;
    }
}

TEST(SaveReads, TheExperienceTableAndTheTitlesChapterAgreeOnTheForm) {
    struct Case {
        const char* what;
        StoreValue isHuman;
        bool human;
    };
    const Case cases[] = {{"true", true, true},
                          {"false", false, false},
                          {"integer 1", 1, false},
                          {"text", "yes", false}};
    for (const Case& c : cases) {
        test::GameHarness h;
        h.addStandInScenes();
        // The chosen girl's chapter 3 was cut short: the start button plays it again.
        Main& m = startWithStored(h, {{"op", 1},
                                      {"interceptLevelUp", StoreValue::Array{0, 3, 0, 0, 0}},
                                      {"isHuman", c.isHuman}});
        h.tap(titleOf(h)->titleMC->getChildByName("startButton"));
        h.step();
        ASSERT_EQ(m.sceneController->targetClass, "LogTalkScene") << c.what;
        EXPECT_EQ(m.pro->selectHuman, c.human) << c.what;
        EXPECT_EQ(m.pro->getMaxExperiences()[3], c.human ? 120 : 48) << c.what;
    }
}

}  // namespace
}  // namespace glintory::game
