// Shares the scenes ask of the sharing service, recorded and logged until that service joins the
// root, and the text a talk window shares.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glintory::rt {
class AssetLibrary;
}

namespace glintory::game {

struct ShareRequest {
    std::string text;
    std::string picture;  ///< an asset of the library, or "" for none
};

/// A talk window's line as it is shared: the speaker's name, then the line in corner brackets.
std::string talkShareText(std::string_view name, std::string_view line);

/// Records and logs a share of `text` with the picture asset `picture`, or with no picture when
/// the library does not hold it.
void recordShare(std::vector<ShareRequest>& requests, const rt::AssetLibrary& library,
                 const std::string& text, const std::string& picture);

}  // namespace glintory::game
