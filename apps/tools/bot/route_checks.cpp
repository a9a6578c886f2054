// The end of a route: what the chapters missed, and whether the save as a restart would find it
// holds what the route must have written.
#include <bitset>

#include "apps/tools/bot/route_player.h"
#include "game/save_keys.h"
#include "game/typed_store.h"

namespace glintory::bot {

namespace key = game::save_key;

// Completes the report once play has stopped: it names lines the chapters missed, then checks the
// saved store against what the route did. The first part runs for every route, the second only
// when the ending was reached. Failed checks are added to the report's problems, which makes the
// route fail, and none of them stops the later ones.
void RoutePlayer::finishReport() {
    const int girl = options_.girl;
    for (ChapterSeen& c : report_.chapters) {
        // The shown count matches lines in order, while the search below accepts a line anywhere.
        // If A, B were expected and B, A written, shown is 1 of 2 but missing stays empty.
        if (c.shown >= c.lines) continue;
        // Name the first few lines never written, for the one who reads the report.
        const auto& expected = guide_.chapterLines(girl, c.story);
        for (const std::string& line : expected) {
            if (c.missing.size() >= 3) break;
            bool seen = false;
            for (const std::string& s : chapterLinesSeen_[c.story])
                seen = seen || s == line;
            if (!seen) c.missing.push_back(line);
        }
    }
    report_.endingReached = ending_;
    if (!ending_) return;

    platform::MemoryStore saved(std::string(game::SAVE_STORE_NAME), session_.storeSaved());
    game::TypedStore save(saved);
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok) report_.problems.push_back("the save " + what);
    };
    for (const ChapterSeen& c : report_.chapters)
        expect(save.boolean(key::GOT_STORY, {girl, c.story}),
               "does not hold story " + std::to_string(c.story) + " as got");
    expect(save.integer(key::MEGANE_LEVEL, {girl}) == 7, "does not hold level 7");
    expect(save.boolean(key::IS_REPLAY), "is not in replay mode after the last chapter");
    expect(save.integer(key::INTERCEPT_LEVEL_UP, {girl}) == 0, "still owes a chapter");
    expect(save.boolean(key::IS_HUMAN) == options_.human, "has the other form");
    expect(save.integer(key::SELECT_CHARA_NO) == girl, "has another girl chosen");
    // Talks are kept by form: girl 2 uses slot 2 with glasses and slot 6 as human.
    int slot = girl + (options_.human ? 4 : 0);
    for (auto [level, talks] : talksAt_) {
        std::int64_t bits = save.integer(key::TALK_COLLECTION, {slot, level});
        auto seen = std::bitset<3>(static_cast<unsigned long long>(bits & 7)).count();
        // The demand is capped at one: three talks started at a level still need only one of the
        // low three bits, and zero talks need none.
        expect(seen >= std::min<std::size_t>(static_cast<std::size_t>(talks), 1),
               "holds no talk seen at level " + std::to_string(level));
    }
    std::size_t standing = 0;
    for (int p = 1; p <= 9; ++p)
        standing += save.integer(key::PRESENT_ICONS, {p}) == 1;
    expect(report_.presents == 0 || standing > 0, "holds none of the presents given");
    // The amount starts at -1, so a route that never read the header skips this check.
    if (money_ >= 0)
        expect(save.integer(key::HAVE_MONEY) == money_, "holds other money than the header showed");
}

}  // namespace glintory::bot
