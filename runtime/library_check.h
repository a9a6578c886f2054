// The sweep over a whole asset library: every reference, label, frame number and cue resolves.
#pragma once

#include <string>
#include <vector>

namespace glintory::rt {

class AssetLibrary;

struct LibraryReport {
    std::vector<std::string> errors;  ///< each names its file, symbol and entry
    int symbols = 0;
    int pictures = 0;
    int instances = 0;
    int scriptActions = 0;
};

/// Checks every symbol of `library` against itself and the library's class registry:
/// children name existing symbols or pictures and no symbol contains itself; spans, keyframes,
/// labels and script frames lie inside the timeline; a mask is an instance of the same symbol,
/// present on every frame of what it masks, and masks one instance; gotos reach a frame or a label
/// of the clip; a cue is answered by the clip's class or the class of a symbol that places it (for
/// symbols no other symbol places, by some registered class); classes named apart from the symbol
/// exist.
LibraryReport checkLibrary(const AssetLibrary& library);

}  // namespace glintory::rt
