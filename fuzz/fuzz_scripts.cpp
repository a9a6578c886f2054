// libFuzzer entry for one script parser (chosen by GLINTORY_FUZZ_PARSER): normalises the input,
// parses it, checks the result's invariants, runs the shape check and plays every talk array.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "apps/tools/content_lint/script_shape_check.h"
#include "game/common/talk_array_player.h"
#include "game/lib/script_parser.h"

using namespace glintory::game;
using namespace glintory::lint;

namespace {

// Normalises arbitrary bytes, feeds them to one script parser and aborts when an invariant breaks,
// which libFuzzer records as a crash. Each fuzz_ function parses the text, checks where the
// placeholders sit, plays what was parsed and ends with the shape check. The parser is chosen at
// compile time, so the other fuzz_ functions go unused in that build. Diagnostics and shape
// problems are collected but not asserted, since malformed scripts are expected input. REQUIRE
// calls abort itself, so its checks stay on under NDEBUG.
#define REQUIRE(condition)              \
    do {                                \
        if (!(condition)) std::abort(); \
    } while (false)

// The handler answers Wait to odd-numbered actions and Continue to even ones, so one talk can
// exercise both replies.
void play(const TalkArray& talk) {
    TalkArrayPlayer player(talk);
    int waits = 0;
    auto handler = [&](const TalkStep& s) {
        REQUIRE(s.code >= 2 && s.code <= 9);
        return (++waits % 2) ? TalkArrayPlayer::ActionReply::Wait
                             : TalkArrayPlayer::ActionReply::Continue;
    };
    std::size_t steps = 0;
    // Steps other than End are counted against the array's size, so a player that stops advancing
    // aborts instead of hanging: with size 5, the sixth such step fails.
    while (player.step(handler).kind != TalkStep::Kind::End)
        REQUIRE(++steps <= talk.size());
    REQUIRE(player.ended());
}

void playRows(const RowList& rows) {
    play(TalkArray::withPlaceholderFront(rows));
}

void playTalk(const SegmentedTalk& talk) {
    for (const RowList& segment : talk)
        playRows(segment);
}

// Runs before the callers' loops, which start at 1 because entry 0 of each part is a placeholder.
template <class Parts>
void requireFourParts(const Parts& parts) {
    REQUIRE(parts.size() == kScriptCharacterParts);
    for (const auto& part : parts)
        REQUIRE(part.size() >= 1 && part.isPlaceholder(0));
}

[[maybe_unused]] void fuzz_story(std::string_view text, ScriptDiagnostics& d) {
    auto parts = parseStoryParts(text, d);
    requireFourParts(parts);
    // One placeholder goes in first, so the parts pushed below take the indexes from 1 on.
    CharaChapterLists lists = CharaChapterLists::placeholders(1);
    for (auto& part : parts) {
        for (std::size_t n = 1; n < part.size(); ++n)
            playRows(part[n]);
        lists.push(part);
    }
    ScriptProblems problems;
    checkChapterShape(lists, "Story.csv", problems);
}

[[maybe_unused]] void fuzz_present(std::string_view text, ScriptDiagnostics& d) {
    auto parts = parsePresentParts(text, d);
    requireFourParts(parts);
    CharaChapterLists lists = CharaChapterLists::placeholders(1);
    for (auto& part : parts) {
        for (std::size_t n = 1; n < part.size(); ++n)
            playRows(part[n]);
        lists.push(part);
    }
    ScriptProblems problems;
    checkPresentShape(lists, problems);
}

[[maybe_unused]] void fuzz_date(std::string_view text, ScriptDiagnostics& d) {
    auto parts = parseDateParts(text, d);
    requireFourParts(parts);
    CharaDateLists lists = CharaDateLists::placeholders(1);
    for (auto& part : parts) {
        for (std::size_t n = 1; n < part.size(); ++n) {
            for (const RowList& segment : part[n])
                REQUIRE(!segment.empty());
            playTalk(part[n]);
        }
        lists.push(part);
    }
    ScriptProblems problems;
    checkDateShape(lists, problems);
}

[[maybe_unused]] void fuzz_talk(std::string_view text, ScriptDiagnostics& d) {
    auto parts = parseTalkParts(text, d);
    requireFourParts(parts);
    CharaNormalTalks lists = CharaNormalTalks::placeholders(1);
    for (auto& part : parts) {
        // A part holds either its placeholder alone or the full set of sections, never some of
        // them.
        REQUIRE(part.size() == 1 || part.size() == kTalkLevelSections + 1);
        for (std::size_t s = 1; s < part.size(); ++s)
            for (std::size_t t = 1; t < part[s].size(); ++t)
                playTalk(part[s][t]);
        lists.push(part);
    }
    ScriptProblems problems;
    checkTalkShape(lists, problems);
}

[[maybe_unused]] void fuzz_moya(std::string_view text, ScriptDiagnostics& d) {
    DreamList dreams = parseMoyaSections(text, d);
    // Entries 0 and 1 are both placeholders, so the smallest valid list has one real level, at
    // index 2.
    REQUIRE(dreams.size() >= 3 && dreams.isPlaceholder(0) && dreams.isPlaceholder(1));
    for (std::size_t level = 2; level < dreams.size(); ++level)
        for (const TalkArray& piece : dreams[level]) {
            // A piece already carries its placeholder and goes straight to play; playRows would
            // put a second one in front.
            REQUIRE(piece.isPlaceholder(0));
            play(piece);
        }
    ScriptProblems problems;
    checkDreamShape(dreams, problems);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    ScriptDiagnostics d;
    std::string text = normaliseScriptText(input, d);
    REQUIRE(text.find('\n') == std::string::npos);
    // Normalising must be repeatable. The second pass has its own diagnostics, so d keeps only the
    // findings on the real input.
    ScriptDiagnostics again;
    std::string twice = normaliseScriptText(text, again);
    REQUIRE(!again.invalidUtf8 && !again.otherLineEnds);
    // Only one byte-order mark is taken off; a second one is a character of the text.
    if (!again.byteOrderMark) REQUIRE(twice == text);
    GLINTORY_FUZZ_PARSER(text, d);
    // The result is dropped; the call runs the message building on whatever was collected.
    d.messages();
    return 0;
}
