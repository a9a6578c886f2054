// The story player's tables: speakers' names, prefixes and colours, the lines' colours, and the
// chapter frame's title on either track.
#include <gtest/gtest.h>

#include "game/common/text_write.h"
#include "game/lib/pro.h"
#include "game/story/story_rules.h"
#include "support/game_harness.h"

namespace glintory::game {
namespace {

/// The shipped text master, read once by a root for the whole suite.
class StoryRulesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        h = new test::GameHarness;
        h->start();
    }
    static void TearDownTestSuite() {
        delete h;
        h = nullptr;
    }
    static const Pro& pro() { return *h->main->pro; }
    static inline test::GameHarness* h = nullptr;
};

TEST_F(StoryRulesTest, EachSpeakerHasItsNamePrefixAndColours) {
    struct Case {
        int speaker;
        int girl;
        const char* name;
        std::uint32_t nameColour;
        bool prefixed;
        const char* body;
    };
    const Case cases[] = {
        {1, 1, "小春", 0xFF3300, true, "#FFFFFF"},
        {1, 2, "丽华", 0xFFFF66, true, "#FFFFFF"},
        {1, 3, "奈奈子", 0xCC6699, true, "#FFFFFF"},
        {1, 4, "真由", 0xCCCCCC, true, "#FFFFFF"},
        {2, 1, "我", 0x90D0EF, true, "#D0DCE0"},
        {3, 1, "", 0xFFFFFF, false, "#FFFFFF"},
        {4, 1, "店员", 0x66FF66, true, "#E8FAE3"},
        {5, 2, "店长", 0x66FF66, true, "#E8FAE3"},
        {8, 1, "路人", 0x66FF66, true, "#E8FAE3"},
        {9, 1, "神秘的声音", 0x66FF66, true, "#FFFFFF"},
        {0, 1, "", 0xFFFFFF, true, "#FFFFFF"},
        {-1, 1, "", 0xFFFFFF, true, "#FFFFFF"},
    };
    for (const Case& c : cases) {
        story_rules::Speaker s = story_rules::speakerOf(pro(), c.speaker, c.girl);
        EXPECT_EQ(s.name, c.name) << "speaker " << c.speaker;
        EXPECT_EQ(s.nameColour, c.nameColour) << "speaker " << c.speaker;
        EXPECT_EQ(s.prefixed, c.prefixed) << "speaker " << c.speaker;
        EXPECT_EQ(story_rules::bodyColour(c.speaker), c.body) << "speaker " << c.speaker;
    }
}

TEST_F(StoryRulesTest, GirlsNamesAreColouredInLowerCaseHexUnlessTheLineNamesThePrincess) {
    EXPECT_EQ(TextWrite::colorCode(Pro::meganeColor(1)), "#ff3300");
    EXPECT_EQ(TextWrite::colorCode(Pro::meganeColor(4)), "#cccccc");
    EXPECT_EQ(TextWrite::colorCode(0x0000FF), "#0000ff");
    EXPECT_TRUE(story_rules::coloursNames("小春，早上好。"));
    EXPECT_FALSE(story_rules::coloursNames("……“小春公主”……"));
}

TEST_F(StoryRulesTest, TheLastHumanChapterFrameShowsTitleEightWhileTheCardKeepsSeven) {
    const auto& titles = pro().storyTitle[1];
    ASSERT_NE(titles[7], titles[8]);
    struct Case {
        int chapter;
        bool human;
        int index;
        const char* number;
    };
    const Case cases[] = {{1, false, 1, "第１章"},
                          {7, false, 7, "结局"},
                          {1, true, 1, "第１章"},
                          {7, true, 8, "结局"}};
    for (const Case& c : cases) {
        EXPECT_EQ(story_rules::titleIndex(c.chapter, c.human), c.index);
        EXPECT_EQ(story_rules::chapterFrameTitle(pro(), 1, c.chapter, c.human),
                  std::string(c.number) + "\r" + titles[c.index]);
    }
}

}  // namespace
}  // namespace glintory::game
