// Progress read from a save.
#include "apps/tools/bot/progress.h"

#include "game/save_keys.h"
#include "game/typed_store.h"

namespace glintory::bot {

namespace key = game::save_key;

// Loads a save into a plain Progress value and compares two such values, giving back one message
// per loss found. The comparisons see no store: they work on the tables filled here, without
// bounds checks, so both arguments must be sized as this method sizes them, and a default Progress
// with its empty tables must not be passed. The rules that hold whatever was played sit in
// lostInPlay; the kill and restart comparisons start from its list and add stricter ones. An empty
// list means nothing was lost.
Progress Progress::of(const platform::MemoryStore::Map& map) {
    platform::MemoryStore store(std::string(game::SAVE_STORE_NAME), map);
    game::TypedStore save(store);
    Progress p;
    p.ini = save.integer(key::INI);
    p.op = save.integer(key::OP);
    // The sizes are one above the highest id, so the save's ids, which start at 1, index directly:
    // 5 for girls 1..4, 15 for stories 1..14. Index 0 is padding that no comparison reads.
    p.gotStory.assign(5, std::vector<bool>(15, false));
    p.level.assign(5, 0);
    p.experience.assign(5, 0);
    p.intercept.assign(5, 0);
    for (int girl = 1; girl <= 4; ++girl) {
        for (int story = 1; story <= 14; ++story)
            p.gotStory[girl][story] = save.boolean(key::GOT_STORY, {girl, story});
        p.level[girl] = save.integer(key::MEGANE_LEVEL, {girl});
        p.experience[girl] = save.integer(key::MEGANE_EXPERIENCE, {girl});
        p.intercept[girl] = save.integer(key::INTERCEPT_LEVEL_UP, {girl});
    }
    // Each cell is a set of bits rather than a count, so it must be compared bit by bit.
    p.talkBits.assign(9, std::vector<std::int64_t>(8, 0));
    for (int slot = 1; slot <= 8; ++slot)
        for (int level = 1; level <= 7; ++level)
            p.talkBits[slot][level] = save.integer(key::TALK_COLLECTION, {slot, level});
    p.presentIcons.assign(10, 0);
    for (int present = 1; present <= 9; ++present)
        p.presentIcons[present] = save.integer(key::PRESENT_ICONS, {present});
    p.money = save.integer(key::HAVE_MONEY);
    p.jobRank = save.integer(key::JOB_RANK);
    p.jobEx = save.integer(key::JOB_EX);
    p.replay = save.boolean(key::IS_REPLAY);
    return p;
}

namespace {

std::string girlKey(const char* name, int girl) {
    return std::string(name) + "[" + std::to_string(girl) + "]";
}

// Only a change from got to not got is a loss; a story newly got passes silently.
void keptStories(const Progress& before, const Progress& after, std::vector<std::string>& lost) {
    for (int girl = 1; girl <= 4; ++girl)
        for (int story = 1; story <= 14; ++story)
            if (before.gotStory[girl][story] && !after.gotStory[girl][story])
                lost.push_back("gotStory[" + std::to_string(girl) + "][" + std::to_string(story) +
                               "] was taken back");
}

}  // namespace

// Holds only values that play never lowers. Money is left out because it can be spent, and jobEx
// because it is compared only within one rank.
std::vector<std::string> lostInPlay(const Progress& before, const Progress& after) {
    std::vector<std::string> lost;
    if (after.ini < before.ini) lost.push_back("ini went back");
    if (after.op < before.op) lost.push_back("op went back: the opening counts as unseen");
    keptStories(before, after, lost);
    if (after.jobRank < before.jobRank) lost.push_back("jobRank went back");
    return lost;
}

// The live state takes the place of before and the saved one of after, so a save that lags behind
// reads as going back.
std::vector<std::string> lostOnKill(const Progress& live, const Progress& saved) {
    std::vector<std::string> lost = lostInPlay(live, saved);
    // Any difference counts here, even a save that is ahead: live 3/40 against saved 3/45 is
    // reported, while lostOnRestart would let it pass.
    for (int girl = 1; girl <= 4; ++girl)
        if (saved.level[girl] != live.level[girl] ||
            saved.experience[girl] != live.experience[girl])
            lost.push_back(girlKey("meganeLevel/meganeExperience", girl) + " " +
                           std::to_string(live.level[girl]) + "/" +
                           std::to_string(live.experience[girl]) + " was saved as " +
                           std::to_string(saved.level[girl]) + "/" +
                           std::to_string(saved.experience[girl]));
    for (int present = 1; present <= 9; ++present)
        if (live.presentIcons[present] && !saved.presentIcons[present])
            lost.push_back(girlKey("presentIcons", present) + " was not saved");
    if (saved.money != live.money)
        lost.push_back("haveMoney " + std::to_string(live.money) + " was saved as " +
                       std::to_string(saved.money));
    // Experience is compared only at equal rank. With live rank 2 and saved rank 1, lostInPlay has
    // already reported the rank, and a second message would say nothing new.
    if (saved.jobRank == live.jobRank && saved.jobEx < live.jobEx)
        lost.push_back("jobEx was not saved");
    return lost;
}

std::vector<std::string> lostOnRestart(const Progress& before, const Progress& after) {
    std::vector<std::string> lost = lostInPlay(before, after);
    for (int girl = 1; girl <= 4; ++girl) {
        // Level decides first, experience only breaks a tie: 2/90 to 3/10 is progress, 3/10 to 3/5
        // is a loss.
        if (after.level[girl] < before.level[girl] ||
            (after.level[girl] == before.level[girl] &&
             after.experience[girl] < before.experience[girl]))
            lost.push_back(girlKey("meganeLevel/meganeExperience", girl) + " went back from " +
                           std::to_string(before.level[girl]) + "/" +
                           std::to_string(before.experience[girl]) + " to " +
                           std::to_string(after.level[girl]) + "/" +
                           std::to_string(after.experience[girl]));
        if (after.intercept[girl] != before.intercept[girl])
            lost.push_back(girlKey("interceptLevelUp", girl) + " changed");
    }
    // Keeps the bits set before and missing after. A plain comparison would miss losses: from 3 to
    // 4 the number grows, yet 3 & ~4 is 3, so two talks are gone.
    for (int slot = 1; slot <= 8; ++slot)
        for (int level = 1; level <= 7; ++level)
            if ((before.talkBits[slot][level] & ~after.talkBits[slot][level]) != 0)
                lost.push_back("talkCollection[" + std::to_string(slot) + "][" +
                               std::to_string(level) + "] lost talks");
    for (int present = 1; present <= 9; ++present)
        if (before.presentIcons[present] && !after.presentIcons[present])
            lost.push_back(girlKey("presentIcons", present) + " was taken back");
    if (after.money < before.money) lost.push_back("haveMoney went back");
    if (after.jobRank == before.jobRank && after.jobEx < before.jobEx)
        lost.push_back("jobEx went back");
    if (before.replay && !after.replay) lost.push_back("isReplay was cleared");
    return lost;
}

}  // namespace glintory::bot
