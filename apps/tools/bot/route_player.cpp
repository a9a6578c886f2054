// The route player: the loop of looks, the title, the opening, the glasses change and the story
// player. The room and the job are in route_room.cpp, the checks of the end in route_checks.cpp.
#include "apps/tools/bot/route_player.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace glintory::bot {

namespace {

/// Looks with the same text before a line counts as written (the typewriter never rests longer
/// in the middle of a line).
constexpr int kStableLooks = 3;
/// Frames without a single tap after which the route counts as stuck.
constexpr std::uint64_t kStuckFrames = 12'000;
/// Taps on a card of the glasses change that opens nothing before it counts as locked.
constexpr int kCardTaps = 4;

/// The chapter a title card announces: "第１章" to "第６章" and "结局" (1..7), 0 for other text.
int chapterOfCard(const std::string& text) {
    static const char* kCards[] = {"第１章", "第２章", "第３章", "第４章",
                                   "第５章", "第６章", "结局"};
    for (int i = 0; i < 7; ++i)
        if (text == kCards[i]) return i + 1;
    return 0;
}

}  // namespace

std::optional<AnswerPolicy> AnswerPolicy::parse(const std::string& text) {
    if (text == "best") return AnswerPolicy{Kind::Best, 0};
    if (text == "worst") return AnswerPolicy{Kind::Worst, 0};
    if (text.starts_with("seed:") && text.size() > 5 &&
        text.find_first_not_of("0123456789", 5) == std::string::npos)
        return AnswerPolicy{Kind::Seeded, std::stoull(text.substr(5))};
    return std::nullopt;
}

std::string AnswerPolicy::name() const {
    switch (kind) {
        case Kind::Best:
            return "best";
        case Kind::Worst:
            return "worst";
        case Kind::Seeded:
            break;
    }
    return "seed:" + std::to_string(seed);
}

RoutePlayer::RoutePlayer(GameSession& session, const ScriptGuide& guide, RouteOptions options)
    : session_(session),
      guide_(guide),
      options_(std::move(options)),
      random_(options_.answers.seed) {
    report_.girl = options_.girl;
    report_.human = options_.human;
    report_.answers = options_.answers.name();
    for (int k = 0; k < 7; ++k) {
        ChapterSeen c;
        c.story = firstStory() + k;
        c.lines = static_cast<int>(guide_.chapterLines(options_.girl, c.story).size());
        report_.chapters.push_back(c);
    }
    jobsExist_ = session_.hasScene("StoreScene");
}

bool RoutePlayer::playFor(std::uint64_t frames) {
    std::uint64_t until = session_.frames() + frames;
    if (!session_.running()) session_.launch();
    lastActionFrame_ = session_.frames();
    while (!done_ && !stopped_ && session_.running() && session_.frames() < until) {
        if (session_.frames() - lastActionFrame_ > kStuckFrames) {
            report_.problems.push_back("nothing to do for " + std::to_string(kStuckFrames) +
                                       " frames on " + session_.screen().scene());
            return false;
        }
        int wait = look();
        for (int i = 0; i < wait && session_.running(); ++i) {
            session_.step();
            if (options_.trace && options_.dumpAt.count(session_.frames()))
                session_.screen().dump(*options_.trace);
            if (options_.every > 0 && !options_.snapshots.empty() &&
                session_.frames() % options_.every == 0) {
                char name[40];
                std::snprintf(name, sizeof name, "route-%07llu.png",
                              static_cast<unsigned long long>(session_.frames()));
                session_.snapshot(options_.snapshots / name);
            }
        }
    }
    return done_;
}

RouteReport RoutePlayer::play() {
    auto started = std::chrono::steady_clock::now();
    std::uint64_t firstFrame = session_.frames();
    std::int64_t firstMs = session_.simMs();
    std::size_t firstLog = session_.log().size();
    playFor(options_.frameBudget);
    if (!done_ && !stopped_ && session_.running() && report_.problems.empty())
        report_.problems.push_back("the frame budget ran out on " + session_.screen().scene());
    if (!session_.running() && !done_) report_.problems.push_back("the game quit by itself");
    // The player closes the window at the end; the checks read what a new start would find.
    if (done_ && !session_.close()) report_.problems.push_back("the game did not quit when closed");
    report_.frames = session_.frames() - firstFrame;
    report_.simMs = session_.simMs() - firstMs;
    for (std::size_t i = firstLog; i < session_.log().size(); ++i)
        if (session_.log()[i].fault()) report_.faults.push_back(session_.log()[i]);
    finishReport();
    report_.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report_;
}

int RoutePlayer::tap(const Seen& seen, int settle) {
    if (options_.trace)
        *options_.trace << session_.frames() << " " << scene_ << ": tap " << seen.path << "\n";
    session_.tap(seen.tap);
    lastActionFrame_ = session_.frames();
    return settle;
}

