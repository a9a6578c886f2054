// The talk backlog: what it keeps, and its panel.
#include "game/common/talk_backlog.h"

#include <algorithm>

#include "game/common/talk_array_player.h"
#include "game/common/text_write.h"
#include "game/lib/pro.h"
#include "game/lib/sound_master.h"
#include "game/main.h"
#include "game/system/my_click_manager.h"
#include "runtime/log.h"

namespace glintory::game {

namespace {

/// The panel's lines lie in this height below the top of `lines`, this wide.
constexpr double kListHeight = 650, kListWidth = 500;
constexpr double kNameSize = 20, kTextSize = 24, kNameGap = 4, kLineGap = 18;
/// Names written in a colour too dark for the night-blue panel take the cream of the plates.
constexpr std::uint32_t kCream = 0xFFF3DC;

// Weighs the channels by how bright they look and compares the sum, 0 to 255, with 90. Grey
// 0x333333 gives 51 and is dark; pure red gives about 76 and is dark too, while pure green gives
// about 150.
bool isDark(std::uint32_t rgb) {
    double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return 0.299 * r + 0.587 * g + 0.114 * b < 90;
}

std::shared_ptr<rt::TextField> field(const std::string& text, double size, std::uint32_t colour,
                                     bool bold) {
    auto f = std::make_shared<rt::TextField>();
    rt::TextFormat format;
    format.size = size;
    format.color = colour;
    format.bold = bold;
    f->setDefaultTextFormat(format);
    f->setWidth(kListWidth);
    f->setMultiline(true);
    f->setWordWrap(true);
    f->setText(text);
    // Measured only after the width, wrapping and text are set, since the wrapped text decides the
    // height.
    f->setHeight(f->textHeight() + 4);
    f->setMouseEnabled(false);
    return f;
}

// Builds throwaway fields to measure a line. The sum must match how far layout moves y for the
// same line, closing gap included, or lastTop and layout would disagree on what fits.
double heightOf(const TalkBacklog::Line& line) {
    double h = field(line.text, kTextSize, 0, false)->height();
    if (!line.name.empty()) h += field(line.name, kNameSize, 0, true)->height() + kNameGap;
    return h + kLineGap;
}

}  // namespace

TalkBacklog::TalkBacklog(Main& main, Parts parts) : main_(main), parts_(parts) {
    rt::AssetLibrary& library = main_.library();
    view_ = library.createClip("TalkBacklogView");
    button_ = library.create("TalkBacklogButton");
    // An empty clip takes the place of an asset the library could not make, so the code below can
    // use both pointers unchecked. The panel then has no "lines" and layout returns early.
    if (!view_) view_ = std::make_shared<rt::MovieClip>();
    if (!button_) button_ = std::make_shared<rt::MovieClip>();
    list_ = dynamic_cast<rt::DisplayObjectContainer*>(view_->getChildByName("lines"));
    if (!list_) rt::logError("TalkBacklog: the view has no \"lines\"");
    view_->setName("talkBacklog");
    view_->setVisible(false);
    parts_.scene.addChild(view_);
    button_->setName("backlogButton");
    button_->setPosition(parts_.buttonAt.x, parts_.buttonAt.y);
    parts_.talkWindow.addChild(button_);
    MyClickManager& clicks = *main_.myClickManager;
    clicks.addEventListener(button_.get(), [this](MyEvent&) { open(); });
    closeButton_ = view_->getChildByName("closeButton");
    if (closeButton_) clicks.addEventListener(closeButton_, [this](MyEvent&) { closeBySound(); });
    // The catcher is no button: a tap on it closes, and the focus leaves it out.
    if (rt::DisplayObject* outside = view_->getChildByName("outside"))
        outside->addEventListener(rt::PointerEvent::UP, [this](rt::Event&) { close(); });
    // These two callbacks, the key handler and the wheel listener all capture this object, so the
    // destructor has to take them off again.
    parts_.writer.onAddText = [this] { noteLine(); };
    parts_.talk.onReset.fn = [this] { clear(); };
    if (main_.keyFocus)
        keys_ =
            main_.keyFocus->addKeyHandler([this](const rt::KeyboardEvent& e) { return onKey(e); });
    wheel_ = main_.mainStage().root().addEventListener(rt::WHEEL, [this](rt::Event& e) {
        if (auto* w = dynamic_cast<rt::WheelEvent*>(&e)) onWheel(w->steps);
    });
}

// The scene, talk window, writer and talk are held by reference and used here, so they must
// outlive the backlog.
TalkBacklog::~TalkBacklog() {
    parts_.writer.onAddText = nullptr;
    parts_.talk.onReset.fn = nullptr;
    if (main_.keyFocus) main_.keyFocus->removeKeyHandler(keys_);
    main_.mainStage().root().removeEventListener(wheel_);
    if (main_.myClickManager) {
        main_.myClickManager->removeEventListener(button_.get());
        if (closeButton_) main_.myClickManager->removeEventListener(closeButton_);
    }
    parts_.scene.removeChild(view_.get());
    parts_.talkWindow.removeChild(button_.get());
}

// Also run by the talk's reset hook, so a new talk shuts a panel left open on the old one.
void TalkBacklog::clear() {
    lines_.clear();
    close();
}

// Runs when the typewriter is given text. The name and colours are read from the fields at that
// moment, so they must already be set for this line.
void TalkBacklog::noteLine() {
    Line line;
    line.name = parts_.nameField.text();
    line.nameColour = parts_.nameField.defaultTextFormat().color;
    if (isDark(line.nameColour)) {
        // A name plate's dark letters: the girl's own colour where the name is hers.
        line.nameColour = kCream;
        // Cream stands unless the name equals one of the characters' names, which are looked up
        // from index 1.
        if (main_.pro)
            for (int girl = 1; girl <= Pro::MAX_CHARACTER; ++girl)
                if (main_.pro->charaNames[girl] == line.name)
                    line.nameColour = Pro::meganeColor(girl);
    }
    line.textColour = parts_.textField.defaultTextFormat().color;
    // The whole text is taken from the typewriter's queue before it is written out, with each
    // line-break entry turned into '\r'.
    const auto& queued = parts_.writer.retArray;
    for (const std::string& c : queued)
        line.text += c == TextWrite::LINE_BREAK ? std::string("\r") : c;
    lines_.push_back(std::move(line));
}

// Works on a copy. While the typewriter still has letters queued, the last line is cut to what has
// been written, so the panel never runs ahead of the talk window.
std::vector<TalkBacklog::Line> TalkBacklog::lines() const {
    std::vector<Line> out = lines_;
    // The line in the typewriter counts as far as it has been written.
    if (!out.empty() && !parts_.writer.retArray.empty())
        out.back().text = parts_.writer.writtenText();
    // A line with no letter written yet is dropped. Positions such as top_ therefore count in this
    // filtered list, not in lines_.
    std::erase_if(out, [](const Line& l) { return l.text.empty(); });
    return out;
}

// A hidden parent hides the window as well, so the whole chain is checked, and the window must
// also be on the stage.
bool TalkBacklog::talkShowing() const {
    for (const rt::DisplayObject* o = &parts_.talkWindow; o; o = o->parent())
        if (!o->visible()) return false;
    return parts_.talkWindow.stage() != nullptr;
}

void TalkBacklog::open() {
    if (isOpen() || !talkShowing() || lines().empty()) return;
    // Raised above whatever joined the scene after the panel did.
    parts_.scene.setChildIndex(view_.get(), parts_.scene.numChildren() - 1);
    view_->setVisible(true);
    // Must be set before layout, which starts drawing from top_.
    top_ = lastTop(lines());
    layout();
    if (main_.soundMaster) main_.soundMaster->playSE("click");
}

void TalkBacklog::close() {
    view_->setVisible(false);
}

void TalkBacklog::closeBySound() {
    if (!isOpen()) return;
    close();
    if (main_.soundMaster) main_.soundMaster->playSE("close");
}

void TalkBacklog::scroll(int steps) {
    if (!isOpen()) return;
    std::vector<Line> all = lines();
    int last = lastTop(all);
    // Only a step taken from the last position closes. With top_ 4 and last 6, a scroll of 5 stops
    // at 6, and one more step down closes the panel.
    if (steps > 0 && top_ >= last) return close();
    top_ = std::clamp(top_ + steps, 0, last);
    layout();
}

int TalkBacklog::lastTop(const std::vector<Line>& all) const {
    double h = 0;
    int top = int(all.size());
    while (top > 0 && h + heightOf(all[top - 1]) <= kListHeight)
        h += heightOf(all[--top]);
    return std::min(top, std::max(0, int(all.size()) - 1));
}

void TalkBacklog::layout() {
    if (!list_) return;
    list_->removeChildren();
    std::vector<Line> all = lines();
    double y = 0;
    shown_ = 0;
    for (int i = top_; i < int(all.size()); ++i) {
        const Line& line = all[i];
        // The first line is placed whatever its height, so a line taller than the panel can still
        // be read.
        if (shown_ > 0 && y + heightOf(line) > kListHeight) break;
        if (!line.name.empty()) {
            auto name = field(line.name, kNameSize, line.nameColour, true);
            name->setPosition(0, y);
            list_->addChild(name);
            y += name->height() + kNameGap;
        }
        auto text = field(line.text, kTextSize, line.textColour, false);
        text->setPosition(0, y);
        list_->addChild(text);
        y += text->height() + kLineGap;
        ++shown_;
    }
    // The markers tell whether lines remain before the first shown or after the last.
    if (auto* above = view_->getChildByName("moreAbove")) above->setVisible(top_ > 0);
    if (auto* below = view_->getChildByName("moreBelow"))
        below->setVisible(top_ + shown_ < int(all.size()));
}

// Returning true claims the key. While closed, only the opening keys are claimed, and only when
// the panel can open.
bool TalkBacklog::onKey(const rt::KeyboardEvent& e) {
    using rt::Key;
    if (!isOpen()) {
        if (!e.repeat && (e.press.key == Key::L || e.press.key == Key::PadY) && talkShowing() &&
            !lines().empty()) {
            open();
            return true;
        }
        return false;
    }
    // While open, every key is the backlog's: nothing beneath it moves.
    switch (e.press.key) {
        case Key::Escape:
        case Key::PadB:
        case Key::L:
        case Key::PadY:
        case Key::Enter:
        case Key::Space:
        case Key::PadA:
            // Repeats are swallowed without closing; otherwise holding L would open the panel and
            // shut it again at once.
            if (!e.repeat) closeBySound();
            break;
        case Key::Up:
        case Key::PadUp:
            scroll(-1);
            break;
        case Key::Down:
        case Key::PadDown:
            scroll(1);
            break;
        case Key::PageUp:
            // A page is the number of lines now shown, and at least one, so the key still moves
            // when nothing was laid out.
            scroll(-std::max(1, shown_));
            break;
        case Key::PageDown:
            scroll(std::max(1, shown_));
            break;
        case Key::Home:
            scroll(-top_);
            break;
        case Key::End:
            // At the last position the difference is 0, which does not count as scrolling past the
            // end, so End never closes the panel.
            scroll(lastTop(lines()) - top_);
            break;
        default:
            break;
    }
    return true;
}

// Only the direction counts: each event moves one line, however large its step. While closed, a
// backward turn opens the panel at the latest lines.
void TalkBacklog::onWheel(double steps) {
    if (!isOpen()) {
        if (steps < 0) open();
        return;
    }
    scroll(steps < 0 ? -1 : 1);
}

}  // namespace glintory::game
