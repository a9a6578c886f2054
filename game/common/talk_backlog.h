// The talk backlog: the lines a talk or a chapter has shown so far, with their speakers' names
// and colours, in a panel the player scrolls (opened by the wheel, L or the talk window's small
// button; closed by Escape, the wheel down past the end or a tap outside). It only reads the
// typewriter and the name field, and writes nothing anywhere.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/system/key_focus.h"
#include "runtime/movie_clip.h"
#include "runtime/text_field.h"

namespace glintory::game {

class Main;
class TalkArrayPlayer;
class TextWrite;

class TalkBacklog {
public:
    struct Line {
        std::string name;  ///< "" for the narration
        std::uint32_t nameColour = 0;
        std::uint32_t textColour = 0;
        std::string text;  ///< lines separated by '\r'
        friend bool operator==(const Line&, const Line&) = default;
    };
    /// What the backlog reads and where its button goes.
    struct Parts {
        rt::DisplayObjectContainer& scene;  ///< the panel opens over it
        rt::DisplayObjectContainer& talkWindow;
        rt::Point buttonAt;  ///< the button's place in the talk window
        TextWrite& writer;
        TalkArrayPlayer& talk;     ///< a new talk begins when it starts over
        rt::TextField& nameField;  ///< the speaker's name as the talk window shows it
        rt::TextField& textField;  ///< the typewriter's field, whose colour a line takes
    };

    TalkBacklog(Main& main, Parts parts);
    ~TalkBacklog();
    TalkBacklog(const TalkBacklog&) = delete;
    TalkBacklog& operator=(const TalkBacklog&) = delete;

    /// A new talk or chapter: the lines before it are forgotten.
    void clear();
    /// The lines shown so far: the earlier ones whole, the one being written as far as it is.
    std::vector<Line> lines() const;

    bool isOpen() const { return view_->visible(); }
    /// Opens at the latest lines; nothing while there is nothing to show or no talk is shown.
    void open();
    void close();
    /// `steps` lines towards the latest (negative: back); past the latest it closes.
    void scroll(int steps);
    /// The first line in the panel, and how many fit from it.
    int firstShown() const { return top_; }
    int shownCount() const { return shown_; }

    rt::DisplayObject& button() const { return *button_; }
    rt::MovieClip& view() const { return *view_; }

private:
    void noteLine();
    /// Closes as the closing button, Escape or Enter do: with the closing sound.
    void closeBySound();
    bool talkShowing() const;
    bool onKey(const rt::KeyboardEvent& e);
    void onWheel(double steps);
    /// The first line from which the rest fit in the panel.
    int lastTop(const std::vector<Line>& all) const;
    void layout();

    Main& main_;
    Parts parts_;
    std::shared_ptr<rt::MovieClip> view_;
    std::shared_ptr<rt::DisplayObject> button_;
    rt::DisplayObject* closeButton_ = nullptr;  ///< in the view, under the panel
    rt::DisplayObjectContainer* list_ = nullptr;
    std::vector<Line> lines_;
    int top_ = 0, shown_ = 0;
    KeyFocus::HandlerId keys_ = 0;
    rt::ListenerId wheel_ = 0;
};

}  // namespace glintory::game
