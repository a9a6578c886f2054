// What the opening takes from the asset library beyond its layout's children (which the scene
// checks itself when it is built): where its animation waits, the frames and cues of the clips it
// waits on, and the portraits it creates by name.
#include <gtest/gtest.h>

#include <set>

#include "game/lib/pro.h"
#include "game/opening/op_frames.h"
#include "runtime/symbol.h"
#include "support/game_harness.h"

namespace glintory::game {
namespace {

namespace f = op_frames;

// An empty cue matches an action of the given kind whatever its label, which suits stops and mouse
// switches. A frame without a script gives false.
bool has(const rt::Symbol& s, int frame, rt::FrameAction::Kind kind, const std::string& cue = "") {
    auto it = s.scripts.find(frame);
    if (it == s.scripts.end()) return false;
    for (const rt::FrameAction& a : it->second)
        if (a.kind == kind && (cue.empty() || a.label == cue)) return true;
    return false;
}

/// The rows of each talk section in the order the animation opens them: a section begins at
/// its list's first row and at each row of kind 1.
std::vector<int> rowsPerSection(const Pro& pro) {
    // With row kinds 0, 0, 1, 0 in one list the result is 2, 2. The flag starts afresh for the
    // second list, so its first row opens a section whatever its kind, and a first row of kind 1
    // opens one section, not two. Empty slots are skipped and do not use up the flag.
    std::vector<int> out;
    for (const TalkArray* list : {&pro.openingText, &pro.openingText2}) {
        bool first = true;
        for (const auto& row : list->slots()) {
            if (!row) continue;
            if (first || rowField(*row, 0) == "1") out.push_back(0);
            first = false;
            ++out.back();
        }
    }
    return out;
}

TEST(OpeningAssets, TheAnimationWaitsOnceForEachRowOfEachTalkSectionAndForTheChoiceAndTheEnd) {
    test::GameHarness h;
    h.start();
    const rt::Symbol* op = h.library->symbol("OpAnimation");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->frames, f::LAST);
    std::vector<int> rows = rowsPerSection(*h.main->pro);
    // The counts must agree before the loop below uses the same index for both lists.
    ASSERT_EQ(rows.size(), f::TALK_SECTIONS.size())
        << "the talk lists and the animation have as many sections";
    // A section with 3 rows that opens at frame 10 needs stops at 10, 11 and 12, and must not
    // close before 13. The landing and the last frame are the two stops that belong to no row.
    std::set<int> expected{f::LANDING, f::LAST};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const f::TalkSection& section = f::TALK_SECTIONS[i];
        SCOPED_TRACE("the section opened at frame " + std::to_string(section.open));
        EXPECT_LE(section.open + rows[i], section.close) << "its rows fit before it closes";
        for (int k = 0; k < rows[i]; ++k)
            expected.insert(section.open + k);
    }
    std::set<int> stops;
    // Frames whose scripts hold other actions are left out. Comparing whole sets then catches a
    // surplus stop, where the opening would hang, as well as a missing one, where a row would be
    // run past.
    for (const auto& [frame, actions] : op->scripts)
        if (has(*op, frame, rt::FrameAction::Kind::Stop)) stops.insert(frame);
    EXPECT_EQ(stops, expected) << "regenerate with assets/generators/make_opening.py";
}

TEST(OpeningAssets, TheClipsTheOpeningWaitsOnHaveTheirFramesAndCues) {
    // The game is not started here: the symbols are read straight from the library.
    test::GameHarness h;
    using K = rt::FrameAction::Kind;
    struct Case {
        const char* symbol;
        int frames;  ///< at least
        int frame;
        K kind;
        const char* cue;
    };
    const Case cases[] = {
        {"OpTalkPop", 8, 1, K::MouseOff, ""},
        {"OpTalkPop", 8, 2, K::MouseOff, ""},
        {"OpTalkPop", 8, 8, K::MouseOn, ""},
        {"OpTalkPop", 8, 8, K::Cue, "finishTalkPopAnime"},
        {"OpProfilePop", 21, 10, K::Stop, ""},
        {"OpProfilePop", 21, 10, K::MouseOn, ""},
        {"OpProfilePop", 21, 11, K::MouseOff, ""},
        {"OpProfilePop", 21, 21, K::Cue, "removeLastView"},
        {"OpProfilePop", 21, 21, K::Cue, "finishMeganeProfileCloseAnime"},
        {"OpTalkBackground", 4, 4, K::Stop, ""},
        {"OpTalkFooter", 4, 4, K::Stop, ""},
        {"OpAutoDoor", 2, 1, K::Stop, ""},
        {"OpSelectMegane", 2, 1, K::Stop, ""},
        {"NextStoryView", 257, 165, K::Stop, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.symbol) + " frame " + std::to_string(c.frame));
        const rt::Symbol* s = h.library->symbol(c.symbol);
        ASSERT_NE(s, nullptr);
        EXPECT_GE(s->frames, c.frames);
        EXPECT_TRUE(has(*s, c.frame, c.kind, c.cue));
    }
    const rt::Symbol& pop = *h.library->symbol("OpProfilePop");
    const auto& last = pop.scripts.at(21);
    // A missing cue gives the size of the list, so a lost removeLastView fails the comparison. A
    // lost finishing cue would pass it, but the table above has already checked for both.
    auto at = [&](const char* cue) {
        for (std::size_t i = 0; i < last.size(); ++i)
            if (last[i].label == cue) return i;
        return last.size();
    };
    EXPECT_LT(at("removeLastView"), at("finishMeganeProfileCloseAnime"))
        << "the view leaves the stack before the scene goes on";
    for (int n = 1; n <= 4; ++n)
        EXPECT_NE(h.library->createClip("OpChara" + std::to_string(n)), nullptr) << n;
}

}  // namespace
}  // namespace glintory::game
