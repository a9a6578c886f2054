// The player's guide, read from the script files.
#include "apps/tools/bot/script_guide.h"

#include "apps/glintory/save_file.h"
#include "game/lib/script_parser.h"

namespace glintory::bot {

namespace {

using game::RowList;
using game::TalkRow;

// The separator keeps the caption borders, so "ab", "c", "d" and "a", "bc", "d" give different
// keys.
std::string choiceKey(const std::array<std::string, 3>& captions) {
    return captions[0] + '\x1f' + captions[1] + '\x1f' + captions[2];
}

/// The file's text, normalised as the game reads it; "" (and an error) when it cannot be read.
std::string readScript(const std::filesystem::path& dir, const std::string& name,
                       game::ScriptDiagnostics& diagnostics, std::vector<std::string>& errors) {
    std::string text;
    if (!app::readWholeFile((dir / "TextFile" / name).string(), text)) {
        // A file that fails to load does not stop the guide: the parser gets an empty text and the
        // error list tells why.
        errors.push_back("cannot read TextFile/" + name);
        return {};
    }
    diagnostics.file = name;
    return game::normaliseScriptText(text, diagnostics);
}

void collect(const std::vector<RowList>& segments, std::vector<TalkRow>& out) {
    for (const RowList& rows : segments)
        out.insert(out.end(), rows.begin(), rows.end());
}

}  // namespace

std::string ScriptGuide::shown(std::string_view text) {
    std::string s(text);
    // The break is a carriage return, and later "@" signs stay: in "a@b@c" just the one after "a"
    // changes.
    if (auto at = s.find('@'); at != std::string::npos) s[at] = '\r';
    return s;
}

ScriptGuide::ScriptGuide(const std::filesystem::path& assetDir, std::vector<std::string>& errors) {
    game::ScriptDiagnostics d;
    std::vector<TalkRow> choiceRows;
    auto talks = game::parseTalkParts(readScript(assetDir, "NormalTalk.csv", d, errors), d);
    for (const auto& sections : talks)
        for (const auto& section : sections.slots())
            if (section)
                for (const auto& talk : section->slots())
                    if (talk) collect(*talk, choiceRows);
    game::ScriptDiagnostics dd;
    auto dates = game::parseDateParts(readScript(assetDir, "Date.csv", dd, errors), dd);
    for (const auto& list : dates)
        for (const auto& date : list.slots())
            if (date) collect(*date, choiceRows);
    // Talks were collected before dates, and a multimap keeps equal keys in insertion order, so
    // the fallback in choice() prefers a talk.
    addChoices(choiceRows);

    for (bool human : {false, true}) {
        game::ScriptDiagnostics ds;
        auto parts = game::parseStoryParts(
            readScript(assetDir, human ? "Story2.csv" : "Story.csv", ds, errors), ds);
        for (int girl = 1; girl <= 4; ++girl)
            for (int chapter = 1; chapter <= 7; ++chapter) {
                // Human chapters follow the glasses ones: human chapter 3 is stored as story 10.
                // The entry exists even when the chapter has no lines.
                std::vector<std::string>& lines = chapters_[{girl, chapter + (human ? 7 : 0)}];
                for (const TalkRow& row : parts[girl - 1][chapter]) {
                    int code = game::talkCode(row);
                    if (code != 0 && code != 1) continue;
                    // In a choice row (code 1) field 3 is the first caption, so the prompt comes
                    // from field 1; a plain row prefers field 3 and uses field 1 when that is
                    // empty.
                    std::string text = game::rowField(row, 3).empty() || code == 1
                                           ? game::rowField(row, 1)
                                           : game::rowField(row, 3);
                    // Ends this chapter; the marker itself and the rows after it are not lines to
                    // show.
                    if (code == 0 && text == "finish") break;
                    lines.push_back(shown(text));
                }
            }
    }
}

void ScriptGuide::addChoices(const std::vector<TalkRow>& rows) {
    for (const TalkRow& row : rows) {
        if (game::talkCode(row) != 1) continue;
        std::array<std::string, 3> captions{game::rowField(row, 3), game::rowField(row, 4),
                                            game::rowField(row, 5)};
        // Caption and value share an index: fields 3 and 6 belong to the first answer, 5 and 8 to
        // the third.
        ChoiceValues values{game::fieldToInt(game::rowField(row, 6)),
                            game::fieldToInt(game::rowField(row, 7)),
                            game::fieldToInt(game::rowField(row, 8))};
        // The prompt is stored as the talk window shows it, since the route player passes choice()
        // the text on screen.
        choices_.emplace(choiceKey(captions),
                         std::make_pair(shown(game::rowField(row, 1)), values));
    }
}

std::optional<ChoiceValues> ScriptGuide::choice(std::string_view prompt,
                                                const std::array<std::string, 3>& captions) const {
    auto [from, to] = choices_.equal_range(choiceKey(captions));
    if (from == to) return std::nullopt;
    for (auto it = from; it != to; ++it)
        if (it->second.first == prompt) return it->second.second;
    // An unknown prompt still gets an answer, the first entry with these captions; nullopt means
    // the captions themselves are unknown.
    return from->second.second;
}

const std::vector<std::string>& ScriptGuide::chapterLines(int girl, int story) const {
    // A static empty list lets a reference be returned for an unknown chapter without adding it to
    // the map.
    static const std::vector<std::string> none;
    auto it = chapters_.find({girl, story});
    return it == chapters_.end() ? none : it->second;
}

}  // namespace glintory::bot
