// What a player who read a guide knows: read from the shipped script files (assets/TextFile)
// by the bot itself, never asked of the running game. It gives the value of every answer of
// the room's talks and dates, and the lines every chapter must show.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glintory::bot {

/// The three answers' values of a choice.
using ChoiceValues = std::array<int, 3>;

class ScriptGuide {
public:
    /// Reads the six files of `assetDir`/TextFile; problems go to `errors`.
    ScriptGuide(const std::filesystem::path& assetDir, std::vector<std::string>& errors);

    /// The values of the choice whose three answers read `captions` (as on screen); the prompt
    /// (the line shown with the choice) tells apart choices with the same answers.
    std::optional<ChoiceValues> choice(std::string_view prompt,
                                       const std::array<std::string, 3>& captions) const;

    /// The lines chapter `story` (1..7 glasses, 8..14 human) of `girl` shows, as the talk window
    /// writes them, in order.
    const std::vector<std::string>& chapterLines(int girl, int story) const;

    /// A script line as the talk window shows it: its first "@" a line break.
    static std::string shown(std::string_view text);

private:
    void addChoices(const std::vector<std::vector<std::string>>& rows);
    std::multimap<std::string, std::pair<std::string, ChoiceValues>> choices_;
    std::map<std::pair<int, int>, std::vector<std::string>> chapters_;
};

}  // namespace glintory::bot
