// The room's arithmetic.
#include "game/room/room_rules.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "game/common/my_util.h"
#include "game/lib/pro.h"
#include "game/talking_status.h"

namespace glintory::game::room_rules {

namespace {

// Every index outside the table gives 0, negative ones included, so callers can pass a level or
// date number unchecked.
template <class Table>
int entry(const Table& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size()) ? table[index] : 0;
}

}  // namespace

// A negative level also gets the last entry. The table must not be empty, or back() has nothing to
// return.
int levelMaximum(const Pro& pro, int level) {
    const auto& table = pro.getMaxExperiences();
    return level >= 0 && level < static_cast<int>(table.size()) ? table[level] : table.back();
}

Grade gradeAnswer(const std::vector<int>& values, int selectNo, bool isDate) {
    if (values.size() < 4 || selectNo < 1 || selectNo > 3) return {};
    // The leading 0 is sorted along with the answers. With {0, 5, 3, 1} the top is 5 and the
    // second 3, so the answers grade 3, 2 and 1. With {0, 5, 5, 1} both fives grade 3 and the 1
    // grades 1.
    std::vector<int> sorted(values.begin(), values.begin() + 4);
    std::sort(sorted.begin(), sorted.end());
    int top = sorted[3], second = sorted[2];
    int v = values[selectNo];
    int rank = v == top ? 3 : v == second ? 2 : 1;  // 3: the best value of the four
    // Swaps grades 3 and 1 and leaves 2 in place.
    if (isDate) rank = 4 - rank;
    static constexpr const char* kSounds[] = {"", "select3", "select2", "select1"};
    return {rank, kSounds[rank]};
}

int choiceAward(std::string_view talkingStatus, int level, int dateNo, int value) {
    if (talkingStatus == TalkingStatus::NORMAL) return entry(Pro::TALK_EX, level) + value;
    if (talkingStatus == TalkingStatus::DATE) return dateGain(dateNo) - dateLoss(dateNo) * value;
    return 0;
}

int datePrice(int date) {
    return entry(Pro::DATE_PRICE, date);
}

int presentPrice(int present) {
    return entry(Pro::PRESENT_PRICE, present);
}

int dateGain(int date) {
    return entry(Pro::KOHAL_PRESENT_EX, date);
}

int presentGain(int girl, int present) {
    // entry guards just the present's index, so the girl's row is checked here first.
    if (girl < 0 || girl >= static_cast<int>(Pro::GIRLS_PRESENT_EX.size())) return 0;
    return entry(Pro::GIRLS_PRESENT_EX[girl], present);
}

int dateLoss(int date) {
    return entry(Pro::DATE_EX, date);
}

AwardPlan planAward(int start, double award, int maxEx, bool isHuman) {
    AwardPlan plan;
    // Infinity and NaN count as 1, since converting them to int is undefined; the cap of 1e9 below
    // keeps large awards within int.
    double whole = std::isfinite(award) ? std::floor(award) : 1;
    plan.award = whole < 1 ? 1 : static_cast<int>(std::min(whole, 1e9));
    plan.goal = start + plan.award;
    int half = maxEx / 2;
    // Below the half mark an award cannot pass it, however large. With a maximum of 100, a start
    // of 40 and an award of 20, the goal is 50, while plan.award stays 20. From 50 on, the maximum
    // is the next mark.
    if (!isHuman && start < half) {
        if (plan.goal >= half) plan.goal = half, plan.harf = true, plan.atMark = true;
    } else if (plan.goal >= maxEx) {
        plan.goal = maxEx, plan.atMark = true;
    }
    return plan;
}

int heartCount(int award) {
    return std::clamp(award, 0, 10);
}

// Hearts leave two frames apart and fly for 24 frames: heart 3 starts at frame 6 and lands at
// frame 30. The result is not clamped.
double heartProgress(int moveCount, int index) {
    return (moveCount - 2.0 * index) / 24.0;
}

std::array<GaugeHeart, 4> gaugeHearts(double experience, int maxEx, bool isHuman) {
    std::array<GaugeHeart, 4> hearts;
    double exp = std::min(experience, static_cast<double>(maxEx));
    // One heart covers a quarter. At 60 of 100 the shares are 1, 1, 0.4 and 0. A maximum below 4
    // makes the quarter 0, so the hearts then fill together instead of dividing by it.
    int q = maxEx / 4;
    for (int i = 1; i <= 4; ++i) {
        GaugeHeart& h = hearts[i - 1];
        if (q <= 0)
            h.share = exp >= maxEx ? 1 : 0;
        else if (exp > q * i)
            h.share = 1;
        else
            h.share = std::clamp((exp - q * (i - 1)) / q, 0.0, 1.0);
        h.backFrame = exp < maxEx / 2.0 && i >= 3 && !isHuman ? 2 : 1;
    }
    return hearts;
}

MeterTexts meterTexts(int experience, int maxEx, bool isHuman) {
    int exp = std::min(experience, maxEx);
    // At 40 of 100 the glasses form reads "40/50" and the human form "40/100".
    if (!isHuman && exp * 2 < maxEx)
        return {"到中间节点还有", std::to_string(exp) + "/" + std::to_string(maxEx / 2)};
    return {"离下一个故事还有", std::to_string(exp) + "/" + std::to_string(maxEx)};
}

std::string countdownText(double secondsLeft) {
    // Rounding up keeps the text from reading zero while part of a second remains.
    double whole = std::ceil(std::clamp(secondsLeft, 0.0, 1e12));
    auto parts = MyUtil::secToArray(static_cast<std::int64_t>(whole));
    return parts[0] + ":" + parts[1] + ":" + parts[2];
}

int talksSeen(int collectionBits) {
    // Bits 1, 2 and 4 stand for the three talks, so 5 means two were seen; higher bits are masked
    // off.
    return std::popcount(static_cast<unsigned>(collectionBits) & 7u);
}

rt::Point clothPosition(rt::Point touch, bool isHuman) {
    double top = isHuman ? 445.95 : 465.95;
    double right = isHuman ? 294.75 : 334.75;
    // The corner is left downwards: in the glasses form a touch at (100, 200) moves to (100,
    // 465.95), with x kept.
    if (touch.y < top && touch.x < right) touch.y = top;
    return touch;
}

rt::Point wishBalloonPosition(rt::Point chara) {
    double x = std::clamp(chara.x + 164.5, 277.4, 535.4);
    double y = chara.y - 94;
    // Left of 505.9 the balloon would meet the meter, so it is held at 453 or lower down the
    // screen. A girl at (300, 400) gives (464.5, 453); one at (400, 400) gives (535.4, 320.65).
    if (x < 505.9 && y < 453)
        y = 453;
    else
        y = std::clamp(y, 320.65, 741.5);
    return {x, y};
}

int tallScreenShift(int displayHeight) {
    return std::max(0, static_cast<int>(std::ceil((displayHeight - 960) / 2.0)));
}

}  // namespace glintory::game::room_rules
