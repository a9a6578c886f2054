// The game's master data: text-master lists, store-dependent tables and the script loads.
#include "game/lib/pro.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "game/common/my_util.h"
#include "game/lib/script_parser.h"
#include "platform/key_value_store.h"
#include "platform/random_source.h"
#include "platform/text_files.h"
#include "runtime/log.h"
#include "runtime/movie_clip.h"
#include "runtime/text_field.h"

namespace glintory::game {

static_assert(kScriptCharacterParts == Pro::MAX_CHARACTER);
static_assert(kTalkLevelSections == Pro::MAX_LEVEL_COUNT - 1);

namespace {

/// A stored value in a condition: unset, false, 0, NaN and "" are false.
bool truthy(const platform::StoreValue& v) {
    if (v.isBool()) return v.asBool();
    if (v.isInt()) return v.asInt() != 0;
    if (v.isReal()) return v.asReal() != 0 && !std::isnan(v.asReal());
    if (v.isString()) return !v.asString().empty();
    return v.isArray();
}

/// Entry `index` of an array value read as an integer; unset (or not a number) reads 0.
int arrayEntryAsInt(const std::optional<platform::StoreValue>& value, std::size_t index) {
    if (!value || !value->isArray() || index >= value->asArray().size()) return 0;
    const platform::StoreValue& v = value->asArray()[index];
    if (v.isInt()) return static_cast<int>(v.asInt());
    if (v.isReal() && std::isfinite(v.asReal())) return static_cast<int>(v.asReal());
    if (v.isBool()) return v.asBool() ? 1 : 0;
    return 0;
}

std::vector<std::string> perCharacter(const std::vector<std::string>& texts) {
    std::vector<std::string> list{""};
    list.insert(list.end(), texts.begin(), texts.end());
    return list;
}

}  // namespace

Pro::Pro(rt::MovieClip& textMasta, platform::KeyValueStore& tarn, platform::TextFiles& textFiles,
         platform::RandomSource& random)
    : tarn_(tarn), textFiles_(textFiles), random_(random) {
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
    auto lineList = [&](const std::string& name) { return MyUtil::textToArray(text(name), "\r"); };
    auto rowTable = [&](const std::string& name, int firstRow) {
        return MyUtil::textToArrayArray(text(name), ",", firstRow, 0);
    };
    auto perCharacterLists = [&](const std::string& prefix) {
        std::vector<std::vector<std::string>> lists(1);
        for (int c = 1; c <= MAX_CHARACTER; ++c)
            lists.push_back(lineList(prefix + std::to_string(c)));
        return lists;
    };
    auto withRowPlaceholder = [](RowList rows) {
        // Rows from index 1: the reading leaves index 0 empty, which is the placeholder.
        TalkArray list;
        list.pushPlaceholder();
        for (std::size_t i = 1; i < rows.size(); ++i)
            list.push(std::move(rows[i]));
        return list;
    };

    charaNames = lineList("charaNameText");
    jobRankNames = MyUtil::textToArray(text("jobRankNameText"), "\r", 0);
    presentNames = lineList("presentNameText");
    girlsPushText = perCharacter({"…打工很忙吗…？", "男友君、再也不会见面了吗？", "好想见到达令啊♪",
                                  "…该不会、是要去别的女人那里吧？"});
    girlsFukidashiText =
        perCharacter({"…要擦一下吗？", "不来擦一下吗？", "想让你来擦一下哦", "亲爱的、来擦一下♪",
                      "谢、谢谢你", "十分感谢哦", "呵呵、谢谢♪", "谢谢你～亲爱的♪", "…摸一下？",
                      "不来摸一下吗？", "想让你来摸一下", "亲爱的、来摸一下♪"});
    mayuSpecialText = rowTable("mayuSpecialText", 0);
    noDetailText = perCharacterLists("presentNoDetailText");
    storyTitle = perCharacterLists("storyTitleText");
    storySummaryText = perCharacterLists("storySummaryText");
    takePresentText = text("takePresentText");
    datePlaceNames = lineList("datePlaceText");
    meganeProfiles = lineList("meganeProfileText");
    openingText = rowTable("openingText", 0);
    openingText2 = rowTable("openingText2", 0);
    noActionText = withRowPlaceholder(rowTable("noActionText", 1));
    tutorialText0 = rowTable("tutorialText0", 0);
    tutorialText1 = rowTable("tutorialText1", 0);
    talkingCharaName = lineList("talkingCharaName");
    noCleaningText = withRowPlaceholder(rowTable("noCleaningText", 1));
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
        std::weak_ptr<bool> alive = alive_;
        std::string file = path;
        textFiles_.load(file, [this, alive, file, parse](std::optional<std::string> content) {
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

const std::array<int, 9>& Pro::getMaxExperiences() const {
    std::optional<platform::StoreValue> isHuman = tarn_.get("isHuman");
    return isHuman && truthy(*isHuman) ? MAX_EXPERIENCES2 : MAX_EXPERIENCES;
}

TalkRow Pro::getTalkText(std::string_view body, int talkNo) {
    // The template's fields, with the text and the speaker put in as whole fields, so that a
    // body holding "no" or a comma cannot shift them.
    TalkRow row = MyUtil::split(TALK_FORMAT, ",");
    row[1] = std::string(body);
    row[2] = std::to_string(talkNo);
    return row;
}

std::vector<int> Pro::getRandomArray(int length) {
    length = std::clamp(length, 0, static_cast<int>(RANDOM_STANDARD.size()));
    std::vector<int> left(RANDOM_STANDARD.begin(), RANDOM_STANDARD.begin() + length);
    std::vector<int> order;
    order.reserve(left.size());
    while (!left.empty()) {
        auto index = static_cast<std::size_t>(std::floor(random_.next() * left.size()));
        index = std::min(index, left.size() - 1);
        order.push_back(left[index]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return order;
}

int Pro::getWashTime(int selectNo) const {
    if (selectNo < 0 || selectNo >= static_cast<int>(WASH_SPEED.size())) {
        rt::logWarning("getWashTime: no item " + std::to_string(selectNo));
        return 0;
    }
    int clothLevel = arrayEntryAsInt(tarn_.get("commandLevel"), 1);
    return WASH_SPEED[static_cast<std::size_t>(selectNo)] * (clothLevel + 1);
}

}  // namespace glintory::game
