// The soak.
#include "apps/tools/bot/soak.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>

#include "apps/tools/bot/progress.h"
#include "apps/tools/bot/route_player.h"

namespace glintory::bot {

namespace {

/// Frames a started game may take to show its title.
constexpr int kTitleFrames = 600;
/// Frames of purposeful play without a touch that make a soft lock (the player waits out every
/// countdown in far less).
constexpr std::uint64_t kSoftLockFrames = 2'400;

class Soak {
public:
    Soak(GameSession& session, const ScriptGuide& guide, const SoakOptions& options)
        : session_(session),
          options_(options),
          random_(options.seed),
          player_(session, guide, playerOptions(options, Progress::of(session.storeSaved()))) {}

    SoakReport run();

private:
    double uniform() { return std::uniform_real_distribution<double>(0, 1)(random_); }
    int between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    rt::Point anywhere() { return {uniform() * rt::Stage::kWidth, uniform() * rt::Stage::kHeight}; }
    /// A point on a random visible object when one takes touches there, else anywhere.
    rt::Point somewhere();
    /// Whether a touch at `p` is one the soak leaves out: while the build lacks the job scene,
    /// the room's job button can only be refused (a fault logged), so it is left alone.
    bool leftOut(rt::Point p) {
        return !jobsExist_ && session_.running() && session_.screen().reaches(p, "jobButton");
    }
    void note(const std::string& what);
    void step(int frames);
    void act();
    void rub();
    void suspend();
    /// A new process; the store must load (the title shows) with nothing lost since `before`.
    void relaunch(const Progress& before, const char* how);
    void checkPlay();
    /// A stretch of purposeful play; a player who finds nothing to do in stretch after stretch
    /// meets a game that can no longer be played (a soft lock).
    void play(std::uint64_t frames);

    /// A girl the seed picks, in her human form when the store starts with her glasses route
    /// cleared, with answers the seed picks.
    static RouteOptions playerOptions(const SoakOptions& options, const Progress& start) {
        RouteOptions o;
        o.girl = 1 + static_cast<int>(options.seed % 4);
        o.human = start.gotStory[static_cast<std::size_t>(o.girl)][7];
        o.answers = {AnswerPolicy::Kind::Seeded, options.seed};
        o.trace = options.trace;
        o.dumpAt = options.dumpAt;
        return o;
    }

