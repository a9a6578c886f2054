// The one reader of talk arrays, shared by the room, the story player and the opening: it walks
// the rows from the front and tells its owner, step by step, what to show or do.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "game/lib/script_lists.h"

namespace glintory::game {

/// What one step of a talk asks of its owner.
struct TalkStep {
    enum class Kind {
        Line,     ///< a code-0 row: write `displayText` for `speaker`
        Choice,   ///< a code-1 row: `captions` on the buttons, `values` pending, prompt at once
        Action,   ///< a code-2..9 row (given to the action handler only, never returned)
        Waiting,  ///< the action handler started an animation; the talk waits for its cue
        End,      ///< nothing left, or a line "finish"
    };
    Kind kind = Kind::End;
    int code = -1;            ///< 0..9 (-1 at the end)
    TalkRow row;              ///< the row read (empty at the end)
    std::string text;         ///< line: field 1, or the replacement field when not empty;
                              ///< choice: the prompt; action: the argument (field 1)
    std::string displayText;  ///< `text` with its first "@" turned into a line break ('\r')
    int speaker = 0;          ///< field 2 as an integer (0 when not a number)
    std::array<std::string, 3> captions;  ///< choice: fields 3, 4, 5
    std::array<int, 3> values{};          ///< choice: fields 6, 7, 8 as integers
};

/// Reads a copy of a talk array from the front. The array begins with a placeholder (any entry
/// standing in front: a 0, or a row that is never shown); the front entry is the row on screen.
///
/// A step (`step()`, on a tap or at the start of the talk) first drops the front entry, then
/// reads the new front row:
/// - no entry left: the talk ends (Kind::End, and every later step ends too);
/// - code 0: the text is field 1, or the replacement field (3 by default) when that is not
///   empty; the text "finish" ends the talk; otherwise the step returns the line;
/// - code 1: the step returns the choice;
/// - codes 2 to 9: the row goes to the action handler. When it answers Continue (or there is
///   no handler) the step drops the row and reads the next one at once; when it answers Wait
///   (the code started a fade or a background animation) the step returns Kind::Waiting and
///   the talk goes on when the owner takes the next step from that animation's cue;
/// - any other code (empty, a word, a number above 9, a placeholder): the step reads on.
/// Missing fields read as empty. The handler must not call `step` or `reset` itself (that
/// throws): a cue that comes at once is an answer of Continue. Completing a line still being
/// written on a tap, instead of taking a step, is the owner's part (the reader never sees those
/// taps).
///
/// Typical use, the room: `TalkArrayPlayer talk(rows); TalkStep s = talk.step(actOnRow);`
/// then show `s` (Line/Choice), do nothing (Waiting: the fade's cue calls `step` again) or
/// finish the talk (End). After a choice the owner replaces the rows with the chosen branch
/// (`reset`), which brings its own placeholder.
class TalkArrayPlayer {
public:
    enum class ActionReply { Continue, Wait };
    using ActionHandler = std::function<ActionReply(const TalkStep&)>;

    struct Options {
        /// Field whose non-empty text replaces a line's text (the opening reads selectNo + 2).
        std::size_t replacementField = 3;
    };

    /// A talk that has ended already.
    TalkArrayPlayer() = default;
    explicit TalkArrayPlayer(TalkArray talk) : TalkArrayPlayer(std::move(talk), Options{}) {}
    TalkArrayPlayer(TalkArray talk, Options options);

    /// Starts over on another array (its front entry the placeholder); keeps the options.
    void reset(TalkArray talk);
    /// Called after each reset: a new talk begins (the backlog forgets the last one). It stays
    /// with the player it was set on when another player is assigned over it.
    struct Hook {
        std::function<void()> fn;
        Hook() = default;
        Hook(const Hook&) {}
        Hook& operator=(const Hook&) { return *this; }
        explicit operator bool() const { return static_cast<bool>(fn); }
        void operator()() const { fn(); }
    } onReset;
    /// Takes one step (see the class comment).
    TalkStep step(const ActionHandler& onAction = {});
    /// Makes the next step read the front row again instead of dropping it, as if a placeholder
    /// stood in front of it (the opening shows the row that ended one talk section once the next
    /// section has opened). Nothing when the talk has ended.
    void repeatFront();

    /// True after a step returned Waiting and until the next step.
    bool waiting() const { return waiting_; }
    /// True once a step returned End (or for a reader made without an array).
    bool ended() const { return ended_; }
    /// The front row (the one on screen, or the action being waited on); nullptr when the talk
    /// has ended or the front entry is a placeholder.
    const TalkRow* current() const;
    /// Entries left, the front one included.
    std::size_t remaining() const { return talk_.size() - front_; }
    /// The front entry's place in the array (0 before the first step).
    std::size_t frontIndex() const { return front_; }
    /// True when a line or a choice comes after the front row, before the talk's end.
    bool lineAhead() const;
    /// Names the array by what it holds, the same in every run and play-through; another text,
    /// another order or another length of rows names another array.
    const std::string& fingerprint() const { return fingerprint_; }

    Options& options() { return options_; }

private:
    TalkStep finish();
    /// The text a line row shows ("finish" ends the talk instead).
    std::string lineText(const TalkRow& row) const;
    ActionReply actOn(const ActionHandler& onAction, const TalkStep& s);
    void refuseInsideHandler(const char* operation) const;

    TalkArray talk_;
    std::string fingerprint_;
    std::size_t front_ = 0;
    Options options_;
    bool waiting_ = false;
    bool ended_ = true;
    bool inHandler_ = false;
    bool repeatFront_ = false;
};

/// The first "@" of `text` replaced by a line break ('\r'); later ones stay.
std::string firstAtAsLineBreak(std::string text);

}  // namespace glintory::game
