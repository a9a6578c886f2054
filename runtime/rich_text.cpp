// Reading and writing the rich-text markup of text fields.
#include "runtime/rich_text.h"

#include <cctype>
#include <cstdio>
#include <map>

namespace glintory::rt {

namespace {

// Converts between markup and coloured spans. parseMarkup walks the markup once, gathers
// characters in a pending buffer and flushes them under the colour on top of a stack whenever a
// FONT tag is about to change that stack; the small helpers here read tag names, attributes,
// colours and entities for it. toMarkup goes the other way, cutting the spans at line breaks and
// wrapping each line in a paragraph that carries the base format. Spans hold only text and colour,
// so alignment, face and size in markup that is read are dropped.
std::string upper(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

/// Parses `NAME="v" NAME2='w'` attribute lists into upper-case names.
std::map<std::string, std::string> attributes(std::string_view s) {
    std::map<std::string, std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
        std::size_t nameStart = i;
        while (i < s.size() && s[i] != '=' && !std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
        std::string name = upper(s.substr(nameStart, i - nameStart));
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
        if (i >= s.size() || s[i] != '=') {
            // A name without a value is kept with an empty one; the name itself is empty only when
            // trailing spaces ended the list.
            if (!name.empty()) out[name] = "";
            continue;
        }
        ++i;
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
        std::string value;
        if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
            char q = s[i++];
            std::size_t end = s.find(q, i);
            // An unclosed quote takes the rest of the list as its value; i then lands past the
            // end, which stops the outer loop.
            if (end == std::string_view::npos) end = s.size();
            value = std::string(s.substr(i, end - i));
            i = end + 1;
        } else {
            std::size_t start = i;
            while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])))
                ++i;
            value = std::string(s.substr(start, i - start));
        }
        // A repeated attribute overwrites the earlier one, so the last value wins.
        out[name] = value;
    }
    return out;
}

// Leaves rgb untouched on failure, which lets the caller preload a fallback. Checking for exactly
// six hex digits first means stoul can neither throw nor overflow.
bool parseColour(const std::string& text, std::uint32_t& rgb) {
    std::string t = text;
    if (!t.empty() && t[0] == '#') t.erase(0, 1);
    if (t.size() != 6) return false;
    for (char c : t)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    rgb = static_cast<std::uint32_t>(std::stoul(t, nullptr, 16));
    return true;
}

