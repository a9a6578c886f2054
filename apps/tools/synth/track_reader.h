// The music text of tracks and phrases: its tokens, and the reader that turns them into notes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "apps/tools/synth/score.h"

namespace glintory::synth {

struct BodyLine {
    int line = 0;
    std::string text;
};

enum class TokenKind {
    Note,         // c d e f g a b, with accidentals and a length
    Rest,         // r
    Tie,          // ^ + length: the previous note or rest goes on
    Octave,       // o4
    OctaveUp,     // >
    OctaveDown,   // <
    Length,       // l8: the length of notes written without one
    Volume,       // v80: percent
    Instrument,   // @name
    Transpose,    // k-2: semitones added to the following notes
    RepeatOpen,   // [
    RepeatClose,  // ]3
    ChordOpen,    // {
    ChordClose,   // }4: the chord's length
    Phrase,       // $name
    BarCheck,     // |
};

struct Token {
    TokenKind kind;
    int line = 0;
    int semitone = 0;  // notes: 0..11 above c, accidentals included
    int division = 0;  // lengths: 4 = a quarter note; 0 = the default length
    int dots = 0;
    int value = 0;     // octave, volume, transpose, repeat count
    std::string name;  // instrument, phrase
};

std::vector<Token> tokenize(const std::vector<BodyLine>& body);

/// Appends one track's notes to the score; returns the beat at which the track ends.
class TrackReader {
public:
    TrackReader(Score& score, const std::map<std::string, std::vector<Token>>& phrases)
        : score_(score), phrases_(phrases) {}

    double read(const std::string& instrument, int line, const std::vector<Token>& tokens);

private:
    void run(const std::vector<Token>& tokens, size_t begin, size_t end, int depth);
    size_t chord(const std::vector<Token>& tokens, size_t open, size_t end);
    double beats(const Token& t) const;
    int instrumentIndex(const std::string& name, int line) const;
    void addNote(const Token& t, int octave, double length);

    Score& score_;
    const std::map<std::string, std::vector<Token>>& phrases_;
    double time_ = 0;
    int octave_ = 4;
    double defaultBeats_ = 1;
    double velocity_ = 1;
    int instrument_ = 0;
    int transpose_ = 0;
    std::vector<size_t> lastNotes_;  // the notes a tie lengthens
};

}  // namespace glintory::synth
