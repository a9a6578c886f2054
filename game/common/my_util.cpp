// Stateless helpers used across the game.
#include "game/common/my_util.h"

#include <cmath>
#include <exception>
#include <string>

#include "platform/browser.h"
#include "platform/random_source.h"
#include "runtime/display_object.h"
#include "runtime/log.h"
#include "runtime/text_field.h"

namespace glintory::game {

namespace {

// Turns master texts into indexed lists and formats numbers, times, digits and colours for
// display. The list readers are layered: the text field versions pass their plain text to the text
// versions, which trim it, split it and copy the pieces behind a padding of empty strings. That
// padding lets callers count entries from 1, the default start. Nothing is kept between calls; the
// random source, browser and display object come from the caller.
bool isTrimmed(char c) {
    return c == ' ' || c == '\n' || c == '\r';
}

// Judges by the lead byte alone: 0xE3 gives 3, while ASCII and a stray continuation byte give 1.
// The bytes that follow are not checked.
std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// A comma after every digit followed by a multiple of three digits up to the end of its run.
std::string groupDigitRuns(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 3);
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isDigit(text[i])) {
            out += text[i++];
            continue;
        }
        // Finds the end of the run first, because the place of a comma depends on how many digits
        // are still to come. A minus sign is copied as a non-digit and so never has a comma after
        // it.
        std::size_t end = i;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        for (std::size_t k = i; k < end; ++k) {
            out += text[k];
            // In "1234567" the 1 has six digits after it and the 4 has three, so both get a comma;
            // the 7 has none after it, and the first test keeps a comma off the end.
            std::size_t following = end - k - 1;
            if (following > 0 && following % 3 == 0) out += ',';
        }
        i = end;
    }
    return out;
}

std::string twoDigits(std::int64_t v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

}  // namespace

std::string MyUtil::trim(std::string_view str) {
    std::size_t begin = 0, end = str.size();
    // Both loops stop where the bounds meet, so a text of blanks alone gives an empty string.
    while (begin < end && isTrimmed(str[begin]))
        ++begin;
    while (end > begin && isTrimmed(str[end - 1]))
        --end;
    return std::string(str.substr(begin, end - begin));
}

// An empty text gives no pieces with an empty separator but one empty piece with any other. "a,,b"
// split at a comma gives "a", "" and "b", and a separator at the end adds a last empty piece.
std::vector<std::string> MyUtil::split(std::string_view str, std::string_view separator) {
    std::vector<std::string> parts;
    if (separator.empty()) {
        for (std::size_t i = 0; i < str.size();) {
            // A sequence cut short at the end of the text is limited to the bytes that are left.
            std::size_t n =
                std::min(utf8SequenceLength(static_cast<unsigned char>(str[i])), str.size() - i);
            parts.emplace_back(str.substr(i, n));
            i += n;
        }
        return parts;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t at = str.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(str.substr(start));
            return parts;
        }
        parts.emplace_back(str.substr(start, at - start));
        // The new start is at most the text's length, which substr still accepts, so a closing
        // separator does not throw.
        start = at + separator.size();
    }
}

std::vector<std::string> MyUtil::textToArray(std::string_view text, std::string_view kugiri,
                                             int pos) {
    std::vector<std::string> parts = split(trim(text), kugiri);
    if (pos == 0) return parts;
    // With pos 2, "a,b,,c" split at commas becomes "", "", "a", "b"; the c after the gap is
    // dropped. A negative pos adds no padding but, unlike 0, still stops at the first empty entry.
    std::vector<std::string> result(static_cast<std::size_t>(std::max(pos, 0)));
    for (const std::string& part : parts) {
        if (part.empty()) break;
        result.push_back(part);
    }
    return result;
}

