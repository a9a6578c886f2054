// Fills the placeholders of a text field's template: the speaker's name, money and place texts.
#pragma once

#include <map>
#include <string>

namespace glintory::rt {
class TextField;
}

namespace glintory::game {

/// Keeps a template (rich text) for one field and writes filled-in copies of it into the field.
class TextReplace {
public:
    /// The template is `baseText`, or the field's current rich text when `baseText` is empty.
    /// `targetTextField` must outlive the replacer.
    explicit TextReplace(rt::TextField& targetTextField, const std::string& baseText = "");

    /// Sets the field's rich text to the template with the first occurrence of each key of `arr`
    /// replaced by its value. The template itself never changes.
    void replace(const std::map<std::string, std::string>& arr);

    rt::TextField* targetTextField = nullptr;
    std::string baseText;
};

}  // namespace glintory::game
