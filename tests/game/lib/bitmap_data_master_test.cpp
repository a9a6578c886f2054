// The picture cache: one lookup per class name, new display objects over the kept picture.
#include "game/lib/bitmap_data_master.h"

#include <gtest/gtest.h>

#include "runtime/asset_library.h"
#include "tests/game/save_data_test_support.h"

namespace glintory::game {
namespace {

// One known picture, 40 by 36, so that any other name is a miss.
rt::AssetLibrary libraryWithHeart() {
    rt::AssetLibrary library;
    library.addPicture({"Heart", "heart.svg", 40, 36});
    return library;
}

// Equal pointers from getBitmapData show that the record is shared, while each getBitmap call
// gives a new object pointing to that same record. The library is declared before the cache, so it
// is destroyed after it.
TEST(BitmapDataMasterTest, KeepsThePictureOfAClassNameAndBuildsDisplayObjectsOverIt) {
    rt::AssetLibrary library = libraryWithHeart();
    BitmapDataMaster cache(library);

    auto first = cache.getBitmapData("Heart");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 40);
    EXPECT_EQ(cache.getBitmapData("Heart"), first);
    EXPECT_EQ(cache.size(), 1u);

    auto a = cache.getBitmap("Heart");
    auto b = cache.getBitmap("Heart");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(&a->info(), first.get());
    EXPECT_EQ(a->contentBounds().width, 40);

    // Clearing empties the cache only; first still holds the record, and the next lookup finds the
    // same one.
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.getBitmapData("Heart"), first);  // the library's own record again
}

TEST(BitmapDataMasterTest, AnUnknownNameGivesNothingAndIsLoggedOnce) {
    LogCapture log;
    rt::AssetLibrary library = libraryWithHeart();
    BitmapDataMaster cache(library);
    EXPECT_EQ(cache.getBitmapData("Star"), nullptr);
    EXPECT_EQ(cache.getBitmap("Star"), nullptr);
    EXPECT_EQ(log.countContaining("\"Star\""), 1);
    // Both lookups missed but left one log line, and a miss must not count as a kept picture.
    EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
}  // namespace glintory::game
