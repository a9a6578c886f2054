// The master data's script parsers: each normalises one file's text, parses it and logs what a
// well-formed file would not hold.
#include <string>

#include "game/lib/pro.h"
#include "game/lib/script_parser.h"
#include "runtime/log.h"

namespace glintory::game {

namespace {

/// Normalises `csvText` into `outputText`; false (with a log line) when there is nothing to parse.
bool prepare(std::string_view csvText, ScriptDiagnostics& diagnostics, std::string& outputText) {
    // The setters pass the same outputText here, so each call overwrites the text left by the one
    // before; the parsers take views into it, and the rows they return hold copies.
    outputText = normaliseScriptText(csvText, diagnostics);
    diagnostics.empty = outputText.empty();
    return !diagnostics.empty;
}

// Called after the parse, because the parsers fill in the counts that the messages quote; a
// well-formed file logs nothing.
void report(const ScriptDiagnostics& diagnostics) {
    for (const std::string& message : diagnostics.messages())
        rt::logWarning(message);
}

}  // namespace

// The flag picks the logged file name and the target list together. An empty text leaves the
// target as it was; otherwise entries 1 to 4 are replaced, even by a part holding only its
// placeholder.
void Pro::setStoryText(std::string_view csvText, bool megane) {
    ScriptDiagnostics diagnostics{megane ? "Story.csv" : "Story2.csv"};
    if (prepare(csvText, diagnostics, outputText)) {
        auto parts = parseStoryParts(outputText, diagnostics);
        CharaChapterLists& target = megane ? charaStory : charaStory2;
        for (std::size_t k = 1; k <= parts.size(); ++k)
            target.set(k, std::move(parts[k - 1]));
    }
    report(diagnostics);
}

// Appends where setStoryText stores by index, so character 1 lands at entry 1 only when dateTalk
// already holds exactly one entry.
void Pro::setDateText(std::string_view csvText) {
    ScriptDiagnostics diagnostics{"Date.csv"};
    if (prepare(csvText, diagnostics, outputText))
        for (DateList& dates : parseDateParts(outputText, diagnostics))
            dateTalk.push(std::move(dates));
    report(diagnostics);
}

void Pro::setTalkText(std::string_view csvText) {
    ScriptDiagnostics diagnostics{"NormalTalk.csv"};
    if (prepare(csvText, diagnostics, outputText))
        for (CharaTalkSections& sections : parseTalkParts(outputText, diagnostics))
            normalTalks.push(std::move(sections));
    report(diagnostics);
}

void Pro::setPresentText(std::string_view csvText) {
    ScriptDiagnostics diagnostics{"Present.csv"};
    if (prepare(csvText, diagnostics, outputText)) {
        auto parts = parsePresentParts(outputText, diagnostics);
        for (std::size_t k = 1; k <= parts.size(); ++k)
            presentReactions.set(k, std::move(parts[k - 1]));
    }
    report(diagnostics);
}

// The dream file is not split by character, so the whole list is replaced at once.
void Pro::setMoyaText(std::string_view csvText) {
    ScriptDiagnostics diagnostics{"Moya.csv"};
    if (prepare(csvText, diagnostics, outputText))
        moyaText = parseMoyaSections(outputText, diagnostics);
    report(diagnostics);
}

}  // namespace glintory::game
