// Plays one route, one girl in one form from its start to its ending, the way a player does:
// each frame it looks at the screen, and taps, rubs, or waits by what it sees there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "apps/tools/bot/game_session.h"
#include "apps/tools/bot/route_report.h"
#include "apps/tools/bot/script_guide.h"

namespace glintory::bot {

/// How the choices are answered: the answer the guide grades best, the worst one, or a seeded
/// random one.
struct AnswerPolicy {
    enum class Kind { Best, Worst, Seeded } kind = Kind::Best;
    std::uint64_t seed = 0;
    /// "best", "worst" or "seed:N"; nullopt for anything else.
    static std::optional<AnswerPolicy> parse(const std::string& text);
    std::string name() const;
};

struct RouteOptions {
    int girl = 1;
    bool human = false;
    AnswerPolicy answers;
    /// Snapshots every `every` frames into `snapshots` (when both are set).
    std::filesystem::path snapshots;
    int every = 0;
    /// Each tap and each chapter line, as it happens (nullptr: none), and the whole screen at
    /// the frames of `dumpAt`.
    std::ostream* trace = nullptr;
    std::set<std::uint64_t> dumpAt;
    /// Frames after which the route gives up.
    std::uint64_t frameBudget = 600'000;
};

class RoutePlayer {
public:
    /// The session runs the game from its store as it stands (a fresh one, or a save).
    RoutePlayer(GameSession& session, const ScriptGuide& guide, RouteOptions options);
    RouteReport play();
    /// Plays on for at most `frames` frames (starting the game if it is not running); true once
    /// the route is over. A player that found nothing to do for long stops and says so.
    bool playFor(std::uint64_t frames);
    /// Frames since the player last touched the screen.
    std::uint64_t idleFrames() const { return session_.frames() - lastActionFrame_; }
    bool over() const { return done_ || stopped_; }

private:
    /// Looks at the screen once and gives the input it calls for; returns the frames to run
    /// before the next look.
    int look();
    int onTitle(const Screen& s);
    int onOpening(const Screen& s);
    int onGlassesChange(const Screen& s);
    int onStory(const Screen& s);
    int onRoom(const Screen& s);
    int onRoomIdle(const Screen& s);
    int onOffer(const Screen& s, const char* popup, const char* accept, bool date);
    int onStore(const Screen& s);
    /// Closes what stands open that the route does not use; otherwise waits.
    int closeWhatever(const Screen& s);
    int answer(const Screen& s);
    int rub(const Screen& s);
    int tap(const Seen& seen, int settle = 3);
    /// True once the talk window's text has stood still for a few looks (the line is written).
    bool lineWritten(const Screen& s, std::string_view field, std::string_view within);
    void readMoney(const Screen& s, std::string_view within);
    void chapterStarts(const std::string& cardText);
    void chapterLine(const std::string& line);
    void finishReport();
    /// The route cannot go on from here: the reason goes into the report and play stops.
    void giveUp(const std::string& why);

    GameSession& session_;
    const ScriptGuide& guide_;
    RouteOptions options_;
    RouteReport report_;
    std::mt19937_64 random_;

    // What the player has been through.
    bool begun_ = false;   ///< the route's first chapter has started
    bool ending_ = false;  ///< its last chapter showed the new-game card
    bool done_ = false;
    bool stopped_ = false;  ///< given up
    int cardTaps_ = 0;      ///< taps on a card of the glasses change
    int firstStory() const { return options_.human ? 8 : 1; }
    std::string scene_;  ///< the scene of the last look
    int story_ = 0;      ///< the chapter playing, 0 outside the story player
    /// The lines each chapter wrote, in order, in its last playing.
    std::map<int, std::vector<std::string>> chapterLinesSeen_;
    int level_ = 0;               ///< the girl's level as the chapters played tell it
    std::map<int, int> talksAt_;  ///< talks started, by level
    std::string lastText_;
    int stableLooks_ = 0;
    std::string recorded_;  ///< the line taken last, so a line is taken once
    std::int64_t money_ = -1;
    std::int64_t wantMoney_ = 0;  ///< the price of a wish that money did not reach
    std::string declinedWish_;
    std::int64_t declinedAt_ = -1;
    bool inDate_ = false;
    bool dreaming_ = false;
    bool jobsExist_ = false;
    int rubFrames_ = 0;  ///< frames left of the rub in progress
    rt::Point rubAt_;
    bool rubbedThisWait_ = false;  ///< the glasses were wiped while this talk waits
    std::string meterText_;        ///< the meter's numbers as the rub last saw them
    int bonusTaps_ = 0;            ///< in the job under way
    std::uint64_t lastActionFrame_ = 0;
    std::uint64_t lastSnapshot_ = 0;
};

}  // namespace glintory::bot
