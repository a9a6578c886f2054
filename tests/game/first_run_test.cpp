// The first run reaches the device whole or not at all, and a first run that an earlier build
// left half done is completed at the next start without touching the progress kept.
#include <gtest/gtest.h>

#include "game/popup_view.h"
#include "game/system/scene_controller.h"
#include "game/title/title_scene.h"
#include "support/forwarding_store.h"
#include "support/game_harness.h"
#include "tests/game/save_data_test_support.h"

namespace glintory::game {
namespace {

/// The store after a whole first run on the desktop: the root's keys and the game keys.
platform::MemoryStore::Map wholeFirstRun() {
    auto table = firstRunTable();
    platform::MemoryStore::Map all(table.begin(), table.end());
    all.insert({{"ini", 1}, {"op", 0}, {"ed", 0}, {"review", 0}});
    return all;
}

TEST(FirstRun, AFreshStoreGetsAllOfItInOneFlush) {
    SaveDataFixture f;
    EXPECT_TRUE(f.so.ensureFirstRun());
    EXPECT_EQ(f.flushes(), 1);
    EXPECT_EQ(f.store.committedSnapshot(), wholeFirstRun());
    EXPECT_FALSE(f.so.ensureFirstRun());
    EXPECT_EQ(f.flushes(), 1);  // a whole store needs nothing more
}

TEST(FirstRun, AStoreWhoseFirstRunWasCutShortIsCompletedAndKeepsItsValues) {
    struct Case {
        const char* what;
        platform::MemoryStore::Map stored;
    };
    const Case cases[] = {
        {"only the root's keys were saved", {{"ini", 1}, {"op", 0}, {"ed", 0}, {"review", 0}}},
        {"progress was saved since", {{"ini", 1}, {"op", 1}, {"haveMoney", 500}}},
        {"the marker is of another kind", {{"ini", "done"}, {"haveMoney", 500}}},
        {"a key holds null", {{"ini", 1}, {"showedPush", StoreValue{}}}},
    };
    for (const Case& c : cases) {
        SaveDataFixture f(c.stored);
        LogCapture log;
        EXPECT_FALSE(f.so.ensureFirstRun()) << c.what;
        auto expected = wholeFirstRun();
        for (const auto& [key, value] : c.stored)
            if (!value.isNull()) expected[key] = value;
        EXPECT_EQ(f.store.committedSnapshot(), expected) << c.what;
        EXPECT_EQ(log.countContaining("the first run had not been finished"), 1) << c.what;
    }
}

/// Saves nothing more once the process has made `allowed` flushes, of any store: what a kill
/// right after that flush would leave.
class CutOffStore : public test::ForwardingStore {
public:
    CutOffStore(std::shared_ptr<platform::KeyValueStore> inner, int& flushesLeft, bool& cut)
        : ForwardingStore(std::move(inner)), flushesLeft_(flushesLeft), cut_(cut) {}
    bool flush() override {
        if (!hasPendingChanges()) return true;
        if (flushesLeft_ == 0) return !(cut_ = true);
        --flushesLeft_;
        return inner_->flush();
    }

private:
    int& flushesLeft_;
    bool& cut_;
};

TitleScene* titleOf(test::GameHarness& h) {
    return dynamic_cast<TitleScene*>(h.main->sceneController->getStartScene());
}

bool titleTouchable(test::GameHarness& h) {
    TitleScene* t = titleOf(h);
    return t && t->titleMC->currentFrame() == 76;
}

TEST(FirstRun, AFirstStartCutOffAfterAnyFlushEndsInAWholeSaveAtTheNextStart) {
    bool cut = true;
    for (int allowed = 0; cut; ++allowed) {
        SCOPED_TRACE("flushes saved before the end: " + std::to_string(allowed));
        test::GameHarness h;
        h.addStandInScenes();
        int flushesLeft = allowed;
        cut = false;
        test::WrappingStores cutOff(h.sim.stores, [&](auto store) {
            return std::make_shared<CutOffStore>(std::move(store), flushesLeft, cut);
        });
        h.sim.backends().stores = &cutOff;
        h.start();
        ASSERT_TRUE(h.stepUntil([&] { return titleTouchable(h); }, 400));
        h.stop();

        h.sim.backends().stores = &h.sim.stores;
        h.start();
        ASSERT_TRUE(h.stepUntil([&] { return titleTouchable(h); }, 400));
        for (const auto& [key, value] : wholeFirstRun())
            EXPECT_EQ(h.store().get(key), value) << key;
        // On the desktop the new start leads straight into the opening, without the notice.
        TitleScene& title = *titleOf(h);
        h.tap(title.titleMC->getChildByName("initializeButton"));
        h.step();
        EXPECT_TRUE(title.popupView->viewQueue.empty());
        EXPECT_EQ(h.main->sceneController->targetClass, "OPScene");
    }
}

}  // namespace
}  // namespace glintory::game
