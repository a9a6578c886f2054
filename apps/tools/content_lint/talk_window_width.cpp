// The width check of shown lines against the talk windows of the room and the story player.
#include "apps/tools/content_lint/talk_window_width.h"

#include "game/common/my_util.h"
#include "platform/cairo/cairo_renderer.h"
#include "runtime/asset_library.h"

namespace glintory::lint {

namespace {

// The first name of a path is a symbol of the library; the rest are instance names, each looked up
// inside the symbol reached before it. Renaming any of them in the assets moves that window to the
// missing list.
const std::vector<std::vector<std::string>> kTalkWindowPaths{
    {"TraningScene", "talkPop", "talkAria", "meganeTalkText"},
    {"LogTalkScene", "talkPop", "talkAria", "meganeTalkText"},
};

// The dot goes before every part but the first: {"a", "b"} gives "a.b", and an empty path gives
// "".
std::string joined(const std::vector<std::string>& path) {
    std::string out;
    for (const std::string& part : path)
        out += (out.empty() ? "" : ".") + part;
    return out;
}

// Looks through the symbol's own layers only, not inside nested symbols; the first match in layer
// order wins. The pointer leads into the symbol, so it must not outlive the library's data.
const rt::InstanceDef* instanceNamed(const rt::Symbol& symbol, const std::string& name) {
    for (const rt::LayerDef& layer : symbol.layers)
        for (const rt::InstanceDef& instance : layer.instances)
            if (instance.name == name) return &instance;
    return nullptr;
}

}  // namespace

// Walks one instance per step: for a path of four names, steps 1 and 2 enter nested symbols and
// step 3 must land on a text field. A path of one name never enters the loop and yields nullopt.
std::optional<rt::TextFieldDef> findTextField(const rt::AssetLibrary& library,
                                              const std::vector<std::string>& path) {
    if (path.empty()) return std::nullopt;
    const rt::Symbol* symbol = library.symbol(path.front());
    for (std::size_t i = 1; symbol && i < path.size(); ++i) {
        const rt::InstanceDef* instance = instanceNamed(*symbol, path[i]);
        if (!instance) return std::nullopt;
        if (i + 1 == path.size()) {
            if (instance->kind != rt::InstanceDef::Kind::Text) return std::nullopt;
            return instance->text;
        }
        // An instance that is no symbol has nothing to descend into; the null ends the loop and
        // the result is nullopt.
        symbol = instance->kind == rt::InstanceDef::Kind::Symbol ? library.symbol(instance->ref)
                                                                 : nullptr;
    }
    return std::nullopt;
}

// With a null library every path is reported as missing, so the caller needs no separate case for
// it.
TalkWindows findTalkWindows(const rt::AssetLibrary* library) {
    TalkWindows windows;
    for (const std::vector<std::string>& path : kTalkWindowPaths) {
        std::optional<rt::TextFieldDef> field =
            library ? findTextField(*library, path) : std::nullopt;
        if (field)
            windows.found.push_back({joined(path), *field});
        else
            windows.missing.push_back(joined(path));
    }
    return windows;
}

LineWidths::LineWidths(TalkWindow window)
    : window_(std::move(window)), layout_(std::make_unique<platform::PangoTextLayout>()) {
}

// Defined here, where PangoTextLayout is complete; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
LineWidths::~LineWidths() = default;

// Measuring also updates the record, which is why this is not const. Of equally wide lines the
// first stays, and a line of width 0 is never recorded.
double LineWidths::width(std::string_view line) {
    rt::TextBlock block;
    block.spans.push_back({std::string(line), window_.field.format.color});
    block.format = window_.field.format;
    block.width = window_.field.width;
    block.height = window_.field.height;
    double w = layout_->measure(block).width;
    if (w > widest_) {
        widest_ = w;
        widestLine_ = line;
    }
    return w;
}

// Every line passes through width(), so lines that fit count towards widest() too. A line exactly
// as wide as room() fits: in a field of width 300 the limit is 297, and only more than that is
// reported.
std::vector<std::pair<std::string, double>> LineWidths::tooWide(std::string_view text) {
    // The writer trims the text and breaks it at its first "@" only.
    std::string shown = game::MyUtil::trim(std::string(text));
    std::vector<std::string> lines;
    // "a@b@c" becomes "a" and "b@c": a later "@" stays in the second line and is measured as a
    // character.
    std::size_t at = shown.find('@');
    lines.push_back(shown.substr(0, at));
    if (at != std::string::npos) lines.push_back(shown.substr(at + 1));
    std::vector<std::pair<std::string, double>> wide;
    for (const std::string& line : lines)
        if (double w = width(line); w > room()) wide.emplace_back(line, w);
    return wide;
}

}  // namespace glintory::lint
