// Music text to notes: notes, rests, ties, octaves, lengths, repeats, chords, phrases, bar checks.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <utility>

#include "apps/tools/synth/track_reader.h"

namespace glintory::synth {
namespace {

// Turns music text into notes in two passes. tokenize scans the lines into tokens that keep their
// source line, checking numbers as it goes; TrackReader then walks the tokens and appends notes to
// the shared score. run is the centre: it moves time_ forward, changes octave, length, volume and
// the like as it meets them, and calls itself for repeats and phrases, while chord handles a
// braced group. Brackets are matched in the second pass, so they may span lines. Input that breaks
// a rule ends in a ScoreError carrying the line.
constexpr int kMaxPhraseDepth = 16;
// addNote compares this with the whole score's note count, so tracks share the limit. It also
// stops nested repeats: [[c]999]999 asks for 998001 notes.
constexpr size_t kMaxNotes = 100000;

int readInt(const std::string& s, size_t& i) {
    int v = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        // Capping at 100000 keeps the next step at 1000009 or less, so a long run of digits can't
        // overflow int. The digits are still consumed, and the capped value fails the callers'
        // range checks.
        v = std::min(v * 10 + (s[i] - '0'), 100000);
        ++i;
    }
    return v;
}

bool atDigit(const std::string& s, size_t i) {
    return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]));
}

// No digits leaves division at 0, which beats reads as the default length, so a written 0 must be
// rejected here. Dots count on their own: c. gives division 0 and one dot.
void readLength(const std::string& s, size_t& i, Token& t) {
    if (atDigit(s, i)) {
        t.division = readInt(s, i);
        if (t.division < 1 || t.division > 192) {
            throw ScoreError(t.line, "length " + std::to_string(t.division) + " is outside 1..192");
        }
    }
    while (i < s.size() && s[i] == '.') {
        ++t.dots;
        ++i;
    }
}

std::string readName(const std::string& s, size_t& i, int line, char sigil) {
    size_t from = i;
    while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_'))
        ++i;
    if (i == from) throw ScoreError(line, std::string("a name must follow '") + sigil + "'");
    return s.substr(from, i - from);
}

}  // namespace

std::vector<Token> tokenize(const std::vector<BodyLine>& body) {
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    std::vector<Token> tokens;
    for (const BodyLine& bl : body) {
        const std::string& s = bl.text;
        size_t i = 0;
        while (i < s.size()) {
            char c = s[i];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
                continue;
            }
            Token t{TokenKind::Note, bl.line};
            ++i;
            if (c >= 'a' && c <= 'g') {
                t.semitone = kSemitones[c - 'a'];
                // Accidentals add up and may leave the octave: c- gives -1, which addNote turns
                // into the b below.
                while (i < s.size() && (s[i] == '+' || s[i] == '-')) {
                    t.semitone += s[i] == '-' ? -1 : 1;
                    ++i;
                }
                readLength(s, i, t);
            } else if (c == 'r' || c == '^' || c == '}') {
                t.kind = c == 'r'   ? TokenKind::Rest
                         : c == '^' ? TokenKind::Tie
                                    : TokenKind::ChordClose;
                readLength(s, i, t);
            } else if (c == 'l') {
                t.kind = TokenKind::Length;
                readLength(s, i, t);
                if (t.division == 0) throw ScoreError(bl.line, "'l' needs a length, as in l8");
            } else if (c == 'o' || c == 'v') {
                t.kind = c == 'o' ? TokenKind::Octave : TokenKind::Volume;
                // readInt returns 0 when there is no digit, and 0 is a valid octave and volume, so
                // a missing number must be caught first.
                if (!atDigit(s, i))
                    throw ScoreError(bl.line, std::string("'") + c + "' needs a number");
                t.value = readInt(s, i);
                if (c == 'o' && t.value > 9) throw ScoreError(bl.line, "octave is outside 0..9");
                if (c == 'v' && t.value > 200)
                    throw ScoreError(bl.line, "volume is outside 0..200");
            } else if (c == 'k') {
                t.kind = TokenKind::Transpose;
                int sign = 1;
                if (i < s.size() && (s[i] == '-' || s[i] == '+')) sign = s[i++] == '-' ? -1 : 1;
                if (!atDigit(s, i)) throw ScoreError(bl.line, "'k' needs a number of semitones");
                t.value = sign * readInt(s, i);
                if (std::abs(t.value) > 48)
                    throw ScoreError(bl.line, "transpose is outside -48..48");
            } else if (c == ']') {
                t.kind = TokenKind::RepeatClose;
                t.value = atDigit(s, i) ? readInt(s, i) : 2;
                if (t.value < 1 || t.value > 999)
                    throw ScoreError(bl.line, "repeat count is outside 1..999");
            } else if (c == '@' || c == '$') {
                t.kind = c == '@' ? TokenKind::Instrument : TokenKind::Phrase;
                t.name = readName(s, i, bl.line, c);
            } else if (c == '>' || c == '<' || c == '[' || c == '{' || c == '|') {
                t.kind = c == '>'   ? TokenKind::OctaveUp
                         : c == '<' ? TokenKind::OctaveDown
                         : c == '[' ? TokenKind::RepeatOpen
                         : c == '{' ? TokenKind::ChordOpen
                                    : TokenKind::BarCheck;
            } else {
                throw ScoreError(bl.line, std::string("unexpected '") + c + "'");
            }
            tokens.push_back(std::move(t));
        }
    }
    return tokens;
}

