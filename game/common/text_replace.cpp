// Filling a text field's template.
#include "game/common/text_replace.h"

#include "runtime/text_field.h"

namespace glintory::game {

TextReplace::TextReplace(rt::TextField& target, const std::string& base)
    : targetTextField(&target), baseText(base.empty() ? target.htmlText() : base) {
}

void TextReplace::replace(const std::map<std::string, std::string>& arr) {
    std::string text = baseText;
    for (const auto& [key, value] : arr) {
        if (key.empty()) continue;  // would match at the very start
        const std::size_t at = text.find(key);
        if (at != std::string::npos) text.replace(at, key.size(), value);
    }
    targetTextField->setHtmlText(text);
}

}  // namespace glintory::game
