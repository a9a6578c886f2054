// Field access on talk rows.
#include "game/lib/script_lists.h"

#include <charconv>
#include <climits>

namespace glintory::game {

const std::string& rowField(const TalkRow& row, std::size_t index) {
    // Static, so the returned reference stays valid after the call.
    static const std::string empty;
    return index < row.size() ? row[index] : empty;
}

int talkCode(const TalkRow& row) {
    const std::string& code = rowField(row, 0);
    // The length test comes first, so code[0] is read only when there is one.
    if (code.size() != 1 || code[0] < '0' || code[0] > '9') return -1;
    return code[0] - '0';
}

int fieldToInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return 0;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        // Growth stops once the value reaches INT_MAX, but the loop goes on so that a later
        // non-digit still gives 0. "99999999999" stops at 9999999999 and is cut to INT_MAX, or to
        // -INT_MAX after a minus sign.
        if (value < INT_MAX) value = value * 10 + (c - '0');
    }
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(negative ? -value : value);
}

}  // namespace glintory::game
