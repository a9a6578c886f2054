// The width check of shown lines: the talk windows' body text fields, read from the asset
// library, and each line measured through the game's Pango text layout.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/symbol.h"

namespace glintory::rt {
class AssetLibrary;
}  // namespace glintory::rt

namespace glintory::platform {
class PangoTextLayout;
}  // namespace glintory::platform

namespace glintory::lint {

/// A talk window's body text: the field a line is written into.
struct TalkWindow {
    std::string name;  ///< "TraningScene.talkPop.talkAria.meganeTalkText"
    rt::TextFieldDef field;
};

/// The talk windows whose body texts every talk line must fit: the room's and the story
/// player's.
struct TalkWindows {
    std::vector<TalkWindow> found;
    std::vector<std::string> missing;  ///< the paths the library does not hold
};
TalkWindows findTalkWindows(const rt::AssetLibrary* library);

/// The field `path` names ("TraningScene", "talkPop", "talkAria", "meganeTalkText"): a chain of
/// instance names from a symbol down to a text field.
std::optional<rt::TextFieldDef> findTextField(const rt::AssetLibrary& library,
                                              const std::vector<std::string>& path);

/// Measures lines in one window and remembers the widest.
class LineWidths {
public:
    explicit LineWidths(TalkWindow window);
    ~LineWidths();

    const TalkWindow& window() const { return window_; }
    /// What the writer may fill before it wraps: the field's width less 3.
    double room() const { return window_.field.width - 3; }
    /// The width of one line (no line break inside) in the window's font.
    double width(std::string_view line);
    /// Each line of `text` (its first "@" is a break) wider than room(), with its width.
    std::vector<std::pair<std::string, double>> tooWide(std::string_view text);

    double widest() const { return widest_; }
    const std::string& widestLine() const { return widestLine_; }

private:
    TalkWindow window_;
    std::unique_ptr<platform::PangoTextLayout> layout_;
    double widest_ = 0;
    std::string widestLine_;
};

}  // namespace glintory::lint
