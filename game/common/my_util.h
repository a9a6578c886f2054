// Stateless helpers used across the game: text-master lists, trimming, random integers, number and
// time formats, the brightness filter, full-width digits, stage positions, the system browser and
// the API server's pages opened in it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/geometry.h"

namespace glintory::rt {
class DisplayObject;
class TextField;
}  // namespace glintory::rt

namespace glintory::platform {
class Browser;
class RandomSource;
}  // namespace glintory::platform

namespace glintory::game {

class MyUtil {
public:
    MyUtil() = delete;

    /// The field's plain text ('\r' line breaks), trimmed and split at `kugiri`. With `pos` 0 the
    /// whole split, empty entries included; otherwise the entries go to indexes pos, pos + 1, ...
    /// up to the first empty entry, and the indexes below `pos` hold empty strings.
    static std::vector<std::string> textFieldToArray(const rt::TextField& textField,
                                                     std::string_view kugiri, int pos = 1);
    /// The field's trimmed lines up to the first empty one; line k goes to index pos1 + k as its
    /// trimmed fields split at `kugiri`, placed from index pos2 up to the first empty field.
    /// Rows below `pos1` are empty, as are the fields below `pos2` of every row.
    static std::vector<std::vector<std::string>> textFieldToArrayArray(
        const rt::TextField& textField, std::string_view kugiri, int pos1 = 1, int pos2 = 1);
    /// The same two readings over a plain text (lines separated by '\r').
    static std::vector<std::string> textToArray(std::string_view text, std::string_view kugiri,
                                                int pos = 1);
    static std::vector<std::vector<std::string>> textToArrayArray(std::string_view text,
                                                                  std::string_view kugiri,
                                                                  int pos1 = 1, int pos2 = 1);

    /// `str` without its leading and trailing runs of spaces, '\n' and '\r' (tabs stay).
    static std::string trim(std::string_view str);
    /// Splits at every `separator`, empty pieces included; an empty separator splits into
    /// characters (UTF-8 sequences kept whole).
    static std::vector<std::string> split(std::string_view str, std::string_view separator);

    /// Uniform in nMin..nMax inclusive: floor(random × (nMax − nMin + 1)) + nMin.
    static int xGetRandom(platform::RandomSource& random, int nMin, int nMax);
    /// 1234567 → "1,234,567"; −1234 → "-1,234".
    static std::string numberFormat(std::int64_t n);
    /// Hours (unbounded), minutes and seconds, two digits at least; "00" three times for 0 or less.
    static std::array<std::string, 3> secToArray(std::int64_t seconds);
    /// Every digit 0..9 replaced by its full-width form U+FF10..U+FF19.
    static std::string Han2Zen(std::string_view str);
    /// Negative towards black (multipliers 1 + lightness), zero or positive towards white
    /// (multipliers 1 − lightness, offsets 255 × lightness); alpha is left alone.
    static void meidoChange(rt::DisplayObject& obj, double lightness);
    /// The stage position of the object's own origin.
    static rt::Point getGlobalPoint(const rt::DisplayObject& obj);
    /// Opens `url` in the system browser; failures are ignored.
    static void webOpen(platform::Browser& browser, const std::string& url);

    // Pages of the API server, opened in the system browser through the root (nothing happens
    // without one).
    /// The store review page, for the root's app id.
    static void _review();
    /// The LINE page with the whole share message for `str`.
    static void _line(const std::string& str);
    /// The Facebook page with `in_msg` as it is given.
    static void _fb(const std::string& in_msg);
};

}  // namespace glintory::game
