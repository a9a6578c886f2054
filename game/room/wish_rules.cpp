// The girl's wishes: pacing, restoring and the orders of dates and presents.
#include "game/room/wish_rules.h"

#include <algorithm>

namespace glintory::game::wish_rules {

Restored restore(std::string_view status, double wishTime, double pauseStart, double now) {
    Restored r;
    if (status == "dateEvent" || status == "presentEvent") {
        double shown = now - wishTime;
        if (shown < maxRemoveEventCount) {
            r.showAgain = true;
            return r;
        }
        // Long gone: the next wish comes 60 seconds from now after a long absence, else 90.
        r.clearStatus = true;
        r.pauseStart = shown > 2 * maxRemoveEventCount ? now - 30 : now;
        r.randomTurn = true;
        return r;
    }
    // No wish; a pause that never ends (a present or date cut short) starts again now.
    if (pauseStart > now) r.pauseStart = now;
    r.dateTurn = false;
    return r;
}

bool pauseOver(double pauseStart, double now, bool dateTurn) {
    return now - pauseStart > (dateTurn ? showEventCount : showPresentCount);
}

bool wishExpired(double wishTime, double now) {
    return now - wishTime > maxRemoveEventCount;
}

std::vector<int> dateChoices(int girl, int level) {
    std::vector<int> dates;
    int last = std::clamp(level + 1, 1, 8);
    for (int d = 1; d <= last; ++d)
        if (!(girl == 2 && level == 6 && (d == 4 || d == 6))) dates.push_back(d);
    return dates;
}

std::vector<int> presentChoices(int level) {
    std::vector<int> presents;
    int last = std::clamp(level + 2, 1, 9);
    for (int p = 1; p <= last; ++p)
        presents.push_back(p);
    return presents;
}

std::vector<int> inOrder(const std::vector<int>& choices, const std::vector<int>& order) {
    std::vector<int> out;
    for (int i : order)
        if (i >= 0 && i < static_cast<int>(choices.size())) out.push_back(choices[i]);
    return out;
}

}  // namespace glintory::game::wish_rules
