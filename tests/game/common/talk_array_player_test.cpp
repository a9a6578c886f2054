// The talk-array reader: placeholders, lines, choices, actions that continue or wait, skipped
// codes and the end of a talk.
#include "game/common/talk_array_player.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace glintory::game {
namespace {

using Kind = TalkStep::Kind;
using Reply = TalkArrayPlayer::ActionReply;

/// A step in a few words: "line 1 text", "choice prompt [a|b|c] 3,2,1", "wait 2 arg", "end".
std::string describe(const TalkStep& s) {
    // A choice has three captions and three values, which are printed even when empty. A line
    // shows displayText, where the @ is already a line break, while a waiting step shows its raw
    // text.
    switch (s.kind) {
        case Kind::Line:
            return "line " + std::to_string(s.speaker) + " " + s.displayText;
        case Kind::Choice:
            return "choice " + s.displayText + " [" + s.captions[0] + "|" + s.captions[1] + "|" +
                   s.captions[2] + "] " + std::to_string(s.values[0]) + "," +
                   std::to_string(s.values[1]) + "," + std::to_string(s.values[2]);
        case Kind::Waiting:
            return "wait " + std::to_string(s.code) + " " + s.text;
        case Kind::Action:
            return "action";
        case Kind::End:
            return "end";
    }
    return "?";
}

struct Case {
    const char* name;
    std::vector<std::optional<TalkRow>> entries;  // nullopt: a placeholder 0
    std::vector<std::string> steps;               // what each step gives
    // Left empty, it still checks something: the handler must not have been called in that case.
    std::vector<std::string> actions = {};        // "code argument" given to the handler
};

// Builds the array entry by entry, so a case can put a placeholder anywhere or leave it out in
// front.
TalkArray arrayOf(const std::vector<std::optional<TalkRow>>& entries) {
    TalkArray talk;
    for (const auto& e : entries)
        e ? talk.push(*e) : talk.pushPlaceholder();
    return talk;
}

const std::optional<TalkRow> kZero = std::nullopt;

TEST(TalkArrayPlayer, FollowsTheRulesOfPlaying) {
    // A row holds the code, the text and the speaker. On a line, field 3 replaces the text unless
    // it is empty; on a choice, fields 3 to 5 are the captions and 6 to 8 the values. A step first
    // drops the front entry, whatever it is, which is why "hidden" is not shown. Codes are
    // compared as text: "3" is an action, but "03" is passed over without a call to the handler.
    const std::vector<Case> cases = {
        {"the placeholder is never shown", {kZero, TalkRow{"0", "A", "1"}}, {"line 1 A", "end"}},
        {"a row in front stands as the placeholder",
         {TalkRow{"0", "hidden", "1"}, TalkRow{"0", "B", "2"}},
         {"line 2 B", "end"}},
        {"field 3 replaces the text", {kZero, TalkRow{"0", "Y", "1", "X"}}, {"line 1 X", "end"}},
        {"only the first @ breaks the line",
         {kZero, TalkRow{"0", "a@b@c", "3", "", "", "", "", "", ""}},
         {"line 3 a\rb@c", "end"}},
        {"finish ends the talk unseen",
         {kZero, TalkRow{"0", "A", "1"}, TalkRow{"0", "finish", "1"}, TalkRow{"0", "B", "1"}},
         {"line 1 A", "end", "end"}},
        {"finish as the first line", {kZero, TalkRow{"0", "finish", "3"}}, {"end"}},
        {"unknown codes are skipped within the step",
         {kZero, TalkRow{""}, TalkRow{"12", "x"}, TalkRow{"next"}, TalkRow{"-1"}, kZero,
          TalkRow{"00", "x"}, TalkRow{"03", "heart"}, TalkRow{"09", "back"},
          TalkRow{"0", "A", "1"}},
         {"line 1 A", "end"}},
        {"actions go on at once",
         {kZero, TalkRow{"3", "heart", "0"}, TalkRow{"5", "LIGHT", "0"}, TalkRow{"9", "back"},
          TalkRow{"0", "A", "1"}},
         {"line 1 A", "end"},
         {"3 heart", "5 LIGHT", "9 back"}},
        {"a background waits for its cue",
         {kZero, TalkRow{"4", "park", "0"}, TalkRow{"2", "ParkBG", "0"}, TalkRow{"0", "A", "1"}},
         {"wait 2 ParkBG", "line 1 A", "end"},
         {"4 park", "2 ParkBG"}},
        {"a choice",
         {kZero, TalkRow{"1", "p@q", "1", "c1", "c2", "c3", "3", "2", "1"}},
         {"choice p\rq [c1|c2|c3] 3,2,1", "end"}},
        {"short rows read their missing fields as empty",
         {kZero, TalkRow{"0"}, TalkRow{"1", "p"}},
         {"line 0 ", "choice p [||] 0,0,0", "end"}},
        {"an empty array ends at once", {}, {"end"}},
        {"a lone placeholder ends at once", {kZero}, {"end", "end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> acted;
        auto handler = [&](const TalkStep& s) {
            EXPECT_EQ(s.kind, Kind::Action);
            acted.push_back(std::to_string(s.code) + " " + s.text);
            // Only the background code waits; the other actions let the same step read on to the
            // next line, choice or end.
            return s.code == 2 ? Reply::Wait : Reply::Continue;
        };
        TalkArrayPlayer talk(arrayOf(c.entries));
        std::vector<std::string> steps;
        // The number of steps comes from the expected list, so a case that lists "end" twice also
        // checks that stepping past the end gives the end again.
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            steps.push_back(describe(talk.step(handler)));
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(acted, c.actions);
    }
}

TEST(TalkArrayPlayer, KeepsTheRowOnScreenInFrontUntilTheNextStep) {
    // Three rows and the placeholder in front of them make the four entries counted below.
    TalkArrayPlayer talk(
        TalkArray::withPlaceholderFront({{"0", "A", "1"}, {"2", "BG", "0"}, {"0", "B", "1"}}));
    EXPECT_FALSE(talk.ended());
    EXPECT_EQ(talk.current(), nullptr);  // the placeholder
    EXPECT_EQ(talk.remaining(), 4u);

    // The step drops the placeholder but leaves row A in place, so the line on screen can still be
    // looked up.
    talk.step();
    ASSERT_NE(talk.current(), nullptr);
    EXPECT_EQ(rowField(*talk.current(), 1), "A");

    // The handler's Wait ends the step on the action row itself, which becomes the current one.
    TalkStep s = talk.step([](const TalkStep&) { return Reply::Wait; });
    EXPECT_EQ(s.kind, Kind::Waiting);
    EXPECT_TRUE(talk.waiting());
    EXPECT_EQ(rowField(*talk.current(), 1), "BG");

    // The next step is the cue that ends the waiting: it drops the BG row and reads B. Reaching
    // the end then drops B as well, so nothing is current.
    EXPECT_EQ(talk.step().text, "B");
    EXPECT_FALSE(talk.waiting());
    EXPECT_EQ(talk.step().kind, Kind::End);
    EXPECT_TRUE(talk.ended());
    EXPECT_EQ(talk.current(), nullptr);
}

// With no handler there is nobody to wait for, so even the background row does not stop the step.
TEST(TalkArrayPlayer, WithoutAHandlerActionsAreReadPast) {
    TalkArrayPlayer talk(TalkArray::withPlaceholderFront({{"2", "BG", "0"}, {"0", "A", "1"}}));
    EXPECT_EQ(talk.step().text, "A");
}

TEST(TalkArrayPlayer, ResetPlaysTheChosenBranchBehindItsPlaceholder) {
    TalkArrayPlayer talk(TalkArray::withPlaceholderFront({{"1", "p", "1", "a", "b", "c"}}));
    EXPECT_EQ(talk.step().kind, Kind::Choice);
    // The new talk takes the place of what was left of the old one. It needs its own placeholder,
    // because the next step drops the front entry and would otherwise lose "b".
    talk.reset(TalkArray::withPlaceholderFront({{"0", "b", "2"}, {"0", "ok", "1"}}));
    EXPECT_EQ(talk.step().text, "b");
    EXPECT_EQ(talk.step().text, "ok");
    EXPECT_EQ(talk.step().kind, Kind::End);
}

TEST(TalkArrayPlayer, TheOpeningReadsItsOwnReplacementField) {
    TalkArrayPlayer::Options opening;
    // The first row has a field 4, so "two" wins over "one" in field 3. The second row ends at
    // field 3, and its base text is shown instead of "one".
    opening.replacementField = 4;  // selectNo 2
    TalkArrayPlayer talk(TalkArray::withPlaceholderFront(
                             {{"0", "base", "1", "one", "two"}, {"0", "base", "1", "one"}}),
                         opening);
    EXPECT_EQ(talk.step().text, "two");
    EXPECT_EQ(talk.step().text, "base");
}

TEST(TalkArrayPlayer, RefusesToBeSteppedFromItsOwnHandler) {
    TalkArrayPlayer talk(TalkArray::withPlaceholderFront({{"3", "se", "0"}, {"0", "A", "1"}}));
    // The inner step is called while the outer one is still inside the handler, and its exception
    // passes through the outer step to the caller.
    EXPECT_THROW(talk.step([&](const TalkStep&) {
        talk.step();
        return Reply::Continue;
    }),
                 std::logic_error);
    // The refusal leaves the reader usable: the next step reads on from the action row.
    EXPECT_EQ(talk.step().text, "A");
}

}  // namespace
}  // namespace glintory::game
