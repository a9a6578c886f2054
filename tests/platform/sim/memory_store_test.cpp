// The in-memory store: pending changes over the flushed state, refused flushes, restarts.
#include "platform/sim/memory_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace glintory::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

TEST(MemoryStoreTest, PendingChangesOverlayTheFlushedStateUntilFlushed) {
    // The second flush folds three kinds of change into the flushed state: an overwrite (1 to 2),
    // a new key and a removal.
    MemoryStore store("tarn");
    store.set("kept", 1);
    store.set("dropped", "x");
    ASSERT_TRUE(store.flush());

    store.set("kept", 2);
    store.set("added", true);
    store.remove("dropped");
    // Removing a key that was never set must leave no trace: neither keys() nor a later snapshot
    // may mention it.
    store.remove("neverSet");

    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_EQ(store.get("kept"), StoreValue{2});
    EXPECT_EQ(store.get("dropped"), std::nullopt);
    // ElementsAre also pins the order: "added" comes before "kept" although it was set later. The
    // snapshot checks accept their entries in any order.
    EXPECT_THAT(store.keys(), ElementsAre("added", "kept"));
    EXPECT_THAT(store.committedSnapshot(), UnorderedElementsAre(Pair("kept", StoreValue{1}),
                                                                Pair("dropped", StoreValue{"x"})));

    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_THAT(store.committedSnapshot(),
                UnorderedElementsAre(Pair("kept", StoreValue{2}), Pair("added", StoreValue{true})));
    EXPECT_EQ(store.flushCount(), 2);
}

TEST(MemoryStoreTest, NullIsAValueWhileAnUnsetKeyIsAbsent) {
    MemoryStore store("tarn");
    store.set("placeholder", StoreValue::Null{});
    // get() returns an optional, so a stored null is a filled optional holding StoreValue{}, which
    // differs from the empty optional of an unset key.
    EXPECT_EQ(store.get("placeholder"), StoreValue{});
    EXPECT_EQ(store.get("unset"), std::nullopt);
    EXPECT_THAT(store.keys(), ElementsAre("placeholder"));
}

TEST(MemoryStoreTest, RefusedFlushKeepsTheChangesPendingUntilAFlushSucceeds) {
    MemoryStore store("tarn");
    store.set("money", 100);
    store.setFailFlushes(true);

    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_TRUE(store.committedSnapshot().empty());
    EXPECT_EQ(store.get("money"), StoreValue{100});

    store.setFailFlushes(false);
    EXPECT_TRUE(store.flush());
    EXPECT_THAT(store.committedSnapshot(), ElementsAre(Pair("money", StoreValue{100})));
    // Refused flushes count as flushes too: one refused plus one successful makes 2.
    EXPECT_EQ(store.flushCount(), 2);
    EXPECT_EQ(store.refusedFlushCount(), 1);
}

TEST(MemoryStoreProviderTest, SameNameGivesSameStoreAndRestartKeepsOnlyFlushedValues) {
    MemoryStoreProvider provider;
    auto before = provider.openMemory("tarn");
    EXPECT_EQ(provider.open("tarn"), before);
    EXPECT_NE(provider.open("ng_ad_string"), before);

    before->set("flushed", 1);
    ASSERT_TRUE(before->flush());
    // Set after the flush, so this value exists only as a pending change of this store object when
    // the restart comes.
    before->set("lost", 2);

    provider.restart();
    auto after = provider.openMemory("tarn");
    EXPECT_NE(after, before);
    EXPECT_EQ(after->get("flushed"), StoreValue{1});
    EXPECT_EQ(after->get("lost"), std::nullopt);
    EXPECT_FALSE(after->hasPendingChanges());
    // The old handle still works after the restart and keeps its own pending value; the restart
    // gives later opens a new store instead of wiping this one.
    EXPECT_EQ(before->get("lost"), StoreValue{2});
}

TEST(MemoryStoreProviderTest, RefusesNamesThatAreNotLettersDigitsUnderscoreOrDash) {
    MemoryStoreProvider provider;
    // The empty name is refused as well, and the last name shows that letters outside ASCII do not
    // count as letters.
    for (const char* name : {"", "../tarn", "a/b", "a.b", "a b", "名字"}) {
        EXPECT_THROW(provider.open(name), std::invalid_argument) << name;
    }
    EXPECT_NO_THROW(provider.open("ng_ad-String9"));
}

}  // namespace
}  // namespace glintory::platform
