// An ad page's title tells an error page from an ad: the slots take a marker anywhere, the
// full-screen ad and the wall only after the first character.
#include "game/common/ad_page_title.h"

#include <gtest/gtest.h>

namespace glintory::game {
namespace {

TEST(AdPageTitle, TellsErrorPagesFromAds) {
    struct Case {
        const char* title;
        bool failedForSlots, failedPastStart;
    };
    const Case cases[] = {
        {"", true, true},
        {"Glintory ads", false, false},
        {"404 Not Found", true, true},  // "Not" stands after the start
        {"404", true, false},
        {"Notice", true, false},
        {"ページが見つかりません", true, false},
        {"Error: ページが見つかりません", true, true},
        {"page 404", true, true},
        {"note", false, false},  // markers are case-sensitive
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isFailedTitle(c.title, TitleMarkers::Anywhere), c.failedForSlots) << c.title;
        EXPECT_EQ(isFailedTitle(c.title, TitleMarkers::PastFirstCharacter), c.failedPastStart)
            << c.title;
    }
}

}  // namespace
}  // namespace glintory::game