// Names match in lower case only; an unknown one is written back as it stood, with its ampersand
// and semicolon.
void appendEntity(std::string_view name, std::string& out) {
    static const std::map<std::string_view, std::string_view> entities = {
        {"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
    auto it = entities.find(name);
    if (it != entities.end()) {
        out += it->second;
    } else {
        out += '&';
        out += name;
        out += ';';
    }
}

}  // namespace

std::string colourText(std::uint32_t rgb) {
    // Room for the hash, six digits and the terminating zero. The mask below drops the alpha byte,
    // so 0xFF336699 gives #336699 and the text always fits.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", rgb & 0xFFFFFF);
    return buf;
}

// Builds a new string in a single pass, so the ampersands it writes are not escaped a second time.
std::string escapeMarkup(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

std::vector<TextSpan> parseMarkup(std::string_view markup, const TextFormat& base) {
    std::vector<TextSpan> spans;
    // The innermost colour is last. The base colour at the bottom is never popped, so back() is
    // valid however many closing tags come.
    std::vector<std::uint32_t> colours{base.color};
    bool paragraphOpen = false;  // a </P> ends a line only when text follows it
    // Text in the same colour as the last span joins it, so FONT tags that change nothing do not
    // split the result.
    auto add = [&](std::string_view text) {
        if (text.empty()) return;
        if (!spans.empty() && spans.back().color == colours.back())
            spans.back().text += text;
        else
            spans.push_back({std::string(text), colours.back()});
    };
    std::string pending;
    auto flush = [&] {
        add(pending);
        pending.clear();
    };
    for (std::size_t i = 0; i < markup.size();) {
        char c = markup[i];
        if (c == '<') {
            std::size_t end = markup.find('>', i);
            if (end == std::string_view::npos) {
                // A < with no > after it starts no tag: the rest of the markup is kept as text.
                pending += markup.substr(i);
                break;
            }
            std::string_view tag = markup.substr(i + 1, end - i - 1);
            i = end + 1;
            bool closing = !tag.empty() && tag[0] == '/';
            if (closing) tag.remove_prefix(1);
            // The slash is among the separators so that a self-closed BR still yields the name BR.
            std::size_t sp = tag.find_first_of(" \t\r\n/");
            std::string name = upper(tag.substr(0, sp));
            if (name == "FONT") {
                // The pending text was read under the old colour and has to become a span before
                // the stack changes.
                flush();
                if (closing) {
                    if (colours.size() > 1) colours.pop_back();
                } else {
                    auto attrs = attributes(sp == std::string_view::npos ? "" : tag.substr(sp));
                    // Starts from the enclosing colour and pushes even when COLOR is absent or
                    // invalid, so the matching closing tag removes this entry and not an outer
                    // one.
                    std::uint32_t rgb = colours.back();
                    auto it = attrs.find("COLOR");
                    if (it != attrs.end()) parseColour(it->second, rgb);
                    colours.push_back(rgb);
                }
            } else if (name == "P") {
                // The break is written once another paragraph or more text follows. Two paragraphs
                // holding a and b therefore give "a\rb", with no break after b.
                if (!closing && paragraphOpen) {
                    pending += '\r';
                    paragraphOpen = false;
                }
                if (closing) paragraphOpen = true;
            } else if (name == "BR") {
                pending += '\r';
            }
            continue;
        }
        if (paragraphOpen) {
            pending += '\r';
            paragraphOpen = false;
        }
        if (c == '&') {
            std::size_t semi = markup.find(';', i);
            // Only a semicolon at most six places on can end an entity, which allows names of up
            // to five characters; otherwise the ampersand is ordinary text.
            if (semi != std::string_view::npos && semi - i <= 6) {
                appendEntity(markup.substr(i + 1, semi - i - 1), pending);
                i = semi + 1;
                continue;
            }
        }
        // Line feeds become '\r', the one break character toMarkup splits at.
        pending += (c == '\n') ? '\r' : c;
        ++i;
    }
    flush();
    return spans;
}

std::string toMarkup(const std::vector<TextSpan>& spans, const TextFormat& base) {
    const char* align = base.align == TextAlign::Center  ? "CENTER"
                        : base.align == TextAlign::Right ? "RIGHT"
                                                         : "LEFT";
    char sizeText[32];
    std::snprintf(sizeText, sizeof sizeText, "%g", base.size);
    char spacingText[32];
    std::snprintf(spacingText, sizeof spacingText, "%g", base.letterSpacing);
    std::string open = std::string("<P ALIGN=\"") + align + "\"><FONT FACE=\"" + base.font +
                       "\" SIZE=\"" + sizeText + "\" COLOR=\"" + colourText(base.color) +
                       "\" LETTERSPACING=\"" + spacingText + "\" KERNING=\"0\">";
    const std::string close = "</FONT></P>";
    std::string out = open;
    for (const TextSpan& span : spans) {
        std::size_t start = 0;
        while (start <= span.text.size()) {
            std::size_t br = span.text.find('\r', start);
            std::string_view piece = std::string_view(span.text).substr(
                start, br == std::string::npos ? std::string::npos : br - start);
            if (!piece.empty()) {
                if (span.color != base.color)
                    out += "<FONT COLOR=\"" + colourText(span.color) + "\">" + escapeMarkup(piece) +
                           "</FONT>";
                else
                    out += escapeMarkup(piece);
            }
            if (br == std::string::npos) break;
            // Each break ends the paragraph and opens another with the full base format, so
            // "a\r\rb" gives three paragraphs, the middle one empty.
            out += close + open;
            start = br + 1;
        }
    }
    // Closes the last paragraph opened; with no spans at all the result is one empty paragraph.
    return out + close;
}

}  // namespace glintory::rt
