// The route player in the room and at the job: popups, talks and their choices, wishes bought
// with money earned at the job, wiping while the next talk is not yet allowed.
#include <cstdlib>

#include "apps/tools/bot/route_player.h"

namespace glintory::bot {

namespace {

/// Frames of rubbing the glasses while the next talk is not allowed yet (a point takes 62).
constexpr int kRubFrames = 70;
/// Bonus taps in one job.
constexpr int kBonusTaps = 6;

/// The digits of a text, as a number ("12,500元" is 12500); -1 when it holds none.
std::int64_t digitsOf(const std::string& text) {
    std::int64_t v = -1;
    for (char c : text)
        if (c >= '0' && c <= '9') v = (v < 0 ? 0 : v * 10) + (c - '0');
    return v;
}

/// "00:01:15" as seconds; 0 when it reads otherwise.
std::int64_t secondsOf(const std::string& text) {
    std::int64_t total = 0, part = 0;
    bool any = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            part = part * 10 + (c - '0');
            any = true;
        } else if (c == ':') {
            total = total * 60 + part;
            part = 0;
        }
    }
    return any ? total * 60 + part : 0;
}

}  // namespace

void RoutePlayer::readMoney(const Screen& s, std::string_view within) {
    std::int64_t now = digitsOf(s.text("haveMoneyText", within));
    if (now < 0) return;
    if (money_ >= 0 && now > money_) report_.moneyEarned += now - money_;
    if (money_ >= 0 && now < money_) report_.moneySpent += money_ - now;
    money_ = now;
}

int RoutePlayer::onRoom(const Screen& s) {
    readMoney(s, "headerForRoom");
    if (rubFrames_ > 0) return rub(s);
    if (auto close = s.touchable("closeButton", "talkResultPop")) {
        inDate_ = false;
        return tap(*close);
    }
    for (const char* popup : {"backStroyPop", "settingPop"})
        if (auto close = s.touchable("closeButton", popup)) return tap(*close);
    for (const char* popup : {"eventPop", "finishChapterPop"})
        if (auto next = s.touchable("nextButton", popup)) return tap(*next);
    if (s.shown("datePop")) return onOffer(s, "datePop", "goDateButton", true);
    if (s.shown("presentDetailPop")) return onOffer(s, "presentDetailPop", "buyButton", false);
    if (s.touchable("selectAnime1", "selectPop")) return answer(s);
    if (s.shown("moyaFadeAnime") && !dreaming_) {
        dreaming_ = true;
        ++report_.dreams;
    }
    if (s.shown("talkPop")) {
        if (lineWritten(s, "meganeTalkText", "talkPop"))
            if (auto box = s.touchable("talkPop")) return tap(*box, 1);
        return 1;
    }
    if (s.touchable("talkButton")) {
        dreaming_ = false;
        return onRoomIdle(s);
    }
    return closeWhatever(s);
}

int RoutePlayer::closeWhatever(const Screen& s) {
    // Something the route has no business with is open (the album, a menu): it is closed.
    for (const char* name : {"closeButton", "backButton"})
        if (auto close = s.touchable(name)) return tap(*close);
    return 2;
}

int RoutePlayer::onRoomIdle(const Screen& s) {
    if (auto wish = s.touchable("dateEventIcon")) {
        std::string what = s.text("placeText", "dateEventIcon");
        if (what != declinedWish_ || money_ > declinedAt_) return tap(*wish, 4);
    }
    if (jobsExist_ && wantMoney_ > money_)
        if (auto job = s.touchable("jobButton")) return tap(*job, 6);
    auto talk = s.touchable("talkButton");
    if (!s.shown("talkIntervalTimeAnime")) {
        ++report_.talks;
        ++talksAt_[level_];
        return tap(*talk, 4);
    }
    // The next talk is not allowed yet: wipe her glasses a while, then wait for it.
    if (rubFrames_ == 0 && !rubbedThisWait_) {
        auto area = s.touchable("cleanerAria");
        auto girl = s.find("charaAnime");
        if (area && girl) {
            rubbedThisWait_ = true;
            rubFrames_ = kRubFrames;
            meterText_ = s.text("exValueText", "levelMater");
            rubAt_ = {girl->bounds.x + girl->bounds.width / 2,
                      girl->bounds.y + girl->bounds.height / 2 - 30};
            session_.press(rubAt_);
            if (options_.trace) *options_.trace << session_.frames() << " " << scene_ << ": rub\n";
            lastActionFrame_ = session_.frames();
            return 1;
        }
    }
    std::int64_t wait = secondsOf(s.text("timeText", "talkIntervalTimeAnime"));
    rubbedThisWait_ = false;
    session_.waitMs(std::max<std::int64_t>(wait, 1) * 1000);
    return 2;
}

