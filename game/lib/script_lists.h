// Talk rows and the nested lists of the scenario scripts, whose placeholder entries (a 0 at
// index 0, mostly) keep the numbering of characters, chapters, dates and talks from 1.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glintory::game {

/// One script line split at its commas, field 0 (the code) first.
using TalkRow = std::vector<std::string>;

/// Field `index` of `row`; "" when the row is shorter (missing fields read as empty).
const std::string& rowField(const TalkRow& row, std::size_t index);
/// The row's code 0..9 (one digit), or -1 when field 0 is anything else: empty, a word, a
/// number above 9, or a digit written with a leading zero ("03").
int talkCode(const TalkRow& row);
/// A field read as an integer: optional spaces and sign around decimal digits; anything else 0.
int fieldToInt(std::string_view text);

/// A list in which some entries are placeholders (the scripts' 0 entries, or entries never set).
/// Reading a placeholder, or an index beyond the end, gives an empty T, so a short list reads
/// as unset entries instead of failing.
template <class T>
class SlotList {
public:
    SlotList() = default;
    static SlotList placeholders(std::size_t count) {
        SlotList list;
        list.slots_.resize(count);
        return list;
    }
    /// [0, values...]: a placeholder followed by the values.
    static SlotList withPlaceholderFront(std::vector<T> values) {
        SlotList list;
        list.slots_.reserve(values.size() + 1);
        list.slots_.emplace_back();
        for (T& v : values)
            list.slots_.emplace_back(std::move(v));
        return list;
    }
    /// The values as they are; the first one stands where a placeholder would.
    static SlotList of(std::vector<T> values) {
        SlotList list;
        list.slots_.reserve(values.size());
        for (T& v : values)
            list.slots_.emplace_back(std::move(v));
        return list;
    }

    void pushPlaceholder() { slots_.emplace_back(); }
    void push(T value) { slots_.emplace_back(std::move(value)); }
    void pushFrontPlaceholder() { slots_.emplace(slots_.begin()); }
    /// Stores `value` at `index`; a gap before it fills with placeholders.
    void set(std::size_t index, T value) {
        if (index >= slots_.size()) slots_.resize(index + 1);
        slots_[index] = std::move(value);
    }

    std::size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }
    /// True for a placeholder entry, and for every index beyond the end.
    bool isPlaceholder(std::size_t index) const {
        return index >= slots_.size() || !slots_[index].has_value();
    }
    /// The entry, or nullptr for a placeholder or an index beyond the end.
    const T* get(std::size_t index) const {
        return isPlaceholder(index) ? nullptr : &*slots_[index];
    }
    /// The entry, or an empty T for a placeholder or an index beyond the end.
    const T& operator[](std::size_t index) const {
        static const T none{};
        const T* v = get(index);
        return v ? *v : none;
    }
    const std::vector<std::optional<T>>& slots() const { return slots_; }
    /// The number of entries that are not placeholders.
    std::size_t valueCount() const {
        std::size_t n = 0;
        for (const auto& s : slots_)
            n += s.has_value();
        return n;
    }

    friend bool operator==(const SlotList&, const SlotList&) = default;

private:
    std::vector<std::optional<T>> slots_;
};

/// A list of texts (names, titles, balloons); an index beyond the end reads "".
using TextList = SlotList<std::string>;
/// [c][n]: a text list per character, entry 0 a placeholder.
using CharaTextLists = SlotList<TextList>;

/// The rows of a chapter, of a present reaction or of one segment of a talk.
using RowList = std::vector<TalkRow>;
/// A room talk or a date: the opening segment (ending with its choice row) and the branches.
using SegmentedTalk = std::vector<RowList>;
/// Rows consumed from the front behind a placeholder (see TalkArrayPlayer); also a dream piece.
using TalkArray = SlotList<TalkRow>;

/// [c][n]: `charaStory`, `charaStory2` (chapter n of character c) and `presentReactions`
/// (reaction to present n).
using ChapterList = SlotList<RowList>;
using CharaChapterLists = SlotList<ChapterList>;
/// [c][d][segment]: `dateTalk`.
using DateList = SlotList<SegmentedTalk>;
using CharaDateLists = SlotList<DateList>;
/// [c][s][t][segment]: `normalTalks` (talk t of level section s of character c).
using TalkSection = SlotList<SegmentedTalk>;
using CharaTalkSections = SlotList<TalkSection>;
using CharaNormalTalks = SlotList<CharaTalkSections>;
/// [L][k]: `moyaText` (piece k of the dream of level L, each piece [0, row, ...]).
using DreamSection = std::vector<TalkArray>;
using DreamList = SlotList<DreamSection>;

}  // namespace glintory::game
