// The room's arithmetic, apart from its display: grading answers, sizing awards against the
// marks of a level, the gauge's hearts, the heart flight, the talk countdown, and the places the
// cloth, the wish balloon and the tall-screen margins take.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/geometry.h"

namespace glintory::game {
class Pro;
}

namespace glintory::game::room_rules {

/// The maximum experience of `level` in the current form (the last entry beyond the table).
int levelMaximum(const Pro& pro, int level);

/// The grade of an answer (3 best, 1 worst) and the sound it plays.
struct Grade {
    int status = 0;
    const char* sound = "select1";
};

/// Grades answer `selectNo` (1..3) against `values` = [0, value1, value2, value3]. In a date a
/// high value costs experience, so the order of the grades is reversed. With fewer than four
/// values there is nothing to grade: grade 0 and "select1".
Grade gradeAnswer(const std::vector<int>& values, int selectNo, bool isDate);

/// The experience a choice gives: a room talk TALK_EX[level] + value; a date
/// KOHAL_PRESENT_EX[dateNo] − DATE_EX[dateNo] × value; any other talk 0 (which the award rule
/// turns into 1). Levels and date numbers outside their tables count as 0.
int choiceAward(std::string_view talkingStatus, int level, int dateNo, int value);

/// Prices and gains of dates and presents 1..9, 0 outside the tables: the price of a date, the
/// price of a present, the gain a date's offer announces (its full experience), the experience
/// a present gives the girl, and what a date loses per step of a worse answer.
int datePrice(int date);
int presentPrice(int present);
int dateGain(int date);
int presentGain(int girl, int present);
int dateLoss(int date);

/// What one award does to the experience of a level whose maximum is `maxEx`.
struct AwardPlan {
    int award = 1;        ///< the award rounded down, at least 1
    int goal = 0;         ///< the experience after it, cut at the mark it reaches
    bool harf = false;    ///< stopped at the half mark (glasses form only)
    bool atMark = false;  ///< reached the half mark or the maximum: touches are blocked
};
AwardPlan planAward(int start, double award, int maxEx, bool isHuman);

/// Hearts in flight for an award: one per point, at most ten.
int heartCount(int award);
/// Frames of a heart flight; the meter starts to move when it ends.
inline constexpr int MOVE_HEART_COUNT = 38;
/// Progress 0..1 of heart `index` (from 0) at frame `moveCount` of the flight; outside 0 < p < 1
/// the heart is hidden.
double heartProgress(int moveCount, int index);

/// One heart of the gauge: how much of it is filled, and the frame of its back (2: beyond the
/// half mark and not reachable yet).
struct GaugeHeart {
    double share = 0;  ///< 0 empty .. 1 full
    int backFrame = 1;
};
std::array<GaugeHeart, 4> gaugeHearts(double experience, int maxEx, bool isHuman);

/// The meter's two texts: the caption and "experience/goal".
struct MeterTexts {
    std::string caption;
    std::string value;
};
MeterTexts meterTexts(int experience, int maxEx, bool isHuman);

/// "HH:MM:SS" of the time left, rounded up to whole seconds.
std::string countdownText(double secondsLeft);

/// How many of a level's three room talks have been seen, from its collection bits.
int talksSeen(int collectionBits);

/// Where the cloth goes for a touch: at the touch, but never over the level meter in the
/// upper-left corner.
rt::Point clothPosition(rt::Point touch, bool isHuman);

/// Where the wish balloon goes beside a walking girl at `chara`: right of her and above, held
/// inside the room and clear of the meter.
rt::Point wishBalloonPosition(rt::Point chara);

/// How far header parts move up and footer parts move down on a display `displayHeight` tall:
/// half the surplus over the stage height, rounded up (0 on a display that is not taller).
int tallScreenShift(int displayHeight);

}  // namespace glintory::game::room_rules