int RoutePlayer::rub(const Screen& s) {
    // A point earned by wiping shows on the meter at once.
    std::string meter = s.text("exValueText", "levelMater");
    if (!meterText_.empty() && meter != meterText_) ++report_.wipePoints;
    meterText_ = meter;
    if (--rubFrames_ == 0) {
        session_.release(rubAt_);
        meterText_.clear();
    } else {
        session_.move({rubAt_.x + (rubFrames_ % 2 ? 6 : -6), rubAt_.y});
    }
    return 1;
}

int RoutePlayer::onOffer(const Screen& s, const char* popup, const char* accept, bool date) {
    auto yes = s.touchable(accept, popup);
    auto no = s.touchable("closeButton", popup);
    if (!yes || !no) return 1;
    std::int64_t price = digitsOf(s.text("priceText", popup));
    if (price >= 0 && money_ >= price) {
        wantMoney_ = 0;
        inDate_ = date;
        ++(date ? report_.dates : report_.presents);
        return tap(*yes, 4);
    }
    // Not enough money: remember the wish and go to work for it.
    wantMoney_ = price;
    declinedWish_ = s.text("placeText", "dateEventIcon");
    declinedAt_ = money_;
    return tap(*no, 4);
}

int RoutePlayer::answer(const Screen& s) {
    std::array<std::string, 3> captions;
    std::array<std::optional<Seen>, 3> buttons;
    for (int i = 0; i < 3; ++i) {
        std::string name = "selectAnime" + std::to_string(i + 1);
        captions[i] = s.text("selectText", name);
        buttons[i] = s.touchable(name, "selectPop");
        if (!buttons[i]) return 1;
    }
    std::string prompt = s.text("meganeTalkText", "talkPop");
    auto values = guide_.choice(prompt, captions);
    int pick = 0;
    if (options_.answers.kind == AnswerPolicy::Kind::Seeded) {
        pick = static_cast<int>(random_() % 3);
    } else if (values) {
        // In a date a high value costs experience, so the best answer there is the lowest.
        bool high = (options_.answers.kind == AnswerPolicy::Kind::Best) != inDate_;
        for (int i = 1; i < 3; ++i)
            if (high ? (*values)[i] > (*values)[pick] : (*values)[i] < (*values)[pick]) pick = i;
    } else {
        report_.problems.push_back("the guide does not know the choice \"" + captions[0] + "/" +
                                   captions[1] + "/" + captions[2] + "\"");
    }
    return tap(*buttons[pick], 4);
}

int RoutePlayer::onStore(const Screen& s) {
    readMoney(s, "headerForShopping");
    if (auto bonus = s.touchable("jobRapidButton")) {
        if (bonusTaps_ < kBonusTaps) {
            ++bonusTaps_;
            return tap(*bonus, 2);
        }
    }
    if (auto next = s.touchable("nextButton", "jobResultPop")) return tap(*next);
    if (auto close = s.touchable("closeButton", "jobRankUpPop")) return tap(*close);
    if (auto close = s.touchable("closeButton", "jobResultPop")) {
        ++report_.jobs;
        return tap(*close);
    }
    if (money_ < wantMoney_) {
        if (auto go = s.touchable("goJobButton")) {
            bonusTaps_ = 0;
            return tap(*go, 4);
        }
    } else if (auto back = s.touchable("backButton")) {
        return tap(*back, 6);
    }
    return closeWhatever(s);
}

}  // namespace glintory::bot
