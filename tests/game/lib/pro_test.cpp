// The master data: store-dependent tables, the shuffler, built talk rows, the text master read
// from the shipped assets, and the six script loads.
#include "game/lib/pro.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/common/talk_array_player.h"
#include "game/shared_object_manager.h"
#include "platform/sim/memory_store.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_services.h"
#include "platform/sim/sim_text_files.h"
#include "runtime/asset_library.h"
#include "runtime/movie_clip.h"
#include "runtime/text_field.h"
#include "tick_host.h"

namespace glintory::game {
namespace {

using platform::StoreValue;

// The order matters: it is the order in which the requests are expected, and Moya.csv being last
// decides what outputText holds after a full load.
const char* const kScriptPaths[] = {"TextFile/Story.csv",   "TextFile/Story2.csv",
                                    "TextFile/Date.csv",    "TextFile/NormalTalk.csv",
                                    "TextFile/Present.csv", "TextFile/Moya.csv"};

// The asset library is loaded once for the suite and shared, while each test gets its own store,
// clock, files and random source. Tests prepare those first and then call makePro(), because the
// constructor already reads the text master and requests the scripts.
class ProTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::vector<std::string> errors;
        // release() hands the library to the raw static pointer, so TearDownTestSuite() has to
        // delete it.
        library_ = rt::AssetLibrary::load(GLINTORY_ASSET_DIR, errors).release();
    }
    static void TearDownTestSuite() {
        delete library_;
        library_ = nullptr;
    }

    // The clip is kept in the fixture rather than in a local, so it stays alive for as long as the
    // test uses the Pro built from it.
    std::unique_ptr<Pro> makePro() {
        textMasta = library_->createClip("textMasta");
        EXPECT_NE(textMasta, nullptr);
        return std::make_unique<Pro>(*textMasta, so, files, random);
    }

    static rt::AssetLibrary* library_;
    rt::MovieClipPtr textMasta;
    platform::MemoryStore tarn{"tarn"};
    platform::SimClock clock;
    platform::SimDevice device;
    // Members are constructed in declaration order, so tarn, clock and device must stay above the
    // manager that is built from them.
    SharedObjectManager so{tarn, clock, device};
    platform::SimTextFiles files{GLINTORY_ASSET_DIR};
    platform::SimRandom random;
};

rt::AssetLibrary* ProTest::library_ = nullptr;

// The expected values follow WASH_SPEED[argument] times (cloth level + 1). At level 2, argument 9
// gives 60 × 3 = 180, argument 10 gives 30 × 3 = 90 and argument 0 gives 300 × 3 = 900. Arguments
// outside the table's indices 0 to 10 give 0.
TEST_F(ProTest, WashTimeUsesTheStoredClothLevel) {
    auto pro = makePro();
    EXPECT_EQ(pro->getWashTime(1), 300);  // commandLevel unset: cloth level 0
    tarn.set("commandLevel", StoreValue::Array{0, 0, 0, 0, 0});
    EXPECT_EQ(pro->getWashTime(1), 300);
    // The cloth level is the second entry of commandLevel, so this array means level 2. The same
    // Pro is used throughout, so the level has to be read from the store at each call.
    tarn.set("commandLevel", StoreValue::Array{0, 2, 0, 0, 0});
    EXPECT_EQ(pro->getWashTime(9), 180);
    EXPECT_EQ(pro->getWashTime(10), 90);
    EXPECT_EQ(pro->getWashTime(0), 900);
    EXPECT_EQ(pro->getWashTime(11), 0);
    EXPECT_EQ(pro->getWashTime(-1), 0);
}

