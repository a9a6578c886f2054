// The picture cache: library pictures looked up by class name once and kept for the run.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "runtime/picture.h"

namespace glintory::rt {
class AssetLibrary;
}  // namespace glintory::rt

namespace glintory::game {

class BitmapDataMaster {
public:
    explicit BitmapDataMaster(const rt::AssetLibrary& library) : library_(library) {}

    /// The library's picture of that class name, kept after the first request; nullptr (logged
    /// on the first request) when the library has no picture of that name.
    std::shared_ptr<const rt::PictureInfo> getBitmapData(const std::string& className);
    /// A new display object showing the cached picture; nullptr for an unknown name.
    std::shared_ptr<rt::Picture> getBitmap(const std::string& className);

    /// Pictures held.
    std::size_t size() const { return pictures_.size(); }
    void clear();

private:
    const rt::AssetLibrary& library_;
    std::map<std::string, std::shared_ptr<const rt::PictureInfo>> pictures_;
    std::set<std::string> missing_;
};

}  // namespace glintory::game