// The instrument is set before run because addNote stamps its index on the notes. Nothing else is
// reset: a second call on the same reader would go on from the earlier time, octave and other
// settings.
double TrackReader::read(const std::string& instrument, int line,
                         const std::vector<Token>& tokens) {
    instrument_ = instrumentIndex(instrument, line);
    run(tokens, 0, tokens.size(), 0);
    return time_;
}

int TrackReader::instrumentIndex(const std::string& name, int line) const {
    for (size_t i = 0; i < score_.instruments.size(); ++i) {
        if (score_.instruments[i].name == name) return static_cast<int>(i);
    }
    throw ScoreError(line, "unknown instrument \"" + name + "\"");
}

// A beat is a quarter note, so division 8 gives 4.0 / 8 = 0.5. One dot multiplies by 1.5, two by
// 1.75. After l8. the default is 0.75, and c. then lasts 1.125.
double TrackReader::beats(const Token& t) const {
    double base = t.division ? 4.0 / t.division : defaultBeats_;
    return base * (2.0 - std::pow(0.5, t.dots));
}

// Leaves time_ alone so that chord can start several notes on one beat; the caller advances it. An
// a in octave 4 gives 12 * 5 + 9 = 69, and 67 under k-2.
void TrackReader::addNote(const Token& t, int octave, double length) {
    int pitch = 12 * (octave + 1) + t.semitone + transpose_;
    if (pitch < 0 || pitch > 127) throw ScoreError(t.line, "note is outside the range of pitches");
    if (score_.notes.size() >= kMaxNotes) throw ScoreError(t.line, "more than 100000 notes");
    Note n;
    n.startBeat = time_;
    n.lengthBeats = length;
    n.pitch = pitch;
    n.velocity = velocity_;
    n.instrument = instrument_;
    n.line = t.line;
    // The size before push_back is the new note's index. Indices stay valid when the vector grows,
    // as pointers might not.
    lastNotes_.push_back(score_.notes.size());
    score_.notes.push_back(n);
}

// Gathers the notes first, since their length stands after the closing brace. The search stops at
// end, so a chord opened inside a repeat or phrase must close there. Returns the index of the
// closing brace, from which run's loop steps on.
size_t TrackReader::chord(const std::vector<Token>& tokens, size_t open, size_t end) {
    // Octave changes inside the chord stack its notes; they end with the chord.
    int octave = octave_;
    std::vector<std::pair<const Token*, int>> members;
    for (size_t i = open + 1; i < end; ++i) {
        const Token& t = tokens[i];
        switch (t.kind) {
            case TokenKind::Note:
                if (t.division || t.dots)
                    throw ScoreError(t.line, "a chord's length goes after its '}'");
                members.emplace_back(&t, octave);
                break;
            case TokenKind::OctaveUp:
                ++octave;
                break;
            case TokenKind::OctaveDown:
                --octave;
                break;
            case TokenKind::Octave:
                octave = t.value;
                break;
            case TokenKind::ChordClose: {
                if (members.empty()) throw ScoreError(t.line, "an empty chord");
                double length = beats(t);
                // Cleared once for the whole chord, so a following tie lengthens its notes
                // together.
                lastNotes_.clear();
                for (auto& [note, noteOctave] : members)
                    addNote(*note, noteOctave, length);
                time_ += length;
                return i;
            }
            default:
                throw ScoreError(t.line, "a chord holds only notes and octave changes");
        }
    }
    throw ScoreError(tokens[open].line, "'{' without '}'");
}

