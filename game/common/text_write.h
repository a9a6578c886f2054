// The typewriter: writes queued talk into a text field one character per tick, wrapping inside the
// field's width, scrolling by whole lines and colouring registered strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace glintory::rt {
class TextField;
}

namespace glintory::game {

/// Writes into one text field (a talk window's body text). The owner queues text with addText,
/// calls writeStart, and then writeLoop once per frame.
///
/// A character is one Unicode code point held as its UTF-8 bytes, so a colour span or a line
/// break never cuts one apart. Characters beyond U+FFFF (none occur in the game's texts) count as
/// one character like any other, never as two halves.
///
/// The writer wraps by itself: it switches the field's word wrap off and measures each line in a
/// hidden field of the same box and format before showing it.
class TextWrite {
public:
    /// Stands for a line break inside the queue.
    static constexpr std::string_view LINE_BREAK = "Θ";

    /// `targetTextField` must outlive the writer (both belong to the owning scene).
    explicit TextWrite(rt::TextField& targetTextField);
    ~TextWrite();
    TextWrite(const TextWrite&) = delete;
    TextWrite& operator=(const TextWrite&) = delete;

    /// True while writing is in progress.
    bool isStart() const { return startFlg == 1; }
    /// Empties both fields and the queue and stops writing; registered colours stay.
    void clearText();
    /// Queues `text`, trimmed, its line feeds and carriage returns turned into breaks; with
    /// `kaigyo` it starts on a new line when something is queued already.
    void addText(std::string_view text, bool kaigyo = true);
    /// Starts writing unless already writing; the first character comes at the next tick.
    void writeStart();
    /// One tick: 0 when not writing, 1 while writing, 2 when the queue has just been finished.
    int writeLoop();
    /// When writing, writes the rest of the queue at once, exactly as the ticks would.
    void textAllWrite();
    /// The characters written so far, line breaks as '\r' (what the player has been shown).
    std::string writtenText() const;
    /// Called after each addText, for whoever keeps what the talk has said (the backlog).
    std::function<void()> onAddText;

    /// Forgets every registered colour string.
    void clearColor();
    /// A 24-bit colour as setColor takes it: "#" and six lower-case hexadecimal digits.
    static std::string colorCode(std::uint32_t rgb);
    /// Colours `str` with `rgb` ("#RRGGBB") in text queued afterwards. Only one string is kept per
    /// first character: a later one with the same first character replaces the earlier.
    void setColor(std::string_view str, const std::string& rgb);

    rt::TextField* targetTextField = nullptr;
    std::string tag_start;
    std::string tag_end;
    int lineMax = 1;
    std::vector<std::string> retArray;        ///< queued characters, LINE_BREAK for a break
    std::vector<std::string> colorMojiArray;  ///< colour of each queued character, "" for none
    std::size_t mojiCnt = 0;
    int machiCnt = 0;
    int machiMax = 0;
    int defMachi = 1;
    /// Characters written in one tick when it writes (1 unless a faster text speed is chosen).
    int charsPerTick = 1;
    int kaiMachiCnt = 0;
    int kaiCnt = 0;  ///< characters on the current line; 0: the next one opens a new line
    int startFlg = 0;
    int lineNum = 0;
    std::vector<std::string> lineArray;  ///< markup of the lines in use, lineArray[0] the top one
    std::map<std::string, std::string> colorArray;
    std::map<std::string, std::vector<std::string>> cloorSpltArray;
    std::map<std::string, std::string> colorFirstArray;

private:
    void showLines();
    void openLine();
    void colourNewCharacters(std::size_t first);
    int writeOne();

    std::shared_ptr<rt::TextField> measureTextField_;
};

}  // namespace glintory::game
