// The game's master data: the fixed numbers and tables, the short texts held by the code, the
// lists read once from the text master, the fields that carry a choice from one scene to the
// next, and the six scenario scripts, loaded and parsed at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/lib/script_lists.h"

namespace glintory::rt {
class MovieClip;
}  // namespace glintory::rt

namespace glintory::platform {
class RandomSource;
class TextFiles;
}  // namespace glintory::platform

namespace glintory::game {

class SharedObjectManager;

class Pro {
public:
    // Limits and intervals.
    static constexpr int MAX_CHARACTER = 4;
    static constexpr int MAX_LEVEL_COUNT = 7;
    static constexpr int MAX_DUST_LEVEL = 6;
    static constexpr int MAX_PRESENT_COUNT = 9;
    static constexpr int MAX_DATE_COUNT = 9;
    static constexpr int MAX_ROOM_PRESENT = 9;
    static constexpr int MAX_CLEANING_LEVEL = 10;
    static constexpr int MAX_CLEANER_COUNT = 9;
    static constexpr int MAX_HAVING_COUNT = 99;
    static constexpr int MAX_JOB_RANK = 9;
    static constexpr int SELECT_BUTTON_COUNT = 3;
    static constexpr int DUST_INTERVAL = 120000;  ///< ms per dust level
    static constexpr int BAD_MATER_BORDER = 40;   ///< percent
    static constexpr int GOOD_MATER_BORDER = 80;  ///< percent

