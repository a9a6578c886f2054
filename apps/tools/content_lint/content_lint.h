// The content linter: proves that the six script files and the text master fit the row grammar,
// the shape the game plays and the assets they name, and counts what a player reads.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace glintory::lint {

/// One thing wrong with the content. `file` is relative to the asset folder
/// ("TextFile/Date.csv", "textmaster/openingText.txt"); `row` is its 1-based line, 0 when the
/// problem belongs to the file as a whole.
struct ContentProblem {
    std::string file;
    std::size_t row = 0;
    std::string message;

    /// "TextFile/Date.csv:12: message", or "TextFile/Date.csv: message" without a row.
    std::string text() const;
};

/// What a player reads: rows per file, and characters of shown text (line texts, choice prompts
/// and captions, the rows that are played; placeholder copies are not counted).
struct ContentCounts {
    struct File {
        std::string file;
        std::size_t rows = 0;      ///< every row, structure rows included
        std::size_t talkRows = 0;  ///< rows with a code 0..9
        std::size_t characters = 0;
    };
    /// The routes a girl is read in: her glasses story, her human story, dates, room talks and
    /// present reactions.
    enum Route { Glasses, Human, Dates, Talks, Presents, RouteCount };
    static constexpr std::array<const char*, RouteCount> ROUTE_NAMES{"glasses", "human", "dates",
                                                                     "talks", "presents"};

    std::vector<File> files;
    /// [girl 1..4][route]; entry 0 stays zero.
    std::array<std::array<std::size_t, RouteCount>, 5> perGirl{};
    std::size_t dreamCharacters = 0;       ///< Moya.csv, shared by the four girls
    std::size_t textMasterCharacters = 0;  ///< the text master's talk rows
    /// Rows per talk section of the opening's two lists (the opening animation stops once per row).
    std::vector<std::size_t> openingSections;
    std::vector<std::size_t> openingSections2;
    std::array<std::string, 5> girlNames;  ///< from the text master, entry 0 empty
    std::size_t namesInLibrary = 0;        ///< asset names found in the asset library
    std::size_t namesInManifestOnly = 0;   ///< asset names found only in the manifest
    /// The widest line of the room's and the story player's talks, in px of the window checked
    /// (or of the default 24 px font while the check is skipped).
    double widestLine = 0;
    std::string widestLineText;
};

struct ContentLintResult {
    std::vector<ContentProblem> problems;
    /// Doubtful but playable: the content passes with warnings.
    std::vector<ContentProblem> warnings;
    /// Checks that could not run, and why.
    std::vector<std::string> notes;
    ContentCounts counts;

    bool ok() const { return problems.empty(); }
};

/// The body text field of a talk window, for the width check.
struct TalkWindowField {
    std::string name;
    double width = 540;
    std::string font = "Noto Sans CJK SC";
    double size = 24;
    double letterSpacing = 0;
};

struct ContentLintOptions {
    /// The window every line must fit instead of the narrower of the room's and the story
    /// player's from the asset library.
    std::optional<TalkWindowField> talkWindow;
};

/// Lints the content below `assetDir`: TextFile/*.csv, the text master (read through the
/// library's `textMasta` symbol, else from textmaster/*.txt), content_manifest.tsv, and the asset
/// library's symbols and pictures, in which a named asset counts as present.
ContentLintResult lintContent(const std::filesystem::path& assetDir,
                              const ContentLintOptions& options = {});

}  // namespace glintory::lint
