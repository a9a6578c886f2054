// The rules of a single talk row, by the scene that plays it.
#include "apps/tools/content_lint/content_row_rules.h"

#include <array>
#include <charconv>

#include "apps/tools/content_lint/content_text_rules.h"
#include "apps/tools/content_lint/talk_window_width.h"
#include "game/chara_motion_status.h"
#include "game/lib/sound_master.h"
#include "runtime/asset_library.h"

namespace glintory::lint {

using game::CharaMotionStatus;
using game::SoundMaster;

namespace {

constexpr int kRoomSpeakers = 5;     // the room names the girl and speakers 2, 4 and 5
constexpr int kOpeningSpeakers = 4;  // the opening's balloon has a frame per speaker 1..4
// These four give the last field each kind of row reads; unreadAfter reports a filled field beyond
// them, so a new field in the row grammar must raise the matching one.
constexpr std::size_t kLastLineField = 3;
constexpr std::size_t kLastOpeningField = 6;  // variants for girls 1..4 in fields 3..6
constexpr std::size_t kLastChoiceField = 8;
constexpr std::size_t kLastActionField = 2;

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

/// Code points of UTF-8 text.
std::size_t codePoints(std::string_view text) {
    // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx). "○○" is six bytes, E2 97
    // 8B twice, and only the two E2 bytes count, giving 2.
    std::size_t n = 0;
    for (char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

/// Characters a text shows: its first "@" is a line break.
std::size_t shownLength(std::string_view text) {
    // Later "@" signs are shown as they stand and so still count: "ab@c" gives 3, "ab@c@d" gives
    // 5.
    return codePoints(text) - (text.find('@') != std::string_view::npos ? 1 : 0);
}

// Checks one row and is used once: run() moves the findings out. It keeps only references, so the
// row, the rules and the names must outlive it; checkTalkRow meets this by using a temporary.
class RowChecker {
public:
    RowChecker(const TalkRow& row, const RowRules& rules, const ContentNames& names)
        : row_(row), rules_(rules), names_(names) {}

    RowFindings run() {
        const std::string& code = rowField(row_, 0);
        // The opening has its own kinds in field 0, so it is told apart before the code is judged
        // by the common grammar.
        if (rules_.player == RowPlayer::Opening) {
            checkOpeningRow(code);
        } else if (!isKnownCode(code)) {
            say(code.empty() ? "the row has no code" : "unknown code " + inQuotes(code));
        } else if (code == "0") {
            checkLine();
        } else if (code == "1") {
            checkChoice();
        } else {
            // isKnownCode has let only a single digit through, and 0 and 1 are taken above, so the
            // subtraction yields 2 to 9.
            checkAction(code[0] - '0');
        }
        // Runs whatever the branches above found, so a row with a bad speaker also gets its text
        // checked. Outside the opening, an unknown code yields no shown texts and adds nothing
        // here.
        checkShown();
        return std::move(findings_);
    }

private:
    void say(std::string message) { findings_.problems.push_back(std::move(message)); }
    void warn(std::string message) { findings_.warnings.push_back(std::move(message)); }

    void checkShown() {
        for (const ShownText& shown : shownTexts(row_, rules_.player)) {
            for (std::string& message : checkShownText(shown.text))
                say(std::move(message));
            // Choice captions sit on buttons and the opening speaks in a balloon, so neither is
            // measured against the talk window. Without lineWidths there is nothing to measure
            // with.
            if (!shown.inTalkWindow || !names_.lineWidths || rules_.player == RowPlayer::Opening)
                continue;
            // The measuring call stays outside the enforceLineWidth test, because lintContent
            // reads the widest line from the same LineWidths even while the limit is not enforced.
            // In the message the line's width is rounded to the nearest pixel and the room is cut
            // down: 612.5 shows as 613, a room of 540.9 as 540.
            for (const auto& [line, width] : names_.lineWidths->tooWide(shown.text))
                if (names_.enforceLineWidth)
                    say(inQuotes(line) + " is " + std::to_string(static_cast<int>(width + 0.5)) +
                        " px wide; " + names_.lineWidths->window().name + " holds " +
                        std::to_string(static_cast<int>(names_.lineWidths->room())) +
                        " px: break it with \"@\" or shorten it");
        }
    }

    /// Fields after `last` are read by no one.
    void unreadAfter(std::size_t last) {
        // Stops at the first filled field, so a row yields at most one such problem: with `last` 3
        // and fields 5 and 7 filled, only field 5 is named. A row that ends at or before `last`
        // passes.
        for (std::size_t i = last + 1; i < row_.size(); ++i)
            if (!row_[i].empty()) {
                say("field " + std::to_string(i) + " (" + inQuotes(row_[i]) + ") is never read");
                return;
            }
    }

    // The speaker is in field 2 for lines, choices and opening rows alike. What counts as a valid
    // number depends on the player, and each early return keeps one bad speaker from being
    // reported twice.
    void checkSpeaker() {
        const std::string& field = rowField(row_, 2);
        int speaker = 0;
        if (!parseStrictInt(field, speaker) || speaker < 1) {
            say("speaker " + inQuotes(field) + " is not a speaker number");
            return;
        }
        // The opening has its own limits and returns here, so its speakers are never looked up in
        // talkingCharaName.
        if (rules_.player == RowPlayer::Opening) {
            if (speaker > kOpeningSpeakers)
                say("speaker " + field + ": the opening's balloon shows speakers 1 to 4 only");
            if (speaker == 1 && rules_.noChosenGirl)
                say("speaker 1 is the chosen girl, and none has been chosen yet");
            return;
        }
        if (rules_.player == RowPlayer::Room && speaker > kRoomSpeakers) {
            say("speaker " + field + ": the room shows no name for speakers above 5");
            return;
        }
        // Speakers 1 and 3 pass without a lookup. speakerName gives an empty string both for an
        // empty entry and for a number past the end of the table, so either one is reported.
        if ((speaker == 2 || speaker >= 4) && names_.speakerName(speaker).empty())
            say("speaker " + field + " has no name in talkingCharaName");
    }

    /// Only a text's first "@" becomes a line break.
    void checkBreaks(std::string_view text) {
        std::size_t first = text.find('@');
        if (first != std::string_view::npos && text.find('@', first + 1) != std::string_view::npos)
            say("only the first \"@\" becomes a line break; the second shows as it stands");
    }

    void checkOpeningRow(const std::string& kind) {
        if (kind != "0" && kind != "1") {
            say("kind " + inQuotes(kind) + " is neither 0 (a line) nor 1 (a section's first line)");
            return;
        }
        if (rowField(row_, 1).empty()) say("a line without text");
        // Field 2 is the speaker, not text, so the loop steps over it.
        for (std::size_t i = 1; i <= kLastOpeningField; ++i)
            if (i != 2) checkBreaks(rowField(row_, i));
        if (rules_.noChosenGirl && rowField(row_, 1).find("○○") != std::string::npos)
            say("\"○○\" is shown as it stands: no girl has been chosen yet");
        checkSpeaker();
        // Only a kind 0 row has the variants in fields 3 to 6; on a kind 1 row a filled field 3 is
        // reported as never read.
        unreadAfter(kind == "0" ? kLastOpeningField : kLastActionField);
    }

    void checkLine() {
        if (lineText(row_).empty()) say("a line without text");
        checkBreaks(lineText(row_));
        // A "finish" line needs a valid speaker too, although shownTexts leaves its text out.
        checkSpeaker();
        unreadAfter(kLastLineField);
    }

    // Field 1 is the prompt, 2 the speaker, 3 to 5 the captions and 6 to 8 their values. No step
    // returns early, so one pass lists every problem of the row.
    void checkChoice() {
        if (!rules_.choices)
            say(rules_.player == RowPlayer::Story
                    ? "a choice row in a chapter: the story player offers no choice"
                    : "a choice row where no choice is made (only room talks and dates hold one)");
        if (rowField(row_, 1).empty()) say("a choice without its prompt");
        checkBreaks(rowField(row_, 1));
        checkSpeaker();
        // A caption may hold no "@" at all, while the prompt may hold one, which becomes its line
        // break.
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string& caption = rowField(row_, 3 + i);
            std::string which =
                "caption " + std::to_string(i + 1) + " (field " + std::to_string(3 + i) + ")";
            if (caption.empty())
                say("a choice needs three captions; " + which + " is empty");
            else if (caption.find('@') != std::string::npos)
                say(which + " holds \"@\", which a choice button shows as it stands");
        }
        // The range is inclusive and is tested only where the rules allow choices; elsewhere the
        // row itself is already reported and its values need only be integers. For i = 2 the
        // message names value 3, field 8.
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string& field = rowField(row_, 6 + i);
            int value = 0;
            std::string which =
                "value " + std::to_string(i + 1) + " (field " + std::to_string(6 + i) + ") ";
            if (!parseStrictInt(field, value))
                say(which + inQuotes(field) + " is not an integer");
            else if (rules_.choices && (value < rules_.minValue || value > rules_.maxValue))
                say(which + field + " lies outside " + std::to_string(rules_.minValue) + ".." +
                    std::to_string(rules_.maxValue));
        }
        unreadAfter(kLastChoiceField);
    }

    void checkAction(int code) {
        const std::string& argument = rowField(row_, 1);
        // Comes before the test for an empty argument, so stray fields are reported even when the
        // argument is missing.
        unreadAfter(kLastActionField);
        if (argument.empty()) {
            say("code " + std::to_string(code) + " without its argument");
            return;
        }
        switch (code) {
            case 2:
            case 8:
                checkBackground(code, argument);
                break;
            case 3:
                checkEffect(argument);
                break;
            case 4:
                checkMusic(argument);
                break;
            case 5:
                // A frame of 0 is taken to mean that the pose name is unknown; the two visibility
                // words are accepted beside the table.
                if (CharaMotionStatus::frameOf(argument) == 0 && argument != "visible" &&
                    argument != "invisible")
                    say("unknown pose " + inQuotes(argument) +
                        ": not in CharaMotionStatus, nor \"visible\" or \"invisible\"");
                break;
            case 7:
                // Does not end the case: in a dream, an unknown figure is reported as well as the
                // fade.
                if (rules_.dream) say(dreamFade("a figure change"));
                checkAsset("figure", argument);
                break;
            case 9:
                if (argument != "back") checkAsset("small picture", argument);
                break;
            default:
                break;  // 6: a label of the talk window
        }
    }

    static std::string dreamFade(const std::string& what) {
        return what +
               " plays a white fade, which the steps of a pending dream take over: the row "
               "would neither act nor move the talk on";
    }

    // The order matters: the dream rule first, then the names that need no picture, then the asset
    // lookup, and last the warning for chapters.
    void checkBackground(int code, const std::string& name) {
        bool story = rules_.player == RowPlayer::Story;
        // In a dream code 8 fails whatever its name, and the return keeps the same row from also
        // being reported for an unknown asset.
        if (rules_.dream && (code == 8 || name == "whiteFade")) {
            say(dreamFade(code == 8 ? "a background under white" : "\"whiteFade\""));
            return;
        }
        // "blackFade" is the chapters' own word for a fade to black and back that marks a
        // pause in time: the story player fades for every name but its special ones.
        static constexpr std::array<std::string_view, 4> kStorySpecial{"whiteFade", "BlackBack",
                                                                       "removeBlack", "blackFade"};
        // Used for every player but the story's. Names must match exactly, so "blackFade" in a
        // room talk is looked up as a picture, and so is "black" in a chapter.
        static constexpr std::array<std::string_view, 3> kRoomSpecial{"whiteFade", "black",
                                                                      "removeBlack"};
        if (story) {
            for (std::string_view special : kStorySpecial)
                if (name == special) return;
        } else {
            for (std::string_view special : kRoomSpecial)
                if (name == special) return;
        }
        checkAsset("background", name);
        if (story && code == 2)
            warn(
                "the story player shows no background on a code-2 row, only a fade to black and "
                "back: show the new place with a small picture (code 9), and write \"blackFade\" "
                "where a pause in time is meant");
    }

    void checkAsset(const std::string& what, const std::string& name) {
        // hasAsset also records where the name was found, so each name checked here feeds the
        // library and manifest counts of the result.
        if (!names_.hasAsset(name))
            say("unknown " + what + " " + inQuotes(name) +
                ": neither in the asset library nor in the content manifest");
    }

    void checkEffect(const std::string& name) {
        if (name == "stop") {
            // Returns even after a problem, so "stop" does not also draw the message about the
            // sound table.
            if (rules_.player != RowPlayer::Story)
                say("\"stop\" stops the effects in the story player only; here it names an effect");
            return;
        }
        if (SoundMaster::isEffectName(name)) return;
        say(inQuotes(name) + " is not an effect of the sound table" +
            (SoundMaster::isMusicName(name) ? " (it is music: code 4)" : ""));
    }

    void checkMusic(const std::string& name) {
        // Unlike the "stop" of effects, this one is accepted for every player; "pause" and
        // "replay" belong to the story player.
        if (name == "stop") return;
        if (name == "pause" || name == "replay") {
            if (rules_.player != RowPlayer::Story)
                say(inQuotes(name) + " acts in the story player only; here it names a music track");
            return;
        }
        if (SoundMaster::isMusicName(name)) return;
        say(inQuotes(name) + " is not music of the sound table" +
            (SoundMaster::isEffectName(name) ? " (it is an effect: code 3)" : ""));
    }

    const TalkRow& row_;
    const RowRules& rules_;
    const ContentNames& names_;
    RowFindings findings_;
};

/// Removes the trailing punctuation (and spaces) that a repeated caption may add or drop.
std::string_view withoutTrailingPunctuation(std::string_view text) {
    static constexpr std::array<std::string_view, 17> kMarks{"。", "！", "？", "…",  "～", "♪",
                                                             "、", "，", "．", ".",  "!",  "?",
                                                             "~",  ",",  " ",  "　", "\t"};
    // Passes repeat until one removes nothing, since a mark may uncover another that stands
    // earlier in the list. "好！…" loses "…" in the first pass, after "！" was already tried, and "！"
    // in the second; the third ends the loop.
    bool cut = true;
    while (cut) {
        cut = false;
        for (std::string_view mark : kMarks)
            if (text.ends_with(mark)) {
                text.remove_suffix(mark.size());
                cut = true;
            }
    }
    return text;
}

}  // namespace

// The library is asked first, so a name that is in both counts as found in the library. Without a
// library only the manifest decides.
bool ContentNames::hasAsset(const std::string& name) const {
    if (library && library->has(name)) {
        inLibrary_.insert(name);
        return true;
    }
    if (manifest.contains(name)) {
        inManifestOnly_.insert(name);
        return true;
    }
    return false;
}

const std::string& ContentNames::speakerName(int speaker) const {
    // Static, so that the reference returned for a number out of range stays valid after the call.
    static const std::string none;
    if (speaker < 1 || static_cast<std::size_t>(speaker) >= talkingCharaName.size()) return none;
    return talkingCharaName[static_cast<std::size_t>(speaker)];
}

RowFindings checkTalkRow(const TalkRow& row, const RowRules& rules, const ContentNames& names) {
    return RowChecker(row, rules, names).run();
}

// Decides which texts checkShown examines. Captions carry false for inTalkWindow and so skip the
// width check.
std::vector<ShownText> shownTexts(const TalkRow& row, RowPlayer player) {
    std::vector<ShownText> shown;
    const std::string& code = rowField(row, 0);
    if (player == RowPlayer::Opening) {
        shown.push_back({rowField(row, 1)});
        // Empty variants are left out, while field 1 above is always included.
        if (code == "0")
            for (std::size_t i = 3; i <= kLastOpeningField; ++i)
                if (!rowField(row, i).empty()) shown.push_back({rowField(row, i)});
    } else if (code == "0") {
        // "finish" is a command word, not text for the player, so it is neither checked nor
        // measured.
        if (lineText(row) != "finish") shown.push_back({lineText(row)});
    } else if (code == "1") {
        shown.push_back({rowField(row, 1)});
        for (std::size_t i = 3; i <= 5; ++i)
            shown.push_back({rowField(row, i), false});
    }
    return shown;
}

bool isKnownCode(std::string_view field) {
    return field.size() == 1 && field[0] >= '0' && field[0] <= '9';
}

// The whole field must be a number: "-5" passes, while "", " 5", "+5", "12a" and a number too
// large for int fail. After "12a" `value` holds 12, so callers must go by the result alone.
bool parseStrictInt(std::string_view text, int& value) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

const std::string& lineText(const TalkRow& row) {
    // Field 3 wins over field 1 whenever it is filled.
    return rowField(row, 3).empty() ? rowField(row, 1) : rowField(row, 3);
}

// Covers talk rows by their codes, not the opening's kinds. Captions are counted without the line
// break rule, as a button shows "@" as it stands: a prompt "ab@c" with captions of 2, 2 and 3
// characters gives 3 + 7 = 10.
std::size_t shownCharacters(const TalkRow& row) {
    const std::string& code = rowField(row, 0);
    if (code == "0") return lineText(row) == "finish" ? 0 : shownLength(lineText(row));
    if (code != "1") return 0;
    std::size_t n = shownLength(rowField(row, 1));
    for (std::size_t i = 3; i <= 5; ++i)
        n += codePoints(rowField(row, i));
    return n;
}

bool repeatsCaption(std::string_view line, std::string_view caption) {
    // Both sides are trimmed, so "好的！" and "好的" match whichever of the two is the caption; a
    // difference before the trailing marks still counts.
    return withoutTrailingPunctuation(line) == withoutTrailingPunctuation(caption);
}

}  // namespace glintory::lint
