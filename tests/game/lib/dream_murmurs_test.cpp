// The second girl's murmurs: each plain form is replaced once, the Chinese pair as the Japanese.
#include "game/lib/dream_murmurs.h"

#include <gtest/gtest.h>

namespace glintory::game {
namespace {

TEST(DreamMurmurs, TheFirstOccurrenceOfEachMurmurBecomesPolite) {
    struct Case {
        std::string line, expected;
    };
    const Case cases[] = {
        {"……君……。", "……男友君……。"},
        {"……君……，……君……", "……男友君……，……男友君……"},
        {"……君……。……君……。", "……男友君……。……君……。"},
        {"……くん…。", "……さん…。"},
        {"……くん…、………く、ん…。", "……さん…、………さ、ん…。"},
        {"你是谁？", "你是谁？"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(politeMurmurs(c.line), c.expected) << c.line;
}

}  // namespace
}  // namespace glintory::game
