// The asset library: symbols (JSON) and pictures (SVG) loaded from the assets folder, and the
// creation of display objects by class name.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/class_registry.h"
#include "runtime/picture.h"
#include "runtime/symbol.h"

namespace glintory::rt {

class DisplayObject;
class MovieClip;

class AssetLibrary {
public:
    /// Reads every `symbols/*.json` and `pictures/**/*.svg` below `assetDir` (on a few threads;
    /// the result is the same as one after another). Problems are appended to `errors` (each
    /// names its file and entry); what could be read is kept.
    static std::unique_ptr<AssetLibrary> load(const std::filesystem::path& assetDir,
                                              std::vector<std::string>& errors);
    /// An empty library, for tests that add their own symbols.
    AssetLibrary() = default;

    /// Adds symbols from a JSON text (the format of assets/README.md); `source` names it in errors.
    bool addSymbolsFromJson(const std::string& json, const std::string& source,
                            std::vector<std::string>& errors);
    void addSymbol(Symbol symbol);
    void addPicture(PictureInfo picture);

    const Symbol* symbol(const std::string& name) const;
    std::shared_ptr<const PictureInfo> picture(const std::string& name) const;
    bool has(const std::string& name) const { return symbol(name) || picture(name) != nullptr; }
    const std::map<std::string, Symbol>& symbols() const { return symbols_; }
    const std::map<std::string, std::shared_ptr<const PictureInfo>>& pictures() const {
        return pictures_;
    }
    const std::filesystem::path& directory() const { return dir_; }

    ClassRegistry& classes() { return classes_; }
    const ClassRegistry& classes() const { return classes_; }

    /// A new display object for a symbol (through its class's factory when one is registered)
    /// or a picture; nullptr, with a logged error, for an unknown name.
    std::shared_ptr<DisplayObject> create(const std::string& name);
    /// Like create, for symbols only; `instance`, when given, is the timeline instance the clip
    /// is made for (see ClipArgs).
    std::shared_ptr<MovieClip> createClip(const std::string& name,
                                          const InstanceDef* instance = nullptr);
    template <class T>
    std::shared_ptr<T> createAs(const std::string& name) {
        return std::dynamic_pointer_cast<T>(create(name));
    }

private:
    /// Adds parsed symbols; a name already taken is an error and the first definition stays.
    void addSymbols(std::vector<Symbol> symbols, const std::string& source,
                    std::vector<std::string>& errors);

    std::filesystem::path dir_;
    std::map<std::string, Symbol> symbols_;
    std::map<std::string, std::shared_ptr<const PictureInfo>> pictures_;
    ClassRegistry classes_;
};

/// Reads the width and height of an SVG file's root element (from width/height, else viewBox).
bool readSvgSize(const std::filesystem::path& file, double& width, double& height);

}  // namespace glintory::rt
