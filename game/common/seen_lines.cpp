// The store of lines shown.
#include "game/common/seen_lines.h"

#include <charconv>

#include "platform/key_value_store.h"
#include "runtime/log.h"

namespace glintory::game {

namespace {

/// The longest talk array a range may name; a larger number is a damaged entry.
constexpr std::size_t kMaxRow = 100000;

// Accepts the text only when the number takes up all of it, so "", "12a" and "2-3" fail. The limit
// on the value also bounds how far decodeRows can grow its vector from one stored entry.
bool readNumber(std::string_view text, std::size_t& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value <= kMaxRow;
}

}  // namespace

SeenLines::SeenLines(std::shared_ptr<platform::KeyValueStore> store) : store_(std::move(store)) {
}

// Walks the flags and writes each unbroken run once. With rows 1, 2, 3 and 5 set, i = 1 finds last
// = 3 and writes "1-3", then i = 5 writes ",5". No rows set gives "".
std::string SeenLines::encodeRows(const std::vector<bool>& rows) {
    std::string out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        std::size_t last = i;
        while (last + 1 < rows.size() && rows[last + 1])
            ++last;
        if (!out.empty()) out += ',';
        out += std::to_string(i);
        if (last > i) out += '-' + std::to_string(last);
        i = last;
    }
    return out;
}

std::vector<bool> SeenLines::decodeRows(std::string_view text) {
    std::vector<bool> rows;
    while (!text.empty()) {
        std::size_t comma = text.find(',');
        std::string_view part = text.substr(0, comma);
        // The rest is cut off before the part is checked, so skipping a bad part below still moves
        // the loop on.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        std::size_t dash = part.find('-');
        std::size_t first = 0, last = 0;
        // A lone number is read into both ends, so "27" becomes the range 27 to 27. A backward
        // range such as "5-3" is refused.
        bool ok = dash == std::string_view::npos
                      ? readNumber(part, first) && readNumber(part, last)
                      : readNumber(part.substr(0, dash), first) &&
                            readNumber(part.substr(dash + 1), last) && first <= last;
        if (!ok) continue;
        if (rows.size() <= last) rows.resize(last + 1);
        for (std::size_t i = first; i <= last; ++i)
            rows[i] = true;
    }
    return rows;
}

// Loads an array's rows on first use and answers from the cache afterwards, even when the store
// held nothing. The reference stays good while other arrays are added, because a std::map does not
// move its entries.
const std::vector<bool>& SeenLines::rowsOf(const std::string& array) const {
    auto it = cache_.find(array);
    if (it != cache_.end()) return it->second;
    std::vector<bool> rows;
    if (auto value = store_ ? store_->get(array) : std::nullopt) {
        if (value->isString())
            rows = decodeRows(value->asString());
        else
            rt::logWarning("seen lines: " + array + " is not a list of rows; it starts again");
    }
    return cache_.emplace(array, std::move(rows)).first->second;
}

bool SeenLines::isSeen(const std::string& array, std::size_t row) const {
    const std::vector<bool>& rows = rowsOf(array);
    return row < rows.size() && rows[row];
}

void SeenLines::markSeen(const std::string& array, std::size_t row) {
    // The isSeen call also loads the stored rows into the cache. Without it, cache_[array] below
    // could start empty and the set would overwrite the rows kept earlier.
    if (array.empty() || row > kMaxRow || isSeen(array, row)) return;
    std::vector<bool>& rows = cache_[array];
    if (rows.size() <= row) rows.resize(row + 1);
    rows[row] = true;
    if (store_) store_->set(array, encodeRows(rows));
}

// With no store, or nothing pending, there is nothing to write and that counts as success.
bool SeenLines::flush() {
    if (!store_ || !store_->hasPendingChanges()) return true;
    if (store_->flush()) return true;
    rt::logWarning("seen lines: the store refused the write; it is tried again later");
    return false;
}

}  // namespace glintory::game
