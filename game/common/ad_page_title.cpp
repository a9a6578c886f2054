// The one check of an ad page's title.
#include "game/common/ad_page_title.h"

namespace glintory::game {

bool isFailedTitle(std::string_view title, TitleMarkers markers) {
    if (title.empty()) return true;
    const std::size_t from = markers == TitleMarkers::Anywhere ? 0 : 1;
    for (std::string_view marker : {"404", "Not", "ページが"})
        if (title.find(marker, from) != std::string_view::npos) return true;
    return false;
}

}  // namespace glintory::game