// With both positions 1, "a,b\rc" split at commas gives an empty row 0, then {"", "a", "b"} and
// {"", "c"}. Position 0 has no special meaning here: reading still stops at the first empty line
// or field.
std::vector<std::vector<std::string>> MyUtil::textToArrayArray(std::string_view text,
                                                               std::string_view kugiri, int pos1,
                                                               int pos2) {
    std::vector<std::vector<std::string>> result(static_cast<std::size_t>(std::max(pos1, 0)));
    for (const std::string& line : split(trim(text), "\r")) {
        // Tested before the line is trimmed, so a line of spaces does not end the list; it yields
        // a row holding only its padding.
        if (line.empty()) break;
        std::vector<std::string> row(static_cast<std::size_t>(std::max(pos2, 0)));
        // Trims the line as a whole, so spaces beside an inner separator stay in the fields.
        for (const std::string& field : split(trim(line), kugiri)) {
            if (field.empty()) break;
            row.push_back(field);
        }
        result.push_back(std::move(row));
    }
    return result;
}

std::vector<std::string> MyUtil::textFieldToArray(const rt::TextField& textField,
                                                  std::string_view kugiri, int pos) {
    return textToArray(textField.text(), kugiri, pos);
}

std::vector<std::vector<std::string>> MyUtil::textFieldToArrayArray(const rt::TextField& textField,
                                                                    std::string_view kugiri,
                                                                    int pos1, int pos2) {
    return textToArrayArray(textField.text(), kugiri, pos1, pos2);
}

// Relies on next() being at least 0 and below 1; exactly 1 would give nMax + 1. For 1..6, a value
// of 0.5 gives floor(3) + 1 = 4.
int MyUtil::xGetRandom(platform::RandomSource& random, int nMin, int nMax) {
    double span = static_cast<double>(nMax) - nMin + 1;
    // Summed as reals: the result lies within nMin..nMax even where the span exceeds an int.
    return static_cast<int>(std::floor(random.next() * span) + nMin);
}

std::string MyUtil::numberFormat(std::int64_t n) {
    return groupDigitRuns(std::to_string(n));
}

std::array<std::string, 3> MyUtil::secToArray(std::int64_t seconds) {
    if (seconds <= 0) return {"00", "00", "00"};
    // 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds: "01", "02", "05". A hundred
    // hours show as "100".
    return {twoDigits(seconds / 3600), twoDigits(seconds % 3600 / 60), twoDigits(seconds % 60)};
}

std::string MyUtil::Han2Zen(std::string_view str) {
    std::string out;
    // Room for the worst case, a text of digits alone, where one byte becomes three.
    out.reserve(str.size() * 3);
    for (char c : str) {
        if (isDigit(c)) {
            // U+FF10 + digit, encoded as EF BC 90..99.
            out += '\xEF';
            out += '\xBC';
            out += static_cast<char>(0x90 + (c - '0'));
        } else {
            // Bytes of multi-byte characters are 0x80 or above, so they never match a digit and
            // pass through whole.
            out += c;
        }
    }
    return out;
}

// Meant for -1 to 1. At 0.5 a channel of 200 becomes 200 × 0.5 + 127.5 = 227.5; at -0.5 it becomes
// 100. The colour values are replaced, not combined, so repeated calls do not add up, 0 restores
// the plain colours, and any earlier tint is lost.
void MyUtil::meidoChange(rt::DisplayObject& obj, double lightness) {
    rt::ColorTransform ct = obj.colorTransform();
    double multiplier = lightness < 0 ? 1 + lightness : 1 - lightness;
    double offset = lightness < 0 ? 0 : 255 * lightness;
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = multiplier;
    ct.redOffset = ct.greenOffset = ct.blueOffset = offset;
    obj.setColorTransform(ct);
}

rt::Point MyUtil::getGlobalPoint(const rt::DisplayObject& obj) {
    return obj.localToGlobal({0, 0});
}

void MyUtil::webOpen(platform::Browser& browser, const std::string& url) {
    try {
        browser.open(url);
    } catch (const std::exception& e) {
        rt::logError(std::string("browser: ") + url + " not opened: " + e.what());
    }
}

}  // namespace glintory::game