    // Tables by level, rank, date, present or item number (entry 0 a placeholder where the
    // numbers start at 1).
    static constexpr std::array<int, 10> TALK_EX{0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    /// Seconds until the next room talk at level L.
    static constexpr std::array<int, 9> TALK_INTERVAL_VALUES{5, 5, 10, 12, 14, 16, 18, 20, 22};
    /// Experience of present n, and the full experience of date n.
    static constexpr std::array<int, 10> KOHAL_PRESENT_EX{0, 3, 5, 8, 15, 20, 28, 36, 48, 60};
    /// [character][present]: entries 1..6 are KOHAL_PRESENT_EX; entry 0, the placeholder, is
    /// all zeros.
    static constexpr std::array<std::array<int, 10>, 7> GIRLS_PRESENT_EX{
        std::array<int, 10>{}, KOHAL_PRESENT_EX, KOHAL_PRESENT_EX, KOHAL_PRESENT_EX,
        KOHAL_PRESENT_EX,      KOHAL_PRESENT_EX, KOHAL_PRESENT_EX};
    /// Experience a date loses per step of a worse choice.
    static constexpr std::array<int, 10> DATE_EX{0, 1, 1, 2, 2, 3, 4, 6, 8, 10};
    static constexpr std::array<int, 10> DATE_PRICE{0,    1000,  2000,  3000,  4000,
                                                    6000, 10000, 20000, 30000, 100000};
    static constexpr std::array<int, 10> PRESENT_PRICE{0,    1200,  2400,  3600,  4800,
                                                       7000, 12000, 25000, 40000, 120000};
    /// Shifts needed to rise from job rank r.
    static constexpr std::array<int, 10> JOB_EX{5, 10, 20, 35, 50, 60, 70, 80, 90, 100};
    /// Pay of one shift at job rank r.
    static constexpr std::array<int, 10> GET_JOB_VALUE{500,  800,  1200, 1500, 2000,
                                                       2500, 3000, 4000, 5000, 6000};
    /// Base washing time in seconds of item n (entry 0 is 300 like entry 1).
    static constexpr std::array<int, 11> WASH_SPEED{300, 300, 270, 240, 210, 180,
                                                    150, 120, 90,  60,  30};
    static constexpr std::array<int, 10> RANDOM_STANDARD{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    static constexpr std::array<std::string_view, 8> CHAPTER_TITLES{
        "无", "第１章", "第２章", "第３章", "第４章", "第５章", "第６章", "结局"};

    // Colours (24-bit RGB): the names of characters 1..4, and of speakers 4 and above.
    static constexpr std::uint32_t MEGANE_COLOR1 = 0xFF3300;
    static constexpr std::uint32_t MEGANE_COLOR2 = 0xFFFF66;
    static constexpr std::uint32_t MEGANE_COLOR3 = 0xCC6699;
    static constexpr std::uint32_t MEGANE_COLOR4 = 0xCCCCCC;
    static constexpr std::uint32_t OTHER_COLOR = 0x66FF66;
    /// MEGANE_COLOR1..4 by character number; white for any other number.
    static constexpr std::uint32_t meganeColor(int charaNo) {
        constexpr std::uint32_t colours[] = {MEGANE_COLOR1, MEGANE_COLOR2, MEGANE_COLOR3,
                                             MEGANE_COLOR4};
        return charaNo >= 1 && charaNo <= MAX_CHARACTER ? colours[charaNo - 1] : 0xFFFFFF;
    }

    // Short texts.
    static constexpr std::string_view MY_NAME = "我";
    static constexpr std::string_view STAFF_NAME = "店员";
    static constexpr std::string_view MONEY_SUFFIX = "元";
    static constexpr std::string_view COUNT_SUFFIX = "次";
    static constexpr std::string_view JOB_RANK_MAX_TEXT = "现在最高级别！";
    static constexpr std::string_view REPLACE_KEY_FOR_VALUE = "value";
    static constexpr std::string_view TWEET_TEXT = "你喜欢哪个女友？";
    static constexpr std::string_view TALK_FORMAT = "0,body,no,,,,,,";

    /// Reads the text master `textMasta` (text fields by instance name), then starts the six
    /// script loads and returns. The save data gives the form and the cloth level.
    Pro(rt::MovieClip& textMasta, SharedObjectManager& so, platform::TextFiles& textFiles,
        platform::RandomSource& random);
    ~Pro();
    Pro(const Pro&) = delete;
    Pro& operator=(const Pro&) = delete;

    /// The experience table of the current form (the store's `isHuman`), indexed by level.
    const std::array<int, 9>& getMaxExperiences() const;
    /// A 9-field line row: code "0", `body`, the speaker number `talkNo`, six empty fields.
    static TalkRow getTalkText(std::string_view body, int talkNo);
    /// A random order of 0..length − 1 (length held within 0..10).
    std::vector<int> getRandomArray(int length);
    /// Seconds: WASH_SPEED[selectNo] × (cloth level + 1); 0 for an item number outside 0..10.
    int getWashTime(int selectNo) const;

    /// Script parsers, each given the whole text of one file; each keeps it in `outputText`.
    void setStoryText(std::string_view csvText, bool megane = true);
    void setDateText(std::string_view csvText);
    void setTalkText(std::string_view csvText);
    void setPresentText(std::string_view csvText);
    void setMoyaText(std::string_view csvText);

    // Every list reads "" (or an empty row) at an index its text did not reach, so a short text
    // master shows empty texts rather than failing.

    // Reaction texts (index 0 a placeholder).
    TextList girlsPushText;       ///< reminder text of character 1..4
    TextList girlsFukidashiText;  ///< the room's balloons 1..12

    // Lists read from the text master. Line lists start at index 1 (index 0 ""); per-character
    // lists start at index 1 (index 0 empty).
    TextList charaNames;
    TextList jobRankNames;  ///< ranks 0..9, empty lines kept
    TextList presentNames;
    TextList presentDetails;
    CharaTextLists noDetailText;
    CharaTextLists storyTitle;
    CharaTextLists storySummaryText;
    TextList datePlaceNames;
    TextList meganeProfiles;
    TextList talkingCharaName;
    std::string takePresentText;
    TalkArray openingText;  ///< rows from index 0
    TalkArray openingText2;
    TalkArray tutorialText0;
    TalkArray tutorialText1;
    TalkArray noCleaningText;  ///< rows from index 1; index 0 is its placeholder
    TalkArray noActionText;    ///< rows from index 1; index 0 is its placeholder
    TalkArray mayuSpecialText;

    // Scene hand-over fields.
    int selectCharaNo = 1;  ///< the girl the album starts from
    int selectLogCharaNo = 1;
    int selectLogStoryNo = 1;
    bool selectHuman = false;
    bool isLogMode = false;
    int selectShopNo = 1;
    int madeMoney = 0;
    std::string outputText = "无法读取";

    // Parsed scripts (see script_lists.h for their shapes).
    CharaChapterLists charaStory = CharaChapterLists::placeholders(5);
    CharaChapterLists charaStory2 = CharaChapterLists::placeholders(5);
    CharaNormalTalks normalTalks = CharaNormalTalks::placeholders(1);
    CharaDateLists dateTalk = CharaDateLists::placeholders(1);
    CharaChapterLists presentReactions;
    DreamList moyaText;

private:
    void readTextMaster(rt::MovieClip& textMasta);
    void startLoads();

    SharedObjectManager& so_;
    platform::TextFiles& textFiles_;
    platform::RandomSource& random_;
    /// Lets a load that completes after this object is gone find out.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    static constexpr std::array<int, 9> MAX_EXPERIENCES{1, 8, 20, 48, 100, 160, 220, 260, 320};
    static constexpr std::array<int, 9> MAX_EXPERIENCES2{1, 60, 60, 120, 200, 300, 380, 460, 500};
};

}  // namespace glintory::game