    GameSession& session_;
    const SoakOptions& options_;
    std::mt19937_64 random_;
    RoutePlayer player_;  ///< for the purposeful stretches
    bool jobsExist_ = session_.hasScene("StoreScene");
    SoakReport report_;
    Progress best_;               ///< the furthest the save has been
    std::uint64_t idlePlay_ = 0;  ///< frames of purposeful play in a row without a touch
    bool softLocked_ = false;
};

void Soak::note(const std::string& what) {
    if (options_.trace) *options_.trace << session_.frames() << " " << what << "\n";
}

rt::Point Soak::somewhere() {
    Screen s = session_.screen();
    if (s.count() > 0 && uniform() < 0.7) {
        Seen seen = s.at(static_cast<std::size_t>(between(0, static_cast<int>(s.count()) - 1)));
        if (seen.touchable) return seen.tap;
    }
    return anywhere();
}

void Soak::step(int frames) {
    for (int i = 0; i < frames && session_.running(); ++i) {
        session_.step();
        if (session_.frames() % 24 == 0) report_.scenes.insert(session_.screen().scene());
    }
}

void Soak::checkPlay() {
    Progress now = Progress::of(session_.storeSaved());
    for (const std::string& lost : lostInPlay(best_, now))
        report_.problems.push_back("frame " + std::to_string(session_.frames()) + ": " + lost);
    best_ = now;
}

void Soak::play(std::uint64_t frames) {
    ++report_.played;
    if (player_.over()) return;
    std::uint64_t from = session_.frames();
    player_.playFor(frames);
    if (player_.over() || !session_.running()) return;
    if (player_.idleFrames() < session_.frames() - from) {
        idlePlay_ = 0;
        return;
    }
    idlePlay_ += session_.frames() - from;
    if (idlePlay_ >= kSoftLockFrames && !softLocked_) {
        softLocked_ = true;
        report_.problems.push_back(
            "frame " + std::to_string(session_.frames()) + ": a player finds nothing to do on " +
            session_.screen().scene() + " for " + std::to_string(idlePlay_) + " frames");
    }
}

void Soak::rub() {
    rt::Point p = somewhere();
    if (leftOut(p)) return;
    session_.press(p);
    int frames = between(3, 90);
    for (int i = 0; i < frames && session_.running(); ++i) {
        step(1);
        p = {std::clamp(p.x + between(-12, 12), 0.0, rt::Stage::kWidth - 1),
             std::clamp(p.y + between(-12, 12), 0.0, rt::Stage::kHeight - 1)};
        session_.move(p);
    }
    if (uniform() < 0.2)
        session_.leave();
    else
        session_.release(p);
    ++report_.rubs;
}

void Soak::suspend() {
    session_.deactivate();
    step(between(1, 12));
    // Away a moment, or long enough that the game starts over at the title; touches made
    // meanwhile arrive when the window is back.
    if (uniform() < 0.5) session_.waitMs(uniform() < 0.3 ? 1'000'000 : between(1, 600) * 1000);
    if (uniform() < 0.3) session_.tap(somewhere());
    step(1);
    session_.activate();
    // Now and then the window system repeats itself.
    if (uniform() < 0.1) session_.activate();
    ++report_.suspends;
}

void Soak::relaunch(const Progress& before, const char* how) {
    session_.launch();
    ++report_.launches;
    int frames = 0;
    for (; frames < kTitleFrames && session_.running(); ++frames) {
        step(1);
        Screen s = session_.screen();
        if (s.scene() == "TitleScene" && !s.covered()) break;
    }
    if (frames == kTitleFrames || !session_.running()) {
        report_.problems.push_back("frame " + std::to_string(session_.frames()) +
                                   ": the game did not reach its title after " + how);
        return;
    }
    Progress after = Progress::of(session_.storeSaved());
    for (const std::string& lost : lostOnRestart(before, after))
        report_.problems.push_back("frame " + std::to_string(session_.frames()) + ", after " + how +
                                   ": " + lost);
}

void Soak::act() {
    double r = uniform();
    if (r < 0.45) {
        rt::Point p = uniform() < 0.7 ? somewhere() : anywhere();
        if (leftOut(p)) return;
        note("tap " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
        session_.tap(p);
        ++report_.taps;
        step(between(1, 6));
    } else if (r < 0.55) {
        note("rub");
        rub();
    } else if (r < 0.85) {
        step(between(1, 48));
        ++report_.waits;
    } else if (r < 0.90) {
        static const std::int64_t kJumps[] = {1'000,  5'000,   20'000,    60'000,
                                              95'000, 900'000, 7'200'000, 86'400'000};
        std::int64_t ms = kJumps[between(0, 7)];
        if (uniform() < 0.1) {
            // The player sets the device's clock back.
            note("wall clock -" + std::to_string(ms) + " ms");
            session_.shiftWallClock(-ms);
        } else {
            note("clock +" + std::to_string(ms) + " ms");
            session_.waitMs(ms);
        }
        ++report_.clockJumps;
        step(1);
    } else if (r < 0.94) {
        note("suspend");
        suspend();
    } else if (r < 0.97) {
        // A stretch of purposeful play carries the game into its flows, to be cut off there.
        note("play");
        play(static_cast<std::uint64_t>(between(24, 600)));
    } else if (r < 0.985) {
        note("close");
        Progress live = Progress::of(session_.storeNow());
        session_.close();
        ++report_.closes;
        // Closing the window saves everything: the medium holds what the game held.
        for (const std::string& lost : lostOnRestart(live, Progress::of(session_.storeSaved())))
            report_.problems.push_back("frame " + std::to_string(session_.frames()) +
                                       ", closing the window: " + lost);
        relaunch(Progress::of(session_.storeSaved()), "closing the window");
    } else {
        note("kill");
        Progress live = Progress::of(session_.storeNow());
        session_.kill();
        ++report_.kills;
        // Progress is saved as it is made: a process killed at any frame keeps it.
        Progress saved = Progress::of(session_.storeSaved());
        for (const std::string& lost : lostOnKill(live, saved))
            report_.problems.push_back("frame " + std::to_string(session_.frames()) +
                                       ", killed: " + lost);
        relaunch(saved, "a kill");
    }
    checkPlay();
}

SoakReport Soak::run() {
    auto started = std::chrono::steady_clock::now();
    report_.seed = options_.seed;
    std::uint64_t first = session_.frames();
    std::int64_t firstMs = session_.simMs();
    std::size_t firstLog = session_.log().size();
    best_ = Progress::of(session_.storeSaved());
    relaunch(best_, "the first start");
    report_.leadIn = options_.leadIn;
    if (options_.leadIn > 0) {
        player_.playFor(options_.leadIn);
        checkPlay();
        first = session_.frames();
        firstMs = session_.simMs();
    }
    while (session_.frames() - first < options_.frames) {
        if (!session_.running()) relaunch(Progress::of(session_.storeSaved()), "quitting");
        act();
    }
    // However it was left, the game can still be played on.
    if (!session_.running()) relaunch(Progress::of(session_.storeSaved()), "quitting");
    play(kSoftLockFrames);
    report_.frames = session_.frames() - first;
    report_.simMs = session_.simMs() - firstMs;
    for (std::size_t i = firstLog; i < session_.log().size(); ++i)
        if (session_.log()[i].fault()) report_.faults.push_back(session_.log()[i]);
    report_.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report_;
}

}  // namespace

SoakReport runSoak(GameSession& session, const ScriptGuide& guide, const SoakOptions& options) {
    return Soak(session, guide, options).run();
}

std::string SoakReport::json() const {
    nlohmann::ordered_json j;
    j["seed"] = seed;
    j["passed"] = passed();
    j["lead_in"] = leadIn;
    j["frames"] = frames;
    j["simulated_ms"] = simMs;
    j["played"] = played;
    j["taps"] = taps;
    j["rubs"] = rubs;
    j["waits"] = waits;
    j["clock_jumps"] = clockJumps;
    j["suspends"] = suspends;
    j["closes"] = closes;
    j["kills"] = kills;
    j["launches"] = launches;
    j["scenes"] = scenes;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const LogLine& f : faults)
        list.push_back({{"frame", f.frame}, {"text", f.text}});
    j["faults"] = list;
    j["problems"] = problems;
    return j.dump(2) + "\n";
}

std::string SoakReport::summary() const {
    char head[256];
    std::snprintf(head, sizeof head,
                  "soak %llu: %s frames %llu after %llu (%.1f s wall), %d taps, %d rubs, %d "
                  "clock jumps, %d suspends, %d closes, %d kills, %d played, %zu scenes, faults "
                  "%zu, problems %zu",
                  static_cast<unsigned long long>(seed), passed() ? "PASS" : "FAIL",
                  static_cast<unsigned long long>(frames), static_cast<unsigned long long>(leadIn),
                  wallSeconds, taps, rubs, clockJumps, suspends, closes, kills, played,
                  scenes.size(), faults.size(), problems.size());
    std::string s = head;
    for (const LogLine& f : faults)
        s += "\n  fault at frame " + std::to_string(f.frame) + ": " + f.text;
    for (const std::string& p : problems)
        s += "\n  problem: " + p;
    return s;
}

}  // namespace glintory::bot
