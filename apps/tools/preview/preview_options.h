// The preview tool's command line: what to draw (items with frames and advances) and how.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace glintory::preview {

/// One thing to draw: a symbol or picture, the frame (number or label) its clip goes to, and
/// how many ticks run after that. Written on the command line as NAME[@FRAME][+N].
struct ItemSpec {
    std::string name;   ///< may hold the wildcards * and ? (sheet mode)
    std::string frame;  ///< "" (as created), a number, a label, a range "2-5" or "*" (every frame)
    int advance = -1;   ///< ticks after the goto; -1 takes the global --advance
};

enum class Align {
    Auto,    ///< Origin when every cell shows the same symbol, else Center
    Origin,  ///< every cell puts its object's registration point at the same place
    Center,  ///< every cell centres its object's bounds
};

struct PreviewOptions {
    std::filesystem::path assetDir;  ///< empty: the game's default asset folder
    std::vector<ItemSpec> items;
    bool sheet = false;
    std::filesystem::path out = "preview.png";
    double scale = 1;
    int columns = 0;     ///< sheet columns; 0 picks a near-square grid
    std::string frame;   ///< default frame of items that name none
    int advance = 0;     ///< default ticks after the goto
    bool play = false;   ///< gotoAndPlay instead of gotoAndStop
    bool stage = false;  ///< draw the whole 640×960 stage with the object placed at (x, y)
    double x = 0, y = 0;
    bool origin = false;  ///< mark each registration point with a small cross
    std::uint32_t background = 0xFFF3DC;
    double margin = 12;
    Align align = Align::Auto;
    /// Attach the game's code classes (the game's root then runs on the sim backends, as
    /// the scenes expect); by default symbols are drawn as plain clips.
    bool classes = false;
};

/// Parses the arguments after the program name; false with a message in `error` on bad input
/// (an empty message and true for --help, which sets `help`).
bool parsePreviewArgs(const std::vector<std::string>& args, PreviewOptions& options, bool& help,
                      std::string& error);

/// NAME[@FRAME][+N] as an item; false on a malformed advance.
bool parseItemSpec(const std::string& text, ItemSpec& item);

/// The usage text printed by --help and after a bad argument.
const char* previewUsage();

}  // namespace glintory::preview
