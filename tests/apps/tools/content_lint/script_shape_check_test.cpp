// The shipped script files parse into the shape the game plays; a damaged file is named with
// its entry.
#include "apps/tools/content_lint/script_shape_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/lib/pro.h"
#include "game/shared_object_manager.h"
#include "platform/sim/memory_store.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_services.h"
#include "platform/sim/sim_text_files.h"
#include "runtime/movie_clip.h"
#include "tick_host.h"

namespace glintory::lint {
namespace {

// The tests feed the checks through a reader: a function from an asset path to the file's whole
// text, or nullopt when it cannot be opened, which keeps a missing file apart from an empty one.
// The first test passes this reader to the lint as it is, then checks the same scripts once the
// game's own Pro has parsed them. The second wraps it, spoils chosen texts on their way through
// and looks for the resulting problem lines. Binary mode keeps the carriage returns the spoiling
// matches on.
std::optional<std::string> readShipped(const std::string& path) {
    std::ifstream in(std::string(GLINTORY_ASSET_DIR) + "/" + path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(ScriptShapeCheck, TheShippedScriptsHaveTheirShape) {
    EXPECT_EQ(lintScriptFiles(readShipped), ScriptProblems{});

    test::LogCapture quiet;  // the empty text master is reported; only the scripts matter here
    rt::MovieClip textMasta;
    platform::MemoryStore tarn{"tarn"};
    platform::SimClock clock;
    platform::SimDevice device;
    game::SharedObjectManager so{tarn, clock, device};
    platform::SimTextFiles files{GLINTORY_ASSET_DIR};
    platform::SimRandom random;
    game::Pro pro(textMasta, so, files, random);
    // The tables are looked at only after this pump, so it has to stay ahead of the check and the
    // counts below.
    files.pump();
    EXPECT_EQ(checkScriptShapes(pro), ScriptProblems{});

    // Characters count from 1, and so do the entries: slot 0 is a filler, so seven chapters give a
    // size of 8.
    for (std::size_t c = 1; c <= 4; ++c) {
        EXPECT_EQ(pro.charaStory[c].size(), 8u);  // [0, chapters 1..7]
        EXPECT_EQ(pro.charaStory2[c].size(), 8u);
        EXPECT_EQ(pro.dateTalk[c].size(), 10u);    // [0, dates 1..9]
        EXPECT_EQ(pro.normalTalks[c].size(), 7u);  // [0, sections 1..6]
        for (std::size_t s = 1; s <= 6; ++s)
            EXPECT_EQ(pro.normalTalks[c][s].size(), 4u);
        EXPECT_EQ(pro.presentReactions[c].size(), 10u);  // [0, reactions 1..9]
    }
    // Fatal on a mismatch, since the loop below indexes up to 7 and would read past a shorter
    // table.
    ASSERT_EQ(pro.moyaText.size(), 8u);  // [0, 0, levels 2..7]
    for (std::size_t level = 2; level <= 7; ++level)
        EXPECT_EQ(pro.moyaText[level].size(), 3u);
}

TEST(ScriptShapeCheck, NamesTheDamagedEntries) {
    auto damaged = [](const std::string& path) -> std::optional<std::string> {
        std::optional<std::string> text = readShipped(path);
        if (!text) return text;
        auto dropFirst = [&](const std::string& what, std::size_t from = 0) {
            // If the text is not there, find gives npos and erase throws, so a changed script file
            // fails the test instead of passing undamaged.
            text->erase(text->find(what, from), what.size());
        };
        if (path == "TextFile/Date.csv") {  // character 1 loses a "next" row: 8 dates
            dropFirst("next,,,,,,,,\r");
        } else if (path == "TextFile/Moya.csv") {  // a dream loses the break between two pieces
            dropFirst(",,,,,,,,,\r");
        } else if (path == "TextFile/Present.csv") {  // a short row and an unknown code
            // The first row has 3 fields; the second has all 9 and only its code is wrong, so each
            // count comes out as 1.
            text->insert(0, "0,short,1\rsay,x,1,,,,,,\r");
        } else if (path == "TextFile/Story2.csv") {
            return std::nullopt;
        }
        return text;
    };
    ScriptProblems problems = lintScriptFiles(damaged);
    // Matches a part of a line, so further problems in the list do no harm.
    auto has = [&](const std::string& part) {
        for (const std::string& p : problems)
            if (p.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("Date.csv: character 1: 8 dates, expected 9"));
    EXPECT_TRUE(has("Moya.csv: level 2: 2 pieces, expected 3"));
    EXPECT_TRUE(has("Present.csv: 1 rows with fewer than 9 fields"));
    EXPECT_TRUE(has("Present.csv: 1 rows with an unknown code"));
    EXPECT_TRUE(has("Story2.csv: missing"));
    EXPECT_TRUE(has("Story2.csv: character 1: 0 chapters, expected 7"));
    // The untouched files must stay unnamed; "Story.csv" is not a part of "Story2.csv", so the
    // missing file does not trip this.
    EXPECT_FALSE(has("Story.csv"));
    EXPECT_FALSE(has("NormalTalk.csv"));
}

}  // namespace
}  // namespace glintory::lint