TEST_F(ProTest, RandomArrayIsAPermutation) {
    auto pro = makePro();
    // The result matches drawing without replacement from 0, 1, 2: 0.5 × 3 picks index 1, which is
    // 1; 0.9 × 2 picks index 1 of the remaining 0, 2, which is 2; 0.0 picks the 0 that is left.
    for (double r : {0.5, 0.9, 0.0})
        random.push(r);
    EXPECT_EQ(pro->getRandomArray(3), (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(pro->getRandomArray(0).empty());
    // No draws are scripted for these rounds, so the order is unknown; sorting checks that each
    // number occurs exactly once.
    for (int i = 0; i < 20; ++i) {
        std::vector<int> order = pro->getRandomArray(3);
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    }
    // A request for more than ten numbers is cut to ten, the length of RANDOM_STANDARD.
    EXPECT_EQ(pro->getRandomArray(25).size(), 10u);
}

// TALK_FORMAT has eight commas and so nine fields. Putting the body into that string and splitting
// afterwards would turn "nobody, no" into two fields and give ten, which is why the body must
// reach its field whole.
TEST_F(ProTest, TalkTextBuildsANineFieldLine) {
    using Row = TalkRow;
    EXPECT_EQ(Pro::getTalkText("X", 3), (Row{"0", "X", "3", "", "", "", "", "", ""}));
    // The body stays one field even where the template's words or commas occur in it.
    EXPECT_EQ(Pro::getTalkText("nobody, no", 3),
              (Row{"0", "nobody, no", "3", "", "", "", "", "", ""}));
}

// The master data's numbers as the game's rules give them, written out apart from the code.
TEST(ProTables, HoldTheGamesRules) {
    using A10 = std::array<int, 10>;
    EXPECT_EQ(Pro::TALK_EX, (A10{0, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // The array lengths are checked as well, since arrays of different lengths do not compare:
    // this table has nine entries where its neighbours have ten.
    EXPECT_EQ(Pro::TALK_INTERVAL_VALUES, (std::array<int, 9>{5, 5, 10, 12, 14, 16, 18, 20, 22}));
    const A10 presentEx{0, 3, 5, 8, 15, 20, 28, 36, 48, 60};
    EXPECT_EQ(Pro::KOHAL_PRESENT_EX, presentEx);
    EXPECT_EQ(Pro::GIRLS_PRESENT_EX.size(), 7u);
    // Girls are numbered from 1, so row 0 is all zeros and the six rows after it share one set of
    // values.
    EXPECT_EQ(Pro::GIRLS_PRESENT_EX[0], A10{});
    for (std::size_t girl = 1; girl <= 6; ++girl)
        EXPECT_EQ(Pro::GIRLS_PRESENT_EX[girl], presentEx) << girl;
    EXPECT_EQ(Pro::DATE_EX, (A10{0, 1, 1, 2, 2, 3, 4, 6, 8, 10}));
    EXPECT_EQ(Pro::DATE_PRICE, (A10{0, 1000, 2000, 3000, 4000, 6000, 10000, 20000, 30000, 100000}));
    EXPECT_EQ(Pro::PRESENT_PRICE,
              (A10{0, 1200, 2400, 3600, 4800, 7000, 12000, 25000, 40000, 120000}));
    EXPECT_EQ(Pro::JOB_EX, (A10{5, 10, 20, 35, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(Pro::GET_JOB_VALUE, (A10{500, 800, 1200, 1500, 2000, 2500, 3000, 4000, 5000, 6000}));
    // Eleven entries, because the wash time is asked for with arguments 0 to 10; getWashTime()
    // returns 0 beyond them.
    EXPECT_EQ(Pro::WASH_SPEED,
              (std::array<int, 11>{300, 300, 270, 240, 210, 180, 150, 120, 90, 60, 30}));
    EXPECT_EQ(Pro::RANDOM_STANDARD, (A10{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The index is the chapter number: 0 is none, 1 to 6 are the numbered chapters and 7 is the
    // ending.
    const std::array<std::string_view, 8> chapters{"无",     "第１章", "第２章", "第３章",
                                                   "第４章", "第５章", "第６章", "结局"};
    EXPECT_EQ(Pro::CHAPTER_TITLES, chapters);

    // Each limit carries its name so that a failure says which one is wrong. The colours are cast
    // to int to fit the same table.
    struct Limit {
        const char* name;
        int value, expected;
    };
    const Limit limits[] = {
        {"MAX_CHARACTER", Pro::MAX_CHARACTER, 4},
        {"MAX_LEVEL_COUNT", Pro::MAX_LEVEL_COUNT, 7},
        {"MAX_DUST_LEVEL", Pro::MAX_DUST_LEVEL, 6},
        {"MAX_PRESENT_COUNT", Pro::MAX_PRESENT_COUNT, 9},
        {"MAX_DATE_COUNT", Pro::MAX_DATE_COUNT, 9},
        {"MAX_ROOM_PRESENT", Pro::MAX_ROOM_PRESENT, 9},
        {"MAX_CLEANING_LEVEL", Pro::MAX_CLEANING_LEVEL, 10},
        {"MAX_CLEANER_COUNT", Pro::MAX_CLEANER_COUNT, 9},
        {"MAX_HAVING_COUNT", Pro::MAX_HAVING_COUNT, 99},
        {"MAX_JOB_RANK", Pro::MAX_JOB_RANK, 9},
        {"SELECT_BUTTON_COUNT", Pro::SELECT_BUTTON_COUNT, 3},
        {"DUST_INTERVAL", Pro::DUST_INTERVAL, 120000},
        {"BAD_MATER_BORDER", Pro::BAD_MATER_BORDER, 40},
        {"GOOD_MATER_BORDER", Pro::GOOD_MATER_BORDER, 80},
        {"MEGANE_COLOR1", static_cast<int>(Pro::MEGANE_COLOR1), 0xFF3300},
        {"MEGANE_COLOR2", static_cast<int>(Pro::MEGANE_COLOR2), 0xFFFF66},
        {"MEGANE_COLOR3", static_cast<int>(Pro::MEGANE_COLOR3), 0xCC6699},
        {"MEGANE_COLOR4", static_cast<int>(Pro::MEGANE_COLOR4), 0xCCCCCC},
        {"OTHER_COLOR", static_cast<int>(Pro::OTHER_COLOR), 0x66FF66},
    };
    for (const Limit& l : limits)
        EXPECT_EQ(l.value, l.expected) << l.name;

    struct Text {
        const char* name;
        std::string_view value, expected;
    };
    const Text texts[] = {
        {"MY_NAME", Pro::MY_NAME, "我"},
        {"STAFF_NAME", Pro::STAFF_NAME, "店员"},
        {"MONEY_SUFFIX", Pro::MONEY_SUFFIX, "元"},
        {"COUNT_SUFFIX", Pro::COUNT_SUFFIX, "次"},
        {"JOB_RANK_MAX_TEXT", Pro::JOB_RANK_MAX_TEXT, "现在最高级别！"},
        {"REPLACE_KEY_FOR_VALUE", Pro::REPLACE_KEY_FOR_VALUE, "value"},
        {"TWEET_TEXT", Pro::TWEET_TEXT, "你喜欢哪个女友？"},
        {"TALK_FORMAT", Pro::TALK_FORMAT, "0,body,no,,,,,,"},
    };
    for (const Text& t : texts)
        EXPECT_EQ(t.value, t.expected) << t.name;
}

// The flag is changed after the Pro is built and the answer changes with it, so the table must be
// chosen at each call and not once in the constructor. An unset flag reads like false.
TEST_F(ProTest, TheExperienceTablesByForm) {
    auto pro = makePro();
    const std::array<int, 9> glasses{1, 8, 20, 48, 100, 160, 220, 260, 320};
    const std::array<int, 9> human{1, 60, 60, 120, 200, 300, 380, 460, 500};
    EXPECT_EQ(pro->getMaxExperiences(), glasses);
    tarn.set("isHuman", true);
    EXPECT_EQ(pro->getMaxExperiences(), human);
    tarn.set("isHuman", false);
    EXPECT_EQ(pro->getMaxExperiences(), glasses);
}

// Both lists count from 1 and keep index 0 spare, hence five entries for four texts and thirteen
// for twelve. The balloons come in runs of four: asking for a wipe from 1, thanks from 5, asking
// for a touch from 9. The local arrays start at 0, so entry n is compared with n - 1.
TEST_F(ProTest, TheReactionTextsOfTheGirls) {
    auto pro = makePro();
    const char* const pushTexts[] = {"…打工很忙吗…？", "男友君、再也不会见面了吗？",
                                     "好想见到达令啊♪", "…该不会、是要去别的女人那里吧？"};
    const char* const balloons[] = {"…要擦一下吗？",     "不来擦一下吗？",  "想让你来擦一下哦",
                                    "亲爱的、来擦一下♪", "谢、谢谢你",      "十分感谢哦",
                                    "呵呵、谢谢♪",       "谢谢你～亲爱的♪", "…摸一下？",
                                    "不来摸一下吗？",    "想让你来摸一下",  "亲爱的、来摸一下♪"};
    EXPECT_EQ(pro->girlsPushText.size(), 5u);
    for (std::size_t n = 1; n <= 4; ++n)
        EXPECT_EQ(pro->girlsPushText[n], pushTexts[n - 1]) << n;
    EXPECT_EQ(pro->girlsFukidashiText.size(), 13u);
    for (std::size_t n = 1; n <= 12; ++n)
        EXPECT_EQ(pro->girlsFukidashiText[n], balloons[n - 1]) << n;
}

TEST_F(ProTest, ReadsTheShippedTextMasterIntoItsLists) {
    auto pro = makePro();
    // Index 0 is an empty filler in lists that count from 1, so four girls make five entries. Job
    // ranks really start at 0, so there the first entry must have text.
    EXPECT_EQ(pro->charaNames.size(), 5u);
    EXPECT_EQ(pro->charaNames[0], "");
    EXPECT_EQ(pro->jobRankNames.size(), 10u);  // ranks 0..9
    EXPECT_FALSE(pro->jobRankNames[0].empty());
    EXPECT_EQ(pro->presentNames.size(), 10u);
    EXPECT_EQ(pro->presentDetails.size(), 10u);
    EXPECT_EQ(pro->datePlaceNames.size(), 10u);
    EXPECT_EQ(pro->meganeProfiles.size(), 5u);
    EXPECT_EQ(pro->talkingCharaName.size(), 11u);  // speakers 1..10
    ASSERT_EQ(pro->noDetailText.size(), 5u);
    ASSERT_EQ(pro->storyTitle.size(), 5u);
    ASSERT_EQ(pro->storySummaryText.size(), 5u);
    for (int c = 1; c <= Pro::MAX_CHARACTER; ++c) {
        EXPECT_EQ(pro->noDetailText[c].size(), 10u) << c;
        // Nine entries are the filler at 0, chapters 1 to 7 and the human ending at 8.
        EXPECT_EQ(pro->storyTitle[c].size(), 9u) << c;  // chapters 1..7 and the human ending
        EXPECT_EQ(pro->storySummaryText[c].size(), 9u) << c;
        EXPECT_FALSE(pro->storyTitle[c][8].empty()) << c;
    }
    // Both words must come through reading unreplaced, since they mark where the names belong in
    // the text.
    EXPECT_NE(pro->takePresentText.find("girlsName"), std::string::npos);
    EXPECT_NE(pro->takePresentText.find("presentName"), std::string::npos);

    // Row tables: rows and fields from 0, each row cut at its first empty field.
    EXPECT_EQ(pro->openingText.size(), 14u);
    EXPECT_EQ(pro->openingText2.size(), 3u);
    EXPECT_EQ(pro->tutorialText0.size(), 4u);
    EXPECT_EQ(pro->tutorialText1.size(), 4u);
    EXPECT_EQ(pro->mayuSpecialText.size(), 5u);
    // Cutting at the first empty field means that a line like "0,text,1,," gives a row of three
    // fields. Each row therefore needs a code, a text and a speaker at the least, and none of its
    // fields may be empty.
    for (const TalkArray* table : {&pro->openingText, &pro->openingText2, &pro->mayuSpecialText})
        for (std::size_t i = 0; i < table->size(); ++i) {
            const TalkRow& r = (*table)[i];
            EXPECT_GE(r.size(), 3u);
            EXPECT_TRUE(std::none_of(r.begin(), r.end(), [](auto& f) { return f.empty(); }));
        }
    // Rows from 1: index 0 is the talk's placeholder.
    for (const TalkArray* table : {&pro->noCleaningText, &pro->noActionText}) {
        // Four entries are the placeholder and three rows. A talk code of 0 at index 1 shows that
        // the real rows begin there.
        EXPECT_EQ(table->size(), 4u);
        EXPECT_TRUE(table->isPlaceholder(0));
        EXPECT_EQ(talkCode((*table)[1]), 0);
    }
}

// With an empty clip each lookup fails and is reported with the field's name in quotes, so the log
// shows the order in which the constructor reads its fields.
TEST_F(ProTest, ReadsTheTextMasterInItsOrderAndSurvivesMissingFields) {
    // The capture has to exist before the Pro, because the reports are made during construction.
    test::LogCapture log;
    rt::MovieClip empty;
    Pro pro(empty, so, files, random);
    std::vector<std::string> fields;
    for (const std::string& line : log.lines) {
        auto open = line.find('"'), close = line.rfind('"');
        // The name is what lies between the first and the last quote; lines without a quote are
        // passed over.
        if (open != std::string::npos) fields.push_back(line.substr(open + 1, close - open - 1));
    }
    const std::vector<std::string> expected = {
        "charaNameText",        "jobRankNameText",      "presentNameText",
        "mayuSpecialText",      "presentNoDetailText1", "presentNoDetailText2",
        "presentNoDetailText3", "presentNoDetailText4", "storyTitleText1",
        "storyTitleText2",      "storyTitleText3",      "storyTitleText4",
        "storySummaryText1",    "storySummaryText2",    "storySummaryText3",
        "storySummaryText4",    "takePresentText",      "datePlaceText",
        "meganeProfileText",    "openingText",          "openingText2",
        "noActionText",         "tutorialText0",        "tutorialText1",
        "talkingCharaName",     "noCleaningText",       "presentDetailText"};
    EXPECT_EQ(fields, expected);
    // Only the filler at index 0 remains in a list counted from 1, while row tables become
    // entirely empty. The push texts keep their five entries, as they do not come from the text
    // master.
    EXPECT_EQ(pro.charaNames.size(), 1u);
    EXPECT_TRUE(pro.openingText.empty());
    EXPECT_EQ(pro.girlsPushText.size(), 5u);
}

TEST_F(ProTest, AShortTextMasterReadsEmptyTextsWhereItsListsStopShort) {
    test::LogCapture quiet;  // the fields left out are reported
    rt::MovieClip shortMaster;
    // Each field is a named child of the clip, since the reader finds its texts by name.
    auto field = [&](const char* name, const char* text) {
        auto f = std::make_shared<rt::TextField>();
        f->setName(name);
        f->setText(text);
        shortMaster.addChild(f);
    };
    field("charaNameText", "小春");
    field("jobRankNameText", "见习");
    field("storyTitleText1", "开始\r\r第二章");  // an empty line ends the list
    field("talkingCharaName", "小春\r我");
    field("openingText", "0,你好,3");
    Pro pro(shortMaster, so, files, random);

    EXPECT_EQ(pro.charaNames[1], "小春");
    EXPECT_EQ(pro.storyTitle[1][1], "开始");
    EXPECT_EQ(pro.openingText[0], (TalkRow{"0", "你好", "3"}));
    // The label names the read in a failure message, since the compared text is empty in each
    // case.
    struct Read {
        const char* list;
        const std::string& text;
    };
    // These reads go past the end of lists that stopped early, that had no field at all, or that
    // are simply shorter than the index, such as balloon 40 of 12. Each must give an empty text
    // rather than fail, at either level of a nested list.
    const Read reads[] = {
        {"girl 4's name", pro.charaNames[4]},
        {"job rank 9", pro.jobRankNames[9]},
        {"story title past the empty line", pro.storyTitle[1][2]},
        {"story title of a girl without a field", pro.storyTitle[3][7]},
        {"summary past the girls", pro.storySummaryText[9][1]},
        {"speaker 6", pro.talkingCharaName[6]},
        {"balloon 40", pro.girlsFukidashiText[40]},
        {"reminder text 5", pro.girlsPushText[5]},
        {"present detail 9", pro.presentDetails[9]},
        {"present balloon 9 of girl 2", pro.noDetailText[2][9]},
    };
    for (const Read& r : reads)
        EXPECT_EQ(r.text, "") << r.list;
    // Row tables behave likewise: an index past the single row, or into a table whose field is
    // absent, gives an empty row.
    EXPECT_TRUE(pro.openingText[5].empty());
    EXPECT_TRUE(pro.openingText2[0].empty());
}

// The constructor only sends the requests; the contents arrive when pump() is called. Until then
// the lists must already be usable, so they start with placeholders.
TEST_F(ProTest, LoadsTheSixScriptsInOrderWithoutWaiting) {
    auto pro = makePro();
    EXPECT_EQ(files.requested(),
              std::vector<std::string>(std::begin(kScriptPaths), std::end(kScriptPaths)));
    // Nothing has arrived yet: the first contents.
    EXPECT_EQ(pro->charaStory, CharaChapterLists::placeholders(5));
    EXPECT_EQ(pro->charaStory2, CharaChapterLists::placeholders(5));
    EXPECT_EQ(pro->dateTalk, CharaDateLists::placeholders(1));
    EXPECT_EQ(pro->normalTalks, CharaNormalTalks::placeholders(1));
    EXPECT_TRUE(pro->presentReactions.empty());
    EXPECT_TRUE(pro->moyaText.empty());
    EXPECT_EQ(pro->outputText, "无法读取");

    // Capturing starts after construction, so what it collects comes from reading the scripts, and
    // the shipped files must give no complaint.
    test::LogCapture log;
    EXPECT_EQ(files.pump(), 6);
    // The streamed message is evaluated only when the check fails, and then there is at least one
    // line, so front() is never called on an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_EQ(pro->charaStory.size(), 5u);
    // Eight entries are the placeholder and seven chapters.
    EXPECT_EQ(pro->charaStory2[4].size(), 8u);
    EXPECT_EQ(pro->dateTalk.size(), 5u);
    EXPECT_EQ(pro->normalTalks.size(), 5u);
    EXPECT_EQ(pro->presentReactions.size(), 5u);
    EXPECT_TRUE(pro->presentReactions.isPlaceholder(0));
    EXPECT_EQ(pro->moyaText.size(), 8u);
    EXPECT_EQ(pro->outputText.substr(0, 2), "0,");  // Moya.csv came last
}

// nullopt stands for a file that cannot be read and "" for one that is there but has no content.
// Both leave the first contents in place, each with its own message, and neither stops the
// remaining files.
TEST_F(ProTest, AMissingOrEmptyFileKeepsItsListsAndSaysSo) {
    files.override("TextFile/Story.csv", std::nullopt);
    files.override("TextFile/Date.csv", "");
    auto pro = makePro();
    test::LogCapture log;
    files.pump();
    EXPECT_EQ(pro->charaStory, CharaChapterLists::placeholders(5));
    EXPECT_EQ(pro->dateTalk, CharaDateLists::placeholders(1));
    EXPECT_EQ(pro->charaStory2[1].size(), 8u);  // the other files arrived whole
    EXPECT_TRUE(log.contains("TextFile/Story.csv: could not be read"));
    EXPECT_TRUE(log.contains("Date.csv: the file is empty"));
}

// The second argument false directs the text to charaStory2, the list of Story2.csv, so charaStory
// must stay equal to the copy taken after the load.
TEST_F(ProTest, ABrokenFileChangesOnlyItsOwnList) {
    auto pro = makePro();
    files.pump();
    CharaChapterLists story = pro->charaStory;
    test::LogCapture log;
    // The text has one three-field row, an empty row closing the chapter, LF line ends and no end
    // row. That explains the three messages: line ends, one character part of four, and one short
    // row.
    pro->setStoryText("0,only,1\n,,,,,,,,\n", false);
    EXPECT_EQ(pro->charaStory, story);
    EXPECT_EQ(pro->charaStory2[1], ChapterList::withPlaceholderFront({{{"0", "only", "1"}}}));
    // The load had filled these lists with chapters. Falling back to the placeholder alone shows
    // that new text replaces the whole list instead of merging into it.
    for (std::size_t c = 2; c <= 4; ++c)
        EXPECT_EQ(pro->charaStory2[c].size(), 1u);
    EXPECT_TRUE(log.contains("Story2.csv: LF or CR LF line ends read as CR"));
    EXPECT_TRUE(log.contains("Story2.csv: 1 character parts of 4"));
    EXPECT_TRUE(log.contains("Story2.csv: 1 rows with fewer than 9 fields"));
    // outputText holds the text after the line ends were turned into CR, not the text as passed
    // in.
    EXPECT_EQ(pro->outputText, "0,only,1\r,,,,,,,,\r");
}

// The Pro is destroyed while its six requests are still waiting. They are delivered all the same,
// so the callbacks must not touch the object that is gone.
TEST_F(ProTest, ALoadArrivingAfterTheMasterDataIsGoneIsDropped) {
    makePro().reset();
    EXPECT_EQ(files.pump(), 6);
}

TEST_F(ProTest, APresentReactionPlaysItsNarrationAndSkipsTheEmptyFirstRow) {
    auto pro = makePro();
    files.pump();
    // This is girl 2's first reaction. Its first row is a single empty field, left over from the
    // end row of the girl before.
    const RowList& reaction = pro->presentReactions[2][1];
    ASSERT_EQ(reaction.front(), TalkRow{""});
    RowList rows{Pro::getTalkText("narration", 3)};
    rows.insert(rows.end(), reaction.begin(), reaction.end());
    // The rows need a placeholder in front because the player begins at index 1; without it the
    // narration would be lost.
    TalkArrayPlayer talk(TalkArray::withPlaceholderFront(rows));
    TalkStep first = talk.step();
    EXPECT_EQ(first.text, "narration");
    EXPECT_EQ(first.speaker, 3);
    // The search starts after the empty row and finds the first row with code 0, which is the one
    // the second step must return. The player has to pass over the empty row, whose code is -1,
    // without stopping or ending the talk.
    auto firstShown = std::find_if(reaction.begin() + 1, reaction.end(),
                                   [](const TalkRow& r) { return talkCode(r) == 0; });
    ASSERT_NE(firstShown, reaction.end());
    EXPECT_EQ(talk.step().row, *firstShown);  // the one-field row was read past
}

}  // namespace
}  // namespace glintory::game