// Plays the tokens from begin up to but not including end. Settings live in the reader and carry
// over between passes and out of phrases: [c>]3 from octave 4 plays c in octaves 4, 5 and 6 and
// leaves octave 7.
void TrackReader::run(const std::vector<Token>& tokens, size_t begin, size_t end, int depth) {
    for (size_t i = begin; i < end; ++i) {
        const Token& t = tokens[i];
        switch (t.kind) {
            case TokenKind::Note: {
                lastNotes_.clear();
                double length = beats(t);
                addNote(t, octave_, length);
                time_ += length;
                break;
            }
            case TokenKind::Rest:
                // Forgetting the last notes makes a tie after a rest extend the silence.
                lastNotes_.clear();
                time_ += beats(t);
                break;
            // c4 ^8 lasts 1 + 0.5 = 1.5 beats. Settings and bar checks leave lastNotes_ as it is,
            // so a tie can cross a bar line.
            case TokenKind::Tie: {
                double length = beats(t);
                for (size_t n : lastNotes_)
                    score_.notes[n].lengthBeats += length;
                time_ += length;
                break;
            }
            case TokenKind::Octave:
                octave_ = t.value;
                break;
            case TokenKind::OctaveUp:
            case TokenKind::OctaveDown:
                octave_ += t.kind == TokenKind::OctaveUp ? 1 : -1;
                if (octave_ < 0 || octave_ > 9) throw ScoreError(t.line, "octave is outside 0..9");
                break;
            case TokenKind::Length:
                defaultBeats_ = beats(t);
                break;
            case TokenKind::Volume:
                velocity_ = t.value / 100.0;
                break;
            case TokenKind::Instrument:
                instrument_ = instrumentIndex(t.name, t.line);
                break;
            case TokenKind::Transpose:
                transpose_ = t.value;
                break;
            case TokenKind::RepeatOpen: {
                // open counts the nesting, so that [c [d]3 e]2 pairs its first bracket with the
                // last one.
                int open = 1;
                size_t close = i + 1;
                for (; close < end; ++close) {
                    if (tokens[close].kind == TokenKind::RepeatOpen) ++open;
                    if (tokens[close].kind == TokenKind::RepeatClose && --open == 0) break;
                }
                if (close >= end) throw ScoreError(t.line, "'[' without ']'");
                for (int k = 0; k < tokens[close].value; ++k)
                    run(tokens, i + 1, close, depth);
                i = close;
                break;
            }
            case TokenKind::RepeatClose:
                throw ScoreError(t.line, "']' without '['");
            case TokenKind::ChordOpen:
                i = chord(tokens, i, end);
                break;
            case TokenKind::ChordClose:
                throw ScoreError(t.line, "'}' without '{'");
            case TokenKind::Phrase: {
                auto it = phrases_.find(t.name);
                if (it == phrases_.end())
                    throw ScoreError(t.line, "unknown phrase \"" + t.name + "\"");
                // The track's own tokens run at depth 0, so 16 phrases may nest and a 17th throws,
                // which ends a phrase that uses itself. Repeats pass depth on unchanged, as their
                // nesting is bounded by the text.
                if (depth >= kMaxPhraseDepth) {
                    throw ScoreError(t.line,
                                     "phrases nest too deep (does \"" + t.name + "\" use itself?)");
                }
                run(it->second, 0, it->second.size(), depth + 1);
                break;
            }
            case TokenKind::BarCheck: {
                double into = std::fmod(time_, score_.barBeats);
                // Sums of lengths such as 4.0 / 12 may land just below or above the bar line, so
                // both sides get a tolerance. In a bar of 4, beat 6 gives 2 and fails, while
                // 3.9999999 passes.
                if (into > 1e-6 && score_.barBeats - into > 1e-6) {
                    std::ostringstream msg;
                    msg << "bar check: " << into << " beats into a bar of " << score_.barBeats;
                    throw ScoreError(t.line, msg.str());
                }
                break;
            }
        }
    }
}

}  // namespace glintory::synth
