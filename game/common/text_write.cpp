// The typewriter: queueing, colouring, measuring, wrapping and scrolling of talk text.
#include "game/common/text_write.h"

#include <cstdio>

#include "game/common/my_util.h"
#include "runtime/rich_text.h"
#include "runtime/text_field.h"
#include "runtime/utf8.h"

namespace glintory::game {

namespace {

/// The text's code points, each as its UTF-8 bytes (invalid bytes become U+FFFD).
std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> out;
    for (char32_t c : rt::decodeUtf8(text))
        out.push_back(rt::encodeUtf8(c));
    return out;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

/// A character as markup, in a colour span of its own when it has a colour.
std::string characterMarkup(const std::string& c, const std::string& colour) {
    if (colour.empty()) return rt::escapeMarkup(c);
    return "<FONT COLOR=\"" + colour + "\">" + rt::escapeMarkup(c) + "</FONT>";
}

}  // namespace

std::string TextWrite::colorCode(std::uint32_t rgb) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
    return buf;
}

TextWrite::TextWrite(rt::TextField& target) : targetTextField(&target) {
    // The field's own wrapper (paragraph, face, size, colour) as set in the layout.
    const std::string previous = target.htmlText();
    target.setHtmlText("あ");
    const std::string wrapped = target.htmlText();
    const std::size_t at = wrapped.rfind("あ");
    if (at != std::string::npos) {
        tag_start = wrapped.substr(0, at);
        tag_end = wrapped.substr(at + std::string_view("あ").size());
    }
    target.setHtmlText(previous);
    target.setWordWrap(false);

    measureTextField_ = std::make_shared<rt::TextField>();
    rt::TextField& measure = *measureTextField_;
    measure.setVisible(false);
    measure.setDefaultTextFormat(target.defaultTextFormat());
    measure.setWidth(target.boxWidth());
    measure.setHeight(target.boxHeight());
    measure.setMultiline(target.multiline());
    measure.setWordWrap(target.wordWrap());

    std::string probe = "あ";
    measure.setText(probe);
    double lastHeight = measure.textHeight();
    while (true) {
        probe += "\rあ";
        measure.setText(probe);
        const double height = measure.textHeight();
        // An engine whose height stops growing would otherwise keep this going for ever.
        if (height > measure.boxHeight() || height <= lastHeight) break;
        lastHeight = height;
        ++lineMax;
    }
    measure.setText("");
}

TextWrite::~TextWrite() = default;

void TextWrite::clearText() {
    targetTextField->setText("");
    measureTextField_->setText("");
    retArray.clear();
    colorMojiArray.clear();
    startFlg = 0;
    mojiCnt = 0;
    kaiCnt = 0;
    lineNum = 0;
    lineArray.clear();
}

void TextWrite::addText(std::string_view text, bool kaigyo) {
    std::string queued = MyUtil::trim(text);
    replaceAll(queued, "\n", LINE_BREAK);
    replaceAll(queued, "\r", LINE_BREAK);
    if (kaigyo && !retArray.empty()) {
        retArray.emplace_back(LINE_BREAK);
        colorMojiArray.emplace_back();
    }
    const std::size_t first = retArray.size();
    for (std::string& c : characters(queued)) {
        retArray.push_back(std::move(c));
        colorMojiArray.emplace_back();
    }
    colourNewCharacters(first);
    if (onAddText) onAddText();
}

std::string TextWrite::writtenText() const {
    std::string out;
    for (std::size_t i = 0; i < mojiCnt && i < retArray.size(); ++i)
        out += retArray[i] == LINE_BREAK ? std::string("\r") : retArray[i];
    return out;
}

void TextWrite::colourNewCharacters(std::size_t first) {
    const std::size_t end = retArray.size();
    for (std::size_t i = first; i < end; ++i) {
        auto registered = colorFirstArray.find(retArray[i]);
        if (registered == colorFirstArray.end()) continue;
        const std::vector<std::string>& chars = cloorSpltArray[registered->second];
        if (i + chars.size() > end) continue;
        bool match = true;
        for (std::size_t k = 1; k < chars.size() && match; ++k)
            match = retArray[i + k] == chars[k];
        if (!match) continue;
        const std::string& colour = colorArray[registered->second];
        for (std::size_t k = 0; k < chars.size(); ++k)
            colorMojiArray[i + k] = colour;
    }
}

void TextWrite::writeStart() {
    if (startFlg == 1) return;
    machiMax = defMachi;
    machiCnt = machiMax;
    startFlg = 1;
}

int TextWrite::writeLoop() {
    int result = writeOne();
    // The queue's end is reported at the tick after its last character, at every pace.
    for (int n = 1; result == 1 && n < charsPerTick && mojiCnt < retArray.size(); ++n)
        result = writeOne();
    return result;
}

int TextWrite::writeOne() {
    if (startFlg == 0) return 0;
    bool lineJustOpened = false;
    while (true) {  // entered again when a character moves to a new line
        if (mojiCnt >= retArray.size()) {
            startFlg = 0;
            return 2;
        }
        ++machiCnt;
        if (machiCnt < machiMax) return 1;
        machiCnt = 0;
        const std::string& c = retArray[mojiCnt];
        if (c == LINE_BREAK) {
            machiMax = kaiMachiCnt;
            showLines();
            ++mojiCnt;
            kaiCnt = 0;
            return 1;
        }
        if (kaiCnt == 0) {
            openLine();
            lineJustOpened = true;
        }
        const std::string piece = characterMarkup(c, colorMojiArray[mojiCnt]);
        measureTextField_->setHtmlText(tag_start + lineArray.back() + piece + tag_end);
        // A character too wide even for an empty line stays on that line: moving it on would
        // open new lines for ever.
        if (!lineJustOpened && measureTextField_->textWidth() > measureTextField_->boxWidth() - 3) {
            kaiCnt = 0;
            continue;
        }
        lineArray.back() += piece;
        showLines();
        machiMax = defMachi;
        ++kaiCnt;
        ++mojiCnt;
        return 1;
    }
}

void TextWrite::openLine() {
    ++lineNum;
    if (lineNum > lineMax) {
        lineNum = lineMax;
        lineArray.erase(lineArray.begin());
    }
    lineArray.emplace_back();
    measureTextField_->setText("");
}

void TextWrite::showLines() {
    std::string body;
    for (std::size_t i = 0; i < lineArray.size(); ++i) {
        if (i > 0) body += '\r';
        body += lineArray[i];
    }
    targetTextField->setHtmlText(tag_start + body + tag_end);
}

void TextWrite::textAllWrite() {
    if (startFlg == 0) return;
    while (writeLoop() != 2) {
    }
}

void TextWrite::clearColor() {
    colorArray.clear();
    cloorSpltArray.clear();
    colorFirstArray.clear();
}

void TextWrite::setColor(std::string_view str, const std::string& rgb) {
    if (str.empty()) return;
    const std::string key(str);
    colorArray[key] = rgb;
    cloorSpltArray[key] = characters(str);
    colorFirstArray[cloorSpltArray[key].front()] = key;
}

}  // namespace glintory::game
