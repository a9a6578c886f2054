// The rules of shown Chinese text: the characters a player may read and the quotation marks a
// file may mix.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace glintory::lint {

/// Characters that only Traditional Chinese writes (UTF-8, one after another).
extern const std::string_view TRADITIONAL_ONLY_CHARACTERS;

/// What is wrong with one shown text: kana, traditional-only characters, half-width "!" and "?".
std::vector<std::string> checkShownText(std::string_view text);

/// The quotation marks of one file. A file keeps to one kind.
class QuotationMarks {
public:
    /// Notes the kinds `text`, on file line `line`, uses.
    void note(std::string_view text, std::size_t line);
    /// "" when the file keeps to one kind; otherwise what it mixes, naming a line of each kind.
    std::string mixed() const;
    /// The line of the first quotation mark of the kind the file uses least.
    std::size_t minorityLine() const;

private:
    struct Kind {
        std::size_t count = 0;
        std::size_t firstLine = 0;
    };
    std::map<std::string, Kind> kinds_;  ///< by the kind's opening mark
};

}  // namespace glintory::lint
