// The game's master data: text-master lists, store-dependent tables and the script loads.
#include "game/lib/pro.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "game/common/my_util.h"
#include "game/lib/script_parser.h"
#include "game/shared_object_manager.h"
#include "platform/random_source.h"
#include "platform/text_files.h"
#include "runtime/log.h"
#include "runtime/movie_clip.h"
#include "runtime/text_field.h"

namespace glintory::game {

// Fills the master data in two stages and answers small questions about it. The constructor reads
// the text master at once, then asks for six script files, whose callbacks parse each text into
// its lists when it arrives. Until then, or when a file cannot be read, those lists keep their
// placeholders. The lookups at the end combine the fixed tables with the save's current form and
// cloth level.
static_assert(kScriptCharacterParts == Pro::MAX_CHARACTER);
// The parser's section count is defined elsewhere; a change on one side alone stops the build.
// Here it must be 7 − 1 = 6.
static_assert(kTalkLevelSections == Pro::MAX_LEVEL_COUNT - 1);

namespace {

// The placeholder takes index 0, so the first text is number 1 and a character number can be used
// as the index unchanged.
TextList perCharacter(std::vector<std::string> texts) {
    return TextList::withPlaceholderFront(std::move(texts));
}

}  // namespace

// The save, the file loader and the random source are held by reference and must live as long as
// this object.
Pro::Pro(rt::MovieClip& textMasta, SharedObjectManager& so, platform::TextFiles& textFiles,
         platform::RandomSource& random)
    : so_(so), textFiles_(textFiles), random_(random) {
    readTextMaster(textMasta);
    startLoads();
}

Pro::~Pro() {
    *alive_ = false;
}

void Pro::readTextMaster(rt::MovieClip& textMasta) {
    auto text = [&](const std::string& name) -> std::string {
        if (auto* field = dynamic_cast<rt::TextField*>(textMasta.getChildByName(name)))
            return field->text();
        rt::logError("text master: no text field \"" + name + "\"; its list stays empty");
        return {};
    };
    auto lineList = [&](const std::string& name) {
        return TextList::of(MyUtil::textToArray(text(name), "\r"));
    };
    auto rowTable = [&](const std::string& name) {
        return TalkArray::of(MyUtil::textToArrayArray(text(name), ",", 0, 0));
    };
    auto perCharacterLists = [&](const std::string& prefix) {
        CharaTextLists lists;
        // Fills index 0 so that the list read from prefix + "3" lands at index 3.
        lists.pushPlaceholder();
        for (int c = 1; c <= MAX_CHARACTER; ++c)
            lists.push(lineList(prefix + std::to_string(c)));
        return lists;
    };
    auto rowTableBehindPlaceholder = [&](const std::string& name) {
        // Rows from index 1: the reading leaves index 0 empty, which is the placeholder.
        RowList rows = MyUtil::textToArrayArray(text(name), ",", 1, 0);
        TalkArray list;
        list.pushPlaceholder();
        for (std::size_t i = 1; i < rows.size(); ++i)
            list.push(std::move(rows[i]));
        return list;
    };

    charaNames = lineList("charaNameText");
    // Ranks count from 0, so this list starts at 0 where the other line lists start at 1; rank r
    // reads entry r.
    jobRankNames = TextList::of(MyUtil::textToArray(text("jobRankNameText"), "\r", 0));
    presentNames = lineList("presentNameText");
    girlsPushText = perCharacter({"…打工很忙吗…？", "男友君、再也不会见面了吗？", "好想见到达令啊♪",
                                  "…该不会、是要去别的女人那里吧？"});
    // Three sets of four, at 1..4, 5..8 and 9..12. A text added in the middle would shift every
    // later number.
    girlsFukidashiText =
        perCharacter({"…要擦一下吗？", "不来擦一下吗？", "想让你来擦一下哦", "亲爱的、来擦一下♪",
                      "谢、谢谢你", "十分感谢哦", "呵呵、谢谢♪", "谢谢你～亲爱的♪", "…摸一下？",
                      "不来摸一下吗？", "想让你来摸一下", "亲爱的、来摸一下♪"});
    mayuSpecialText = rowTable("mayuSpecialText");
    noDetailText = perCharacterLists("presentNoDetailText");
    storyTitle = perCharacterLists("storyTitleText");
    storySummaryText = perCharacterLists("storySummaryText");
    takePresentText = text("takePresentText");
    datePlaceNames = lineList("datePlaceText");
    meganeProfiles = lineList("meganeProfileText");
    openingText = rowTable("openingText");
    openingText2 = rowTable("openingText2");
    noActionText = rowTableBehindPlaceholder("noActionText");
    tutorialText0 = rowTable("tutorialText0");
    tutorialText1 = rowTable("tutorialText1");
    talkingCharaName = lineList("talkingCharaName");
    noCleaningText = rowTableBehindPlaceholder("noCleaningText");
    presentDetails = lineList("presentDetailText");
}

void Pro::startLoads() {
    using Parser = std::function<void(Pro&, std::string_view)>;
    const std::pair<const char*, Parser> loads[] = {
        {"TextFile/Story.csv", [](Pro& p, std::string_view t) { p.setStoryText(t); }},
        {"TextFile/Story2.csv", [](Pro& p, std::string_view t) { p.setStoryText(t, false); }},
        {"TextFile/Date.csv", [](Pro& p, std::string_view t) { p.setDateText(t); }},
        {"TextFile/NormalTalk.csv", [](Pro& p, std::string_view t) { p.setTalkText(t); }},
        {"TextFile/Present.csv", [](Pro& p, std::string_view t) { p.setPresentText(t); }},
        {"TextFile/Moya.csv", [](Pro& p, std::string_view t) { p.setMoyaText(t); }},
    };
    for (const auto& [path, parse] : loads) {
        // The callback holds a raw this and may run after the object is gone. It touches this only
        // once the token is both lockable and still true; the weak pointer does not itself keep
        // the token alive.
        std::weak_ptr<bool> alive = alive_;
        std::string file = path;
        textFiles_.load(file, [this, alive, file,
                               parse = parse](std::optional<std::string> content) {
            auto token = alive.lock();
            if (!token || !*token) return;
            if (!content) {
                rt::logWarning(file + ": could not be read; its lists keep their first contents");
                return;
            }
            parse(*this, *content);
        });
    }
}

// Chosen at each call, so a change of form in the save counts from the next call on. Level 3 needs
// 48 in one form and 120 with isHuman set.
const std::array<int, 9>& Pro::getMaxExperiences() const {
    return so_.getIsHuman() ? MAX_EXPERIENCES2 : MAX_EXPERIENCES;
}

// getTalkText("a,b", 2) gives "0", "a,b", "2" and six empty fields.
TalkRow Pro::getTalkText(std::string_view body, int talkNo) {
    // The template's fields, with the text and the speaker put in as whole fields, so that a
    // body holding "no" or a comma cannot shift them.
    TalkRow row = MyUtil::split(TALK_FORMAT, ",");
    row[1] = std::string(body);
    row[2] = std::to_string(talkNo);
    return row;
}

// Draws without putting back. With length 3 and draws 0.5, 0.9 and 0.2, the indices are 1, 1 and
// 0, and the order is 1, 2, 0.
std::vector<int> Pro::getRandomArray(int length) {
    length = std::clamp(length, 0, static_cast<int>(RANDOM_STANDARD.size()));
    std::vector<int> left(RANDOM_STANDARD.begin(), RANDOM_STANDARD.begin() + length);
    std::vector<int> order;
    order.reserve(left.size());
    while (!left.empty()) {
        auto index = static_cast<std::size_t>(std::floor(random_.next() * left.size()));
        // Covers a draw of exactly 1.0, which would give an index one past the end.
        index = std::min(index, left.size() - 1);
        order.push_back(left[index]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return order;
}

int Pro::getWashTime(int selectNo) const {
    // Tested while still signed: as a size_t a negative number would become a huge index.
    if (selectNo < 0 || selectNo >= static_cast<int>(WASH_SPEED.size())) {
        rt::logWarning("getWashTime: no item " + std::to_string(selectNo));
        return 0;
    }
    int clothLevel = so_.getCommandLevel(1);
    // The + 1 makes level 0 give the plain table time. Item 2 at cloth level 1 takes 270 × 2 = 540
    // seconds.
    return WASH_SPEED[static_cast<std::size_t>(selectNo)] * (clothLevel + 1);
}

}  // namespace glintory::game
