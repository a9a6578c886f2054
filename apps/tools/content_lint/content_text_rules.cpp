// The rules of shown Chinese text.
#include "apps/tools/content_lint/content_text_rules.h"

#include <array>
#include <set>

#include "runtime/utf8.h"

namespace glintory::lint {

namespace {

// Finds characters and quotation marks that shown Chinese text should not contain. checkShownText
// decodes one text and sorts its characters by Unicode range and by a list of traditional-only
// ones. QuotationMarks works across texts: note() is called for each of them first, then mixed()
// and minorityLine() read the tally.
bool isKana(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
           (c >= 0xFF65 && c <= 0xFF9F);
}

bool isHan(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF);
}

std::string quoted(const std::string& characters) {
    return "\"" + characters + "\"";
}

struct QuoteKind {
    std::string_view open, close;
};
/// The pairs a Chinese text may use; a file keeps to one of them (single marks nest inside).
constexpr std::array<QuoteKind, 4> kQuoteKinds{{
    {"\xE2\x80\x9C", "\xE2\x80\x9D"},  // “ ”
    {"\xE3\x80\x8C", "\xE3\x80\x8D"},  // 「 」
    {"\xE3\x80\x8E", "\xE3\x80\x8F"},  // 『 』
    {"\"", "\""},
}};

}  // namespace

std::vector<std::string> checkShownText(std::string_view text) {
    std::vector<std::string> problems;
    std::string kana, traditional;
    std::set<char32_t> seen;
    bool han = false, halfWidth = false;
    for (char32_t c : rt::decodeUtf8(text)) {
        han = han || isHan(c);
        halfWidth = halfWidth || c == U'!' || c == U'?';
        // The two flags above are idempotent, while the lists below need this test to name each
        // character once.
        if (!seen.insert(c).second) continue;
        // UTF-8 characters cannot match across a boundary, so a plain byte search in the list is
        // exact.
        std::string bytes = rt::encodeUtf8(c);
        if (isKana(c))
            kana += bytes;
        else if (isHan(c) && TRADITIONAL_ONLY_CHARACTERS.find(bytes) != std::string_view::npos)
            traditional += bytes;
    }
    if (!kana.empty()) problems.push_back("kana on screen: " + quoted(kana));
    if (!traditional.empty())
        problems.push_back("traditional-only characters: " + quoted(traditional));
    // Without a Han character the marks pass, as in "OK!".
    if (han && halfWidth)
        problems.push_back("half-width \"!\" or \"?\" in Chinese text; write \"！\" and \"？\"");
    return problems;
}

void QuotationMarks::note(std::string_view text, std::size_t line) {
    for (const QuoteKind& kind : kQuoteKinds) {
        if (text.find(kind.open) == std::string_view::npos &&
            text.find(kind.close) == std::string_view::npos)
            continue;
        Kind& k = kinds_[std::string(kind.open)];
        // Counts texts that use the kind, not single marks.
        if (k.count++ == 0) k.firstLine = line;
    }
}

std::string QuotationMarks::mixed() const {
    if (kinds_.size() < 2) return "";
    std::string out;
    for (const auto& [open, kind] : kinds_) {
        std::string name = open == "\"" ? "\"\"" : open;
        // Straight quotes open and close alike and were named above, so only the other kinds get a
        // closing mark added.
        for (const QuoteKind& q : kQuoteKinds)
            if (q.open == open && q.open != q.close) name += q.close;
        out += (out.empty() ? "" : " and ") + name + " (first at line " +
               std::to_string(kind.firstLine) + ")";
    }
    return "mixes quotation marks: " + out + "; keep to one kind";
}

std::size_t QuotationMarks::minorityLine() const {
    const Kind* least = nullptr;
    // On a tie the first key in byte order wins: at 3 texts each, the straight quote comes before
    // “.
    for (const auto& [open, kind] : kinds_)
        if (!least || kind.count < least->count) least = &kind;
    return least ? least->firstLine : 0;
}

}  // namespace glintory::lint
