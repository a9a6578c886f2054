// Loading the asset library and creating display objects by class name.
#include "runtime/asset_library.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "runtime/log.h"
#include "runtime/movie_clip.h"
#include "runtime/symbol_json.h"

namespace glintory::rt {

namespace fs = std::filesystem;

std::string Symbol::labelAt(int frame) const {
    std::string best;
    int bestFrame = 0;
    for (auto& [label, f] : labels)
        if (f <= frame && f >= bestFrame) best = label, bestFrame = f;
    return best;
}

bool readSvgSize(const fs::path& file, double& width, double& height) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string head(8192, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    std::size_t start = head.find("<svg");
    if (start == std::string::npos) return false;
    std::size_t end = head.find('>', start);
    std::string tag =
        head.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Compiled once: the library reads a thousand pictures.
    static const std::regex widthAttr("\\swidth\\s*=\\s*[\"']\\s*([0-9.]+)\\s*(px)?\\s*[\"']");
    static const std::regex heightAttr("\\sheight\\s*=\\s*[\"']\\s*([0-9.]+)\\s*(px)?\\s*[\"']");
    static const std::regex vb(
        "viewBox\\s*=\\s*[\"']\\s*([-0-9.]+)[\\s,]+([-0-9.]+)[\\s,]+([0-9.]+)[\\s,]+([0-9.]+)");
    auto attr = [&](const std::regex& re, double& out) {
        std::smatch m;
        if (!std::regex_search(tag, m, re)) return false;
        out = std::stod(m[1]);
        return true;
    };
    if (attr(widthAttr, width) && attr(heightAttr, height)) return width > 0 && height > 0;
    std::smatch m;
    if (std::regex_search(tag, m, vb)) {
        width = std::stod(m[3]);
        height = std::stod(m[4]);
        return width > 0 && height > 0;
    }
    return false;
}

std::unique_ptr<AssetLibrary> AssetLibrary::load(const fs::path& assetDir,
                                                 std::vector<std::string>& errors) {
    auto lib = std::make_unique<AssetLibrary>();
    lib->dir_ = assetDir;
    std::error_code ec;
    std::vector<fs::path> jsonFiles, svgFiles;
    if (fs::is_directory(assetDir / "symbols", ec))
        for (auto& e : fs::directory_iterator(assetDir / "symbols", ec))
            if (e.path().extension() == ".json") jsonFiles.push_back(e.path());
    if (fs::is_directory(assetDir / "pictures", ec))
        for (auto& e : fs::recursive_directory_iterator(assetDir / "pictures", ec))
            if (e.path().extension() == ".svg") svgFiles.push_back(e.path());
    if (jsonFiles.empty()) errors.push_back(assetDir.string() + ": no symbols/*.json found");
    std::sort(jsonFiles.begin(), jsonFiles.end());
    std::sort(svgFiles.begin(), svgFiles.end());

    for (auto& svg : svgFiles) {
        PictureInfo info;
        info.name = svg.stem().string();
        info.path = svg.string();
        if (lib->pictures_.count(info.name))
            errors.push_back(svg.string() + ": a second picture named \"" + info.name + "\"");
        else if (!readSvgSize(svg, info.width, info.height))
            errors.push_back(svg.string() + ": the svg element gives no width and height");
        else
            lib->addPicture(std::move(info));
    }
    for (auto& file : jsonFiles) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        lib->addSymbolsFromJson(ss.str(), file.filename().string(), errors);
    }
    return lib;
}

bool AssetLibrary::addSymbolsFromJson(const std::string& json, const std::string& source,
                                      std::vector<std::string>& errors) {
    std::size_t before = errors.size();
    for (Symbol& s : parseSymbols(json, source, dir_, errors)) {
        if (symbols_.count(s.name)) {
            errors.push_back(source + ": " + s.name + ": defined twice (also in " +
                             symbols_[s.name].sourceFile + ")");
            continue;
        }
        addSymbol(std::move(s));
    }
    return errors.size() == before;
}

void AssetLibrary::addSymbol(Symbol symbol) {
    std::string name = symbol.name;
    symbols_[name] = std::move(symbol);
}

void AssetLibrary::addPicture(PictureInfo picture) {
    std::string name = picture.name;
    pictures_[name] = std::make_shared<const PictureInfo>(std::move(picture));
}

const Symbol* AssetLibrary::symbol(const std::string& name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : &it->second;
}

std::shared_ptr<const PictureInfo> AssetLibrary::picture(const std::string& name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : it->second;
}

std::shared_ptr<MovieClip> AssetLibrary::createClip(const std::string& name,
                                                    const InstanceDef* instance) {
    const Symbol* s = symbol(name);
    if (!s) {
        logError("asset library: no symbol \"" + name + "\"");
        return nullptr;
    }
    // A symbol that contains itself would build forever; the library check reports it.
    static int depth = 0;
    if (depth > 32) {
        logError("asset library: \"" + name + "\" is nested too deep; an empty clip stands in");
        return std::make_shared<MovieClip>();
    }
    struct Nest {
        Nest() { ++depth; }
        ~Nest() { --depth; }
    } nest;
    ClipArgs args{*s, *this, instance};
    if (const ClassRegistry::Entry* e = classes_.find(s->className)) return e->factory(args);
    return std::make_shared<MovieClip>(args);
}

std::shared_ptr<DisplayObject> AssetLibrary::create(const std::string& name) {
    if (symbol(name)) return createClip(name);
    if (auto p = picture(name)) return std::make_shared<Picture>(p);
    logError("asset library: nothing named \"" + name + "\"");
    return nullptr;
}

}  // namespace glintory::rt
