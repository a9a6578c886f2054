// The picture cache: library pictures looked up by class name once and kept for the run.
#include "game/lib/bitmap_data_master.h"

#include "runtime/asset_library.h"
#include "runtime/log.h"

namespace glintory::game {

// Looks a class name up among the kept pictures, then among the names known to be missing, and
// only then in the library, so a miss is logged once until clear; getBitmap wraps the shared
// picture in a new display object per call.
std::shared_ptr<const rt::PictureInfo> BitmapDataMaster::getBitmapData(
    const std::string& className) {
    if (auto cached = pictures_.find(className); cached != pictures_.end()) return cached->second;
    if (missing_.contains(className)) return nullptr;
    auto picture = library_.picture(className);
    if (!picture) {
        missing_.insert(className);
        rt::logWarning("picture cache: the library has no picture \"" + className + "\"");
        return nullptr;
    }
    pictures_.emplace(className, picture);
    return picture;
}

std::shared_ptr<rt::Picture> BitmapDataMaster::getBitmap(const std::string& className) {
    auto picture = getBitmapData(className);
    return picture ? std::make_shared<rt::Picture>(std::move(picture)) : nullptr;
}

void BitmapDataMaster::clear() {
    pictures_.clear();
    // With the misses forgotten too, such a name is asked of the library and logged afresh.
    missing_.clear();
}

}  // namespace glintory::game
