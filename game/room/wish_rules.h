// The girl's wishes apart from their display: the real-time pacing rules, what a saved wish
// becomes when the room is built again, and the orders in which dates and presents are wished for.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace glintory::game::wish_rules {

/// Seconds of pause before a date or a present is wished for.
inline constexpr double showEventCount = 90;
inline constexpr double showPresentCount = 90;
/// Seconds a wish stays before the next blocked step takes it away.
inline constexpr double maxRemoveEventCount = 60;
/// The pause start that means "no wish until further notice" (a present or date under way).
inline constexpr double NO_WISH_UNTIL_FURTHER_NOTICE = std::numeric_limits<double>::max();

/// What a wish saved by an earlier run becomes when the room is built at `now` (seconds).
struct Restored {
    /// Show the saved wish again (its time keeps counting from when it was first shown).
    bool showAgain = false;
    /// The saved status becomes "noEvent".
    bool clearStatus = false;
    /// A pause start to save; NaN leaves the saved one.
    double pauseStart = std::numeric_limits<double>::quiet_NaN();
    /// The next wish is a date; with `randomTurn` the room draws the kind instead.
    bool dateTurn = false;
    bool randomTurn = false;
};
Restored restore(std::string_view status, double wishTime, double pauseStart, double now);

/// The pause is over: a wish may be shown.
bool pauseOver(double pauseStart, double now, bool dateTurn);
/// A showing wish has stood long enough to be taken away.
bool wishExpired(double wishTime, double now);

/// The dates a queue refilled at `level` holds for `girl` (before shuffling): 1..level + 1,
/// never date 9, and for the second girl at level 6 without dates 4 and 6.
std::vector<int> dateChoices(int girl, int level);
/// The presents a queue refilled at `level` holds: 1..level + 2, at most 9.
std::vector<int> presentChoices(int level);
/// `choices` in the order given by `order`, a permutation of 0..choices.size() − 1.
std::vector<int> inOrder(const std::vector<int>& choices, const std::vector<int>& order);

}  // namespace glintory::game::wish_rules
