// Shares recorded until the sharing service joins the root.
#include "game/common/share_requests.h"

#include "runtime/asset_library.h"
#include "runtime/log.h"

namespace glintory::game {

std::string talkShareText(std::string_view name, std::string_view line) {
    return std::string(name) + "「" + std::string(line) + "」";
}

void recordShare(std::vector<ShareRequest>& requests, const rt::AssetLibrary& library,
                 const std::string& text, const std::string& picture) {
    // The picture is checked against the library here, so a recorded request never names an asset
    // the library lacked at that moment. The text is recorded either way.
    requests.push_back({text, library.has(picture) ? picture : ""});
    rt::logInfo("share: " + text);
}

}  // namespace glintory::game
