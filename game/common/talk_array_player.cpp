// The one reader of talk arrays.
#include "game/common/talk_array_player.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "game/lib/script_arguments.h"

namespace glintory::game {

std::string firstAtAsLineBreak(std::string text) {
    // Only one replacement is made: "a@b@c" becomes "a\rb@c".
    std::size_t at = text.find('@');
    if (at != std::string::npos) text[at] = '\r';
    return text;
}

namespace {

/// FNV-1a over every entry's fields, with separators no script text holds.
std::string fingerprintOf(const TalkArray& talk) {
    // Each field is closed by one separator and each slot by another, so the fields "ab", "c" and
    // "a", "bc" feed different bytes to the hash. An empty slot still adds its own separator, so
    // placeholders count towards the name too.
    std::uint64_t hash = 14695981039346656037ULL;
    auto eat = [&hash](unsigned char c) { hash = (hash ^ c) * 1099511628211ULL; };
    for (const auto& slot : talk.slots()) {
        if (slot)
            for (const std::string& field : *slot) {
                for (char c : field)
                    eat(static_cast<unsigned char>(c));
                eat(0x1F);
            }
        eat(0x1E);
    }
    char out[20];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
    return out;
}

}  // namespace

// talk_ is declared before fingerprint_, so it is already filled when the fingerprint is taken
// from it; the parameter has been moved from by then. onReset is not called here, only by reset.
TalkArrayPlayer::TalkArrayPlayer(TalkArray talk, Options options)
    : talk_(std::move(talk)), fingerprint_(fingerprintOf(talk_)), options_(options), ended_(false) {
}

void TalkArrayPlayer::reset(TalkArray talk) {
    refuseInsideHandler("reset");
    talk_ = std::move(talk);
    fingerprint_ = fingerprintOf(talk_);
    front_ = 0;
    waiting_ = false;
    ended_ = false;
    repeatFront_ = false;
    // Called last, so the hook finds the player already standing at the front of the new array.
    if (onReset) onReset();
}

void TalkArrayPlayer::repeatFront() {
    if (!ended_) repeatFront_ = true;
}

const TalkRow* TalkArrayPlayer::current() const {
    return ended_ ? nullptr : talk_.get(front_);
}

void TalkArrayPlayer::refuseInsideHandler(const char* operation) const {
    if (inHandler_)
        throw std::logic_error(std::string("★ERROR: TalkArrayPlayer::") + operation +
                               " called from its own action handler; answer Wait and step later");
}

// The flag is cleared by a destructor, so it falls even when the handler throws. Left set, it
// would make every later step and reset throw.
TalkArrayPlayer::ActionReply TalkArrayPlayer::actOn(const ActionHandler& onAction,
                                                    const TalkStep& s) {
    struct ClearOnExit {
        bool& flag;
        ~ClearOnExit() { flag = false; }
    } clear{inHandler_};
    inHandler_ = true;
    return onAction(s);
}

std::string TalkArrayPlayer::lineText(const TalkRow& row) const {
    const std::string& replacement = rowField(row, options_.replacementField);
    return replacement.empty() ? rowField(row, 1) : replacement;
}

// Looks ahead without moving the front. Actions and unreadable rows are passed over, and the first
// line or choice decides: a choice or an ordinary line gives true, a "finish" line gives false
// whatever follows it.
bool TalkArrayPlayer::lineAhead() const {
    if (ended_) return false;
    for (std::size_t i = front_ + 1; i < talk_.size(); ++i) {
        const TalkRow* row = talk_.get(i);
        if (!row) continue;
        int code = talkCode(*row);
        if (code == 1) return true;
        if (code == 0) return lineText(*row) != script_arg::FINISH;
    }
    return false;
}

TalkStep TalkArrayPlayer::finish() {
    ended_ = true;
    waiting_ = false;
    // Moving the front past the last entry makes remaining() 0.
    front_ = talk_.size();
    return {};
}

TalkStep TalkArrayPlayer::step(const ActionHandler& onAction) {
    refuseInsideHandler("step");
    if (ended_) return {};
    waiting_ = false;
    // The request is taken and cleared at once, so it holds for one step only.
    bool stayOnFront = repeatFront_;
    repeatFront_ = false;
    while (true) {
        // The front moves before anything is read, so on a fresh array entry 0 is passed over and
        // entry 1 is the first row read, unless repeatFront was called.
        if (!stayOnFront) ++front_;
        stayOnFront = false;
        if (front_ >= talk_.size()) return finish();
        const TalkRow* row = talk_.get(front_);
        if (!row) continue;
        int code = talkCode(*row);
        if (code < 0) continue;

        TalkStep s;
        s.code = code;
        // The step carries its own copy of the row, so it stays usable after a reset replaces the
        // array.
        s.row = *row;
        s.text = rowField(*row, 1);
        s.speaker = fieldToInt(rowField(*row, 2));
        if (code == 0) {
            s.text = lineText(*row);
            // The test is on the text after replacement, so a replacement field can itself end the
            // talk, or keep a row whose field 1 says "finish" going.
            if (s.text == script_arg::FINISH) return finish();
            s.kind = TalkStep::Kind::Line;
            s.displayText = firstAtAsLineBreak(s.text);
            return s;
        }
        if (code == 1) {
            s.kind = TalkStep::Kind::Choice;
            s.displayText = firstAtAsLineBreak(s.text);
            for (std::size_t i = 0; i < 3; ++i) {
                s.captions[i] = rowField(*row, 3 + i);
                s.values[i] = fieldToInt(rowField(*row, 6 + i));
            }
            return s;
        }
        s.kind = TalkStep::Kind::Action;
        s.displayText = s.text;
        // On Wait the front stays at this action, so current() still gives it and the next step
        // moves past it. On Continue, or without a handler, the loop goes straight to the next
        // row.
        if (onAction && actOn(onAction, s) == ActionReply::Wait) {
            waiting_ = true;
            s.kind = TalkStep::Kind::Waiting;
            return s;
        }
    }
}

}  // namespace glintory::game
