// The one check of an ad page's title: the server answers an error page instead of an ad.
#pragma once

#include <string_view>

namespace glintory::game {

/// Where an error marker ("404", "Not", "ページが") counts in the title: anywhere for the ad
/// slots, only after the first character for the full-screen ad and the own-app wall.
enum class TitleMarkers { Anywhere, PastFirstCharacter };

/// True when the title is empty or holds an error marker where `markers` says.
bool isFailedTitle(std::string_view title, TitleMarkers markers);

}  // namespace glintory::game