int RoutePlayer::look() {
    Screen s = session_.screen();
    if (s.covered() || s.scene().empty()) return 2;
    // An ad over everything is closed first, as a player would.
    if (!s.overlay().empty())
        if (auto close = s.touchable("close_btn")) return tap(*close);
    // So is the talk backlog a stray touch opened.
    if (auto close = s.touchable("closeButton", "talkBacklog")) return tap(*close);
    if (s.scene() != scene_) {
        // A chapter that hands the player back to the room has been played to its end.
        if (scene_ == "LogTalkScene" && s.scene() == "TraningScene")
            for (ChapterSeen& c : report_.chapters)
                if (c.story == story_) {
                    c.finished = true;
                    level_ = story_ - firstStory() + 2;
                }
        if (s.scene() != "LogTalkScene") story_ = 0;
        scene_ = s.scene();
    }
    if (s.scene() == "TitleScene") return onTitle(s);
    if (s.scene() == "OPScene") return onOpening(s);
    if (s.scene() == "MeganeChangeScene") return onGlassesChange(s);
    if (s.scene() == "LogTalkScene") return onStory(s);
    if (s.scene() == "TraningScene") return onRoom(s);
    if (s.scene() == "StoreScene") return onStore(s);
    return 4;
}

bool RoutePlayer::lineWritten(const Screen& s, std::string_view field, std::string_view within) {
    std::string text = s.text(field, within);
    if (text != lastText_) {
        lastText_ = text;
        stableLooks_ = 0;
        return false;
    }
    return !text.empty() && ++stableLooks_ >= kStableLooks;
}

int RoutePlayer::onTitle(const Screen& s) {
    if (ending_) {
        done_ = true;
        return 0;
    }
    if (auto ok = s.touchable("okButton", "pushView")) return tap(*ok);
    if (auto yes = s.touchable("yesButton", "resetAlertPop")) return tap(*yes);
    // A route under way goes on; a new one starts over, as a new game.
    if (begun_)
        if (auto start = s.touchable("startButton")) return tap(*start, 6);
    if (!begun_)
        if (auto fresh = s.touchable("initializeButton")) return tap(*fresh, 6);
    return 2;
}

void RoutePlayer::giveUp(const std::string& why) {
    report_.problems.push_back(why);
    stopped_ = true;
}

int RoutePlayer::onOpening(const Screen& s) {
    if (options_.human) {
        giveUp(
            "a human route starts at the glasses change, and this store has not seen the "
            "opening: play her glasses route first and start from the save it leaves");
        return 0;
    }
    std::string girl = std::to_string(options_.girl);
    if (auto card = s.touchable("nextStoryView")) return tap(*card);
    if (auto decide = s.touchable("desideButton", "meganeProfilePop")) return tap(*decide, 6);
    if (auto glasses = s.touchable("megane" + girl, "op")) return tap(*glasses, 6);
    // Every other touch goes to the animation, once its line has been written.
    if (auto op = s.touchable("op")) {
        bool talking = s.shown("talkPop");
        if (!talking || lineWritten(s, "meganeTalkText", "talkPop")) return tap(*op, 2);
    }
    return 1;
}

int RoutePlayer::onGlassesChange(const Screen& s) {
    if (ending_) {
        done_ = true;
        return 0;
    }
    std::string girl = std::to_string(options_.girl);
    if (auto decide = s.touchable("desideButton", "meganeProfilePop")) return tap(*decide, 6);
    if (auto card = s.touchable((options_.human ? "chara2_" : "chara1_") + girl)) {
        // A locked card only answers with a sound: after a few taps the player sees it stays so.
        if (++cardTaps_ > kCardTaps) {
            giveUp("her " + std::string(options_.human ? "human" : "glasses") +
                   " form stays locked at the glasses change (her glasses route is not cleared "
                   "in this store)");
            return 0;
        }
        return tap(*card, 12);
    }
    return 2;
}

void RoutePlayer::chapterStarts(const std::string& cardText) {
    int chapter = chapterOfCard(cardText);
    if (chapter == 0) return;
    story_ = chapter + (options_.human ? 7 : 0);
    chapterLinesSeen_[story_].clear();
    recorded_.clear();
    if (story_ == firstStory()) begun_ = true;
}

void RoutePlayer::chapterLine(const std::string& line) {
    if (story_ == 0 || line == recorded_) return;
    recorded_ = line;
    if (options_.trace) *options_.trace << session_.frames() << " line: " << line << "\n";
    std::vector<std::string>& shownLines = chapterLinesSeen_[story_];
    shownLines.push_back(line);
    // Lines are matched in order: each line of the chapter against the lines written after the
    // one matched before it.
    for (ChapterSeen& c : report_.chapters) {
        if (c.story != story_) continue;
        const auto& expected = guide_.chapterLines(options_.girl, c.story);
        std::size_t at = 0;
        int shown = 0;
        for (const std::string& want : expected) {
            auto it = std::find(shownLines.begin() + static_cast<std::ptrdiff_t>(at),
                                shownLines.end(), want);
            if (it == shownLines.end()) continue;
            at = static_cast<std::size_t>(it - shownLines.begin()) + 1;
            ++shown;
        }
        c.shown = std::max(c.shown, shown);
    }
}

int RoutePlayer::onStory(const Screen& s) {
    if (story_ == 0) chapterStarts(s.text("chapterText", "nextStoryView"));
    if (auto card = s.touchable("nextStoryView")) return tap(*card);
    if (auto close = s.touchable("closeButton", "newgameView")) {
        for (ChapterSeen& c : report_.chapters)
            if (c.story == story_) c.finished = true;
        if (story_ == firstStory() + 6) ending_ = true;
        return tap(*close, 6);
    }
    if (s.shown("talkPop") && lineWritten(s, "meganeTalkText", "talkPop")) {
        chapterLine(lastText_);
        if (auto area = s.touchable("talkTouchAria")) return tap(*area, 1);
    }
    return 1;
}

}  // namespace glintory::bot
