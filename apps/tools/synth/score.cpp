// Reads score text: settings, instruments, phrases and tracks, checked line by line.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "apps/tools/synth/score.h"
#include "apps/tools/synth/track_reader.h"

namespace glintory::synth {
namespace {

// Checked in parseScore against the length the form adds up to, so repeated sections count each
// time they play; the lead and the tail do not count. At tempo 120, a beat lasts half a second and
// the limit is 1200 beats.
constexpr double kMaxSeconds = 600;

/// A directive with its continuation lines (lines that begin with white space).
struct Block {
    int line = 0;
    std::string keyword;
    std::vector<std::string> words;  // the words after the keyword
    // Runs parallel to `words`, index by index. An instrument or form can spread over several
    // lines, so an error about one word needs that word's line and not the block's.
    std::vector<int> wordLines;      // the line of each word
    std::vector<BodyLine> body;      // for tracks and phrases: the music text
};

std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Cuts the text into directives without judging their keywords; unknown ones are refused later by
// readSetting. The one error raised here is an indented line with nothing it can continue.
std::vector<Block> readBlocks(std::string_view text) {
    std::vector<Block> blocks;
    int number = 0;
    size_t pos = 0;
    // `<=` lets a last line without a newline, or an empty text, go through the same path. Once
    // the end is reached, `pos` becomes size + 1 and the loop stops.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(pos, end - pos));
        pos = end + 1;
        ++number;
        // A `#` starts a comment wherever it stands, even inside music text, so it never reaches
        // the tokens of a track or phrase.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank and comment-only lines are skipped after being counted, so reported line numbers
        // match the text. They do not close a block: an indented line after a gap still continues
        // the directive above it.
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        bool continues = line[0] == ' ' || line[0] == '\t';
        if (continues) {
            // The empty check has to come first, since back() on an empty vector is undefined.
            if (blocks.empty() ||
                (blocks.back().keyword != "track" && blocks.back().keyword != "phrase" &&
                 blocks.back().keyword != "instrument" && blocks.back().keyword != "form")) {
                throw ScoreError(number,
                                 "an indented line continues only a track, phrase, "
                                 "instrument or form");
            }
            if (blocks.back().keyword == "instrument" || blocks.back().keyword == "form") {
                for (auto& w : splitWords(line)) {
                    blocks.back().words.push_back(w);
                    blocks.back().wordLines.push_back(number);
                }
            } else {
                blocks.back().body.push_back({number, line});
            }
            continue;
        }
        Block block;
        block.line = number;
        std::istringstream in(line);
        in >> block.keyword;
        // Only the first word is split off, as the instrument or phrase name; the rest stays raw
        // text for tokenize. "track bass c4 d4" gives words {"bass"} and a body line " c4 d4".
        // With no name, `words` stays empty and parseScore reports it.
        if (block.keyword == "track" || block.keyword == "phrase") {
            std::string head;
            in >> head;
            if (!head.empty()) {
                block.words.push_back(head);
                block.wordLines.push_back(number);
            }
            std::string rest;
            std::getline(in, rest);
            block.body.push_back({number, rest});
        } else {
            for (std::string w; in >> w;) {
                block.words.push_back(w);
                block.wordLines.push_back(number);
            }
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

// Turns a whole word into a number within lo..hi, both ends allowed, or throws with `what` naming
// the value. It is the gate for the numeric settings, instrument keys and form suffixes, so
// callers can cast or divide without checking again.
double number(const std::string& word, int line, const std::string& what, double lo, double hi) {
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12x" leaves `end` on the x and is
    // refused. An empty word leaves `end` on the terminator and needs its own test. "nan" and
    // "inf" do parse, and a NaN would pass both range comparisons below, hence isfinite.
    if (word.empty() || *end != '\0' || !std::isfinite(v)) {
        throw ScoreError(line, what + ": \"" + word + "\" is not a number");
    }
    if (v < lo || v > hi) {
        std::ostringstream msg;
        msg << what << ": " << word << " is outside " << lo << ".." << hi;
        throw ScoreError(line, msg.str());
    }
    return v;
}

void expectWords(const Block& b, size_t count) {
    if (b.words.size() != count) {
        throw ScoreError(b.line, b.keyword + " takes " + std::to_string(count) + " value" +
                                     (count == 1 ? "" : "s") + ", got " +
                                     std::to_string(b.words.size()));
    }
}

// Ties a key of the score text to the Instrument member it sets, through a pointer to member, with
// the inclusive range it accepts.
struct NumberKey {
    const char* key;
    double Instrument::*field;
    double lo, hi;
};

// A new key of type double needs just a row here; `unison` and `pitched` are an int and a bool and
// so have their own branches in readInstrument. `cutoffto` starts at 20, so its default 0, which
// means no glide, is reached only by leaving the key out.
const NumberKey kNumberKeys[] = {
    {"duty", &Instrument::duty, 0.01, 0.99},
    {"ratio", &Instrument::fmRatio, 0.01, 32},
    {"index", &Instrument::fmIndex, 0, 50},
    {"indexdecay", &Instrument::fmDecay, 0, 30},
    {"detune", &Instrument::detuneCents, 0, 100},
    {"attack", &Instrument::attack, 0, 10},
    {"decay", &Instrument::decay, 0, 30},
    {"sustain", &Instrument::sustain, 0, 1},
    {"release", &Instrument::release, 0, 10},
    {"gate", &Instrument::gate, 0.01, 1},
    {"volume", &Instrument::volume, 0, 2},
    {"pan", &Instrument::pan, -1, 1},
    {"cutoff", &Instrument::cutoff, 20, 20000},
    {"resonance", &Instrument::resonance, 0, 0.95},
    {"cutoffto", &Instrument::cutoffTo, 20, 20000},
    {"cutofftime", &Instrument::cutoffTime, 0.001, 30},
    {"keytrack", &Instrument::keytrack, 0, 1},
    {"bend", &Instrument::bend, -96, 96},
    {"bendtime", &Instrument::bendTime, 0.001, 30},
    {"vibrato", &Instrument::vibrato, 0, 12},
    {"vibratorate", &Instrument::vibratoRate, 0.1, 50},
    {"vibratodelay", &Instrument::vibratoDelay, 0, 10},
    {"tremolo", &Instrument::tremolo, 0, 1},
    {"tremolorate", &Instrument::tremoloRate, 0.1, 100},
    {"noise", &Instrument::noiseMix, 0, 1},
    {"reverb", &Instrument::reverb, 0, 1},
    {"echo", &Instrument::echo, 0, 1},
};

// Starts from the defaults of Instrument and overwrites what the block names, so keys may come in
// any order, and a key given twice keeps its last value. Errors carry the line of the word at
// fault.
Instrument readInstrument(const Block& b) {
    if (b.words.empty()) throw ScoreError(b.line, "instrument needs a name");
    Instrument inst;
    inst.name = b.words[0];
    for (size_t i = 1; i < b.words.size(); ++i) {
        const std::string& w = b.words[i];
        const int line = b.wordLines[i];
        size_t eq = w.find('=');
        // The first `=` splits the word, and "=5" is refused for lack of a key. An empty value as
        // in "duty=" passes here and fails in the check of its key.
        if (eq == std::string::npos || eq == 0) {
            throw ScoreError(line,
                             "instrument " + inst.name + ": expected key=value, got \"" + w + "\"");
        }
        std::string key = w.substr(0, eq), value = w.substr(eq + 1);
        if (key == "wave") {
            static const std::map<std::string, Wave> waves = {
                {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square},
                {"saw", Wave::Saw},   {"pulse", Wave::Pulse},       {"noise", Wave::Noise},
                {"fm", Wave::Fm}};
            auto it = waves.find(value);
            if (it == waves.end()) throw ScoreError(line, "unknown wave \"" + value + "\"");
            inst.wave = it->second;
        } else if (key == "filter") {
            static const std::map<std::string, FilterKind> kinds = {{"none", FilterKind::None},
                                                                    {"low", FilterKind::Low},
                                                                    {"high", FilterKind::High},
                                                                    {"band", FilterKind::Band}};
            auto it = kinds.find(value);
            if (it == kinds.end()) throw ScoreError(line, "unknown filter \"" + value + "\"");
            inst.filter = it->second;
        } else if (key == "unison") {
            // The range is checked before the cast, which drops any fraction: 2.7 gives 2 copies.
            inst.unison = static_cast<int>(number(value, line, "unison", 1, 8));
        } else if (key == "pitched") {
            if (value != "0" && value != "1") throw ScoreError(line, "pitched is 0 or 1");
            inst.pitched = value == "1";
        } else {
            auto it = std::find_if(std::begin(kNumberKeys), std::end(kNumberKeys),
                                   [&](const NumberKey& k) { return key == k.key; });
            if (it == std::end(kNumberKeys)) {
                throw ScoreError(line, "instrument " + inst.name + ": unknown key \"" + key + "\"");
            }
            inst.*(it->field) = number(value, line, key, it->lo, it->hi);
        }
    }
    return inst;
}

// Stores one setting in the score; given again, the later line wins. parseScore reads the tracks
// only after all settings are in, so a setting works the same wherever it stands. An unknown
// keyword ends up here and throws.
void readSetting(const Block& b, Score& score, bool& kindGiven) {
    const std::string& k = b.keyword;
    if (k == "tempo") {
        expectWords(b, 1);
        score.tempo = number(b.words[0], b.line, "tempo", 10, 2000);
    } else if (k == "meter") {
        expectWords(b, 1);
        size_t slash = b.words[0].find('/');
        if (slash == std::string::npos) throw ScoreError(b.line, "meter is written like 3/4");
        double beats = number(b.words[0].substr(0, slash), b.line, "meter", 1, 32);
        double unit = number(b.words[0].substr(slash + 1), b.line, "meter", 1, 32);
        // Converts to quarter notes, the beat used throughout: 6/8 gives 6 * 4 / 8 = 3, and 3/4
        // gives 3.
        score.barBeats = beats * 4 / unit;
    } else if (k == "lead") {
        if (b.words.empty() || b.words.size() > 2)
            throw ScoreError(b.line, "lead takes one start offset, or two");
        // The default holds one offset of 0, which would otherwise stay in front of the given
        // ones.
        score.startsMs.clear();
        for (const std::string& w : b.words)
            score.startsMs.push_back(number(w, b.line, "lead", 0, 2000));
        // Equal offsets are refused too, so with two of them bridgeMs() is above zero and leadMs()
        // is the later one.
        if (score.startsMs.size() == 2 && score.startsMs[0] >= score.startsMs[1])
            throw ScoreError(b.line, "the two start offsets of lead go from earlier to later");
    } else if (k == "kind") {
        expectWords(b, 1);
        if (b.words[0] != "music" && b.words[0] != "effect")
            throw ScoreError(b.line, "kind is music or effect");
        // Keeps parseScore from replacing an explicit kind with the one it derives from `loop`.
        kindGiven = true;
        score.kind = b.words[0] == "music" ? SoundKind::Music : SoundKind::Effect;
    } else if (k == "loudness") {
        expectWords(b, 1);
        // The range excludes 0, which therefore remains free to mean that no loudness was given.
        score.loudness = number(b.words[0], b.line, "loudness", -40, -6);
    } else if (k == "swing") {
        expectWords(b, 1);
        score.swing = number(b.words[0], b.line, "swing", 0.5, 0.75);
    } else if (k == "humanize") {
        expectWords(b, 2);
        score.humanizeMs = number(b.words[0], b.line, "humanize timing", 0, 30);
        // Written in percent, kept as a share: 10 becomes 0.1. The limit of 50 keeps the random
        // volume factor between 0.5 and 1.5.
        score.humanizeVolume = number(b.words[1], b.line, "humanize volume", 0, 50) / 100;
    } else if (k == "loop") {
        expectWords(b, 0);
        score.loop = true;
    } else if (k == "tail") {
        expectWords(b, 1);
        score.tailSeconds = number(b.words[0], b.line, "tail", 0, 10);
    } else if (k == "seed") {
        expectWords(b, 1);
        // The upper bound is the largest 32-bit value, which a double holds exactly, so the cast
        // cannot overflow.
        score.seed =
            static_cast<std::uint32_t>(number(b.words[0], b.line, "seed", 0, 4294967295.0));
    } else if (k == "reverb") {
        expectWords(b, 2);
        score.reverbRoom = number(b.words[0], b.line, "reverb room", 0, 1);
        score.reverbDamp = number(b.words[1], b.line, "reverb damping", 0, 1);
    } else if (k == "echo") {
        expectWords(b, 2);
        score.echoSeconds = number(b.words[0], b.line, "echo delay", 0.01, 2);
        score.echoFeedback = number(b.words[1], b.line, "echo feedback", 0, 0.9);
    } else {
        throw ScoreError(b.line, "unknown directive \"" + k + "\"");
    }
}

// A named group of tracks that the form can play several times. parseScore first collects the
// tracks, then fills in notes and length.
struct Section {
    std::string name;
    int line = 0;
    // Points into the block list of parseScore, which must outlive the sections and must not grow
    // or move meanwhile.
    std::vector<const Block*> tracks;
    std::vector<Note> notes;  // from the section's start
    // The end of the section's longest track, and the distance to the next section in playForm.
    double lengthBeats = 0;
};

/// Lays the sections out one after another: in the order of `form` ("A B A+2:80" plays A,
/// B, then A two semitones higher at 80 % volume), or as written when there is no form.
void playForm(Score& score, const std::vector<Section>& sections, const Block* form) {
    std::vector<std::string> order;
    std::vector<int> lines;
    if (form) {
        order = form->words;
        lines = form->wordLines;
    } else {
        for (const Section& section : sections) {
            order.push_back(section.name);
            lines.push_back(section.line);
        }
    }
    double at = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const std::string& item = order[i];
        // The name ends at the first `+`, `-` or `:`, so section names have to do without these
        // characters. For "A+2:80" the name is "A" and the rest "+2:80".
        size_t cut = item.find_first_of("+-:");
        std::string name = item.substr(0, cut);
        int shift = 0;
        double volume = 1;
        if (cut != std::string::npos) {
            std::string rest = item.substr(cut);
            size_t colon = rest.find(':');
            // A colon at the front means volume only, as in "A:80". Otherwise the part before it
            // is the key change; without a colon, substr takes the whole rest. "+2:80" gives shift
            // 2 and volume 0.8.
            if (colon != 0)
                shift = static_cast<int>(
                    number(rest.substr(0, colon), lines[i], "key change", -24, 24));
            if (colon != std::string::npos)
                volume = number(rest.substr(colon + 1), lines[i], "section volume", 0, 200) / 100;
        }
        auto section = std::find_if(sections.begin(), sections.end(),
                                    [&](const Section& s) { return s.name == name; });
        if (section == sections.end())
            throw ScoreError(lines[i], "form: unknown section \"" + name + "\"");
        // Each note is copied, so the section stays unshifted for its next turn in the form.
        for (Note note : section->notes) {
            note.startBeat += at;
            if (score.instruments[note.instrument].pitched) note.pitch += shift;
            // Tested after the key change, which can push a valid note out of range: pitch 120
            // with +12 would be 132. The error names the line of the note, not that of the form.
            if (note.pitch < 0 || note.pitch > 127)
                throw ScoreError(note.line, "note is outside the range of pitches");
            note.velocity *= volume;
            score.notes.push_back(note);
        }
        at += section->lengthBeats;
    }
    score.lengthBeats = at;
}

/// Moves off-beat eighths later by the swing, then, when asked, nudges every note's start and
/// volume at random (seeded, so the same score sounds the same).
void swingAndHumanize(Score& score) {
    // Stretches the first half of each beat to end at `swing` and squeezes the second half into
    // what is left. With swing 0.6, 0.25 moves to 0.3, 0.5 to 0.6 and 0.75 to 0.8, while whole
    // beats stay put. The mapping keeps rising, so notes do not change order.
    auto swung = [&](double beat) {
        double whole = std::floor(beat), part = beat - whole;
        return whole + (part < 0.5 ? part * 2 * score.swing
                                   : score.swing + (part - 0.5) * 2 * (1 - score.swing));
    };
    // The generator below is a xorshift, which would stay at 0 forever once its state is 0; the
    // added constant gives seed 0 a usable start.
    std::uint32_t state = score.seed * 0x9e3779b1u + 0x6d2b79f5u;
    auto uniform = [&] {  // -1..1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The divisor is half the largest 32-bit value, so the quotient runs from 0 to 2.
        return state / 2147483647.5 - 1.0;
    };
    // Milliseconds to beats: 10 ms at tempo 120 is 0.01 / 0.5 = 0.02 beats.
    const double jitterBeats = score.humanizeMs / 1000 / score.secondsPerBeat();
    for (Note& note : score.notes) {
        if (score.swing != 0.5) {
            // The end is taken before the start is overwritten, and the length is their swung
            // difference, so adjoining notes still meet. With swing 0.6, two eighths in a beat
            // last 0.6 and 0.4.
            double end = swung(note.startBeat + note.lengthBeats);
            note.startBeat = swung(note.startBeat);
            note.lengthBeats = end - note.startBeat;
        }
        // Both numbers are drawn even if one of the two settings is 0, so switching one off leaves
        // the random sequence of the other unchanged.
        if (score.humanizeMs > 0 || score.humanizeVolume > 0) {
            // Clamped so that a note on beat 0 cannot start before the music. The length stays as
            // it is, so the note's end moves with its start.
            note.startBeat = std::max(0.0, note.startBeat + jitterBeats * uniform());
            note.velocity *= 1 + score.humanizeVolume * uniform();
        }
    }
}

}  // namespace

// Works in two passes. The first stores settings, instruments and phrases and only notes where
// tracks and form are, so a track may stand above the instrument or phrase it uses. The second
// reads each section's tracks into notes; playForm then lays the sections out in time and
// swingAndHumanize shifts the result. The first mistake found throws ScoreError, and no partial
// score is returned.
Score parseScore(std::string_view text) {
    Score score;
    // Sections and `form` keep pointers into this vector, so nothing may be added to it from here
    // on.
    std::vector<Block> blocks = readBlocks(text);
    std::map<std::string, std::vector<Token>> phrases;
    std::vector<Section> sections(1);  // tracks before any `section` line form an unnamed one
    const Block* form = nullptr;
    bool kindGiven = false;
    for (const Block& b : blocks) {
        if (b.keyword == "instrument") {
            Instrument inst = readInstrument(b);
            for (auto& other : score.instruments) {
                if (other.name == inst.name)
                    throw ScoreError(b.line, "instrument " + inst.name + " defined twice");
            }
            score.instruments.push_back(inst);
        } else if (b.keyword == "phrase") {
            if (b.words.empty()) throw ScoreError(b.line, "phrase needs a name");
            if (phrases.count(b.words[0]))
                throw ScoreError(b.line, "phrase " + b.words[0] + " defined twice");
            phrases[b.words[0]] = tokenize(b.body);
        } else if (b.keyword == "track") {
            if (b.words.empty()) throw ScoreError(b.line, "track needs an instrument");
            // Here position matters, unlike for settings: a track belongs to the latest section
            // line above it.
            sections.back().tracks.push_back(&b);
        } else if (b.keyword == "section") {
            expectWords(b, 1);
            for (const Section& other : sections) {
                if (other.name == b.words[0])
                    throw ScoreError(b.line, "section " + b.words[0] + " defined twice");
            }
            // Drops the unnamed section if no track came before the first section line. Left in,
            // it would make a score with one named section count as two, and `equalLengths` below
            // would then bind its tracks.
            if (sections.size() == 1 && sections[0].name.empty() && sections[0].tracks.empty())
                sections.clear();
            sections.push_back({b.words[0], b.line, {}});
        } else if (b.keyword == "form") {
            if (form) throw ScoreError(b.line, "form given twice");
            if (b.words.empty()) throw ScoreError(b.line, "form names its sections in order");
            form = &b;
        } else {
            readSetting(b, score, kindGiven);
        }
    }
    // Waits until all blocks are read, since `loop` may come after any other line; the same holds
    // for the check of the start offsets.
    if (!kindGiven) score.kind = score.loop ? SoundKind::Music : SoundKind::Effect;
    if (score.startsMs.size() == 2 && !score.loop)
        throw ScoreError(1, "two start offsets are for a looping piece");
    int firstTrackLine = 0;
    for (Section& section : sections) {
        if (section.tracks.empty() && !section.name.empty())
            throw ScoreError(section.line, "section " + section.name + " has no track");
        // Gives the errors about the score as a whole a line to point at. Lines count from 1, so 0
        // means that no track was found.
        if (!firstTrackLine && !section.tracks.empty()) firstTrackLine = section.tracks[0]->line;
    }
    if (!firstTrackLine)
        throw ScoreError(blocks.empty() ? 1 : blocks.back().line, "the score has no track");

    for (Section& section : sections) {
        if (section.tracks.empty()) continue;
        // A working copy with all settings and instruments but no notes yet, as score.notes is
        // filled only by playForm. It collects this section's notes, and its instrument indexes
        // stay valid for `score`.
        Score part = score;
        // A loop must end in all tracks at once to repeat cleanly, and so must a section that
        // another may follow. A single section that does not loop may have tracks of different
        // lengths.
        const bool equalLengths = score.loop || sections.size() > 1;
        // Negative until the first track has been read; that track sets the length the others are
        // compared with.
        double firstEnd = -1;
        for (const Block* b : section.tracks) {
            TrackReader reader(part, phrases);
            double end = reader.read(b->words[0], b->line, tokenize(b->body));
            // The tolerance absorbs rounding when beat fractions such as thirds are added up.
            if (equalLengths && firstEnd >= 0 && std::abs(end - firstEnd) > 1e-6) {
                std::ostringstream msg;
                msg << (section.name.empty() ? "" : "section " + section.name + ": ")
                    << "tracks must be equally long: this one lasts " << end << " beats, the first "
                    << firstEnd;
                throw ScoreError(b->line, msg.str());
            }
            if (firstEnd < 0) firstEnd = end;
            section.lengthBeats = std::max(section.lengthBeats, end);
        }
        section.notes = std::move(part.notes);
    }
    // Must come before the checks below, because it fills both the notes and the total length they
    // look at.
    playForm(score, sections, form);
    if (score.notes.empty()) throw ScoreError(firstTrackLine, "the score has no notes");
    if (score.lengthBeats * score.secondsPerBeat() > kMaxSeconds) {
        throw ScoreError(firstTrackLine, "the score lasts longer than ten minutes");
    }
    // Comes last, so swing follows beats counted from the start of the piece, and a section played
    // twice gets fresh random shifts each time. The total length stays that of the unswung score.
    swingAndHumanize(score);
    return score;
}

}  // namespace glintory::synth
