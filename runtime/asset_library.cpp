// Loading the asset library and creating display objects by class name.
#include "runtime/asset_library.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <exception>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>

#include "runtime/log.h"
#include "runtime/movie_clip.h"
#include "runtime/symbol_json.h"

namespace glintory::rt {

namespace fs = std::filesystem;

// The label whose section `frame` falls in: with labels at 1 and 10, frame 12 gives the one at 10
// and frame 5 the one at 1. When two labels share a frame, the later one in `labels` wins because
// of the `>=`. The result is empty when no label starts at or before `frame`.
std::string Symbol::labelAt(int frame) const {
    std::string best;
    int bestFrame = 0;
    for (auto& [label, f] : labels)
        if (f <= frame && f >= bestFrame) best = label, bestFrame = f;
    return best;
}

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

/// The quoted value of the attribute `name` in a start tag; the name must follow white space.
std::optional<std::string_view> attributeValue(std::string_view tag, std::string_view name) {
    // A hit that turns out not to be the attribute moves the search on: looking for "width" in
    // `stroke-width="2" width="10"`, the first hit follows a hyphen and is skipped, and the second
    // gives 10.
    for (std::size_t at = tag.find(name); at != std::string_view::npos;
         at = tag.find(name, at + 1)) {
        if (at == 0 || !isSpace(tag[at - 1])) continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && isSpace(tag[i]))
            ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && isSpace(tag[i]))
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        // The value ends at the same kind of quote that opened it, so the other kind may stand
        // inside.
        std::size_t close = tag.find(tag[i], i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, close - i - 1);
    }
    return std::nullopt;
}

/// Reads a number from the front of `text` (in any locale) and drops it.
bool takeNumber(std::string_view& text, double& out) {
    // from_chars skips no leading white space, so callers strip it first. On failure neither
    // `text` nor `out` changes.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc()) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

/// A length in user units: a plain number or one in px; percentages and other units are not.
bool readLength(std::optional<std::string_view> value, double& out) {
    if (!value) return false;
    std::string_view text = trimmed(*value);
    if (!takeNumber(text, out)) return false;
    if (text.starts_with("px")) text.remove_prefix(2);
    // Anything left over rejects the value: "120px" leaves nothing and gives 120, while "100%"
    // leaves the percent sign and returns false, though `out` has been written by then.
    return trimmed(text).empty();
}

/// The width and height of a viewBox "min-x min-y width height" (spaces or commas between).
bool readViewBox(std::optional<std::string_view> value, double& width, double& height) {
    if (!value) return false;
    std::string_view text = *value;
    // All four numbers must parse before the outputs are touched; the first two are read only to
    // get past them. "0 0 64 32" gives width 64 and height 32.
    double numbers[4];
    for (double& n : numbers) {
        while (!text.empty() && (isSpace(text.front()) || text.front() == ','))
            text.remove_prefix(1);
        if (!takeNumber(text, n)) return false;
    }
    width = numbers[2];
    height = numbers[3];
    return true;
}

}  // namespace

bool readSvgSize(const fs::path& file, double& width, double& height) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // Only the first 8192 bytes are searched, so the svg start tag has to begin within them.
    std::string head(8192, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    std::size_t start = head.find("<svg");
    if (start == std::string::npos) return false;
    std::string_view tag(head);
    // Without a closing bracket in the bytes read, the count becomes huge and substr cuts it to
    // the rest of the text.
    tag = tag.substr(start, tag.find('>', start) - start);
    double w = 0, h = 0;
    // Both lengths must be usable; with only one of them, the viewBox supplies both sizes.
    if (readLength(attributeValue(tag, "width"), w) &&
        readLength(attributeValue(tag, "height"), h)) {
        width = w;
        height = h;
        // The outputs are set even when this returns false for a zero or negative size, so callers
        // must go by the result.
        return w > 0 && h > 0;
    }
    if (readViewBox(attributeValue(tag, "viewBox"), w, h)) {
        width = w;
        height = h;
        return w > 0 && h > 0;
    }
    return false;
}

namespace {

/// One file's share of the library, read on a worker and merged in file order.
struct LoadedFile {
    fs::path path;
    bool isPicture = false;
    PictureInfo picture;
    // What readSvgSize returned; a picture left unsized is reported at the merge and not added.
    bool sized = false;
    std::vector<Symbol> symbols;
    // Kept per file, so workers never append to a shared list and the merge can put the messages
    // in file order.
    std::vector<std::string> errors;
    std::exception_ptr failure;  ///< what the reading threw, thrown again by the loader
};

// Writes only to its own `file`, which is why the workers need no lock around it.
void readFile(LoadedFile& file, const fs::path& textRoot) {
    if (file.isPicture) {
        // The name drops folder and extension, so pictures/a/star.svg and pictures/b/star.svg both
        // become "star" and clash at the merge.
        file.picture.name = file.path.stem().string();
        file.picture.path = file.path.string();
        file.sized = readSvgSize(file.path, file.picture.width, file.picture.height);
        return;
    }
    std::ifstream in(file.path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    file.symbols = parseSymbols(ss.str(), file.path.filename().string(), textRoot, file.errors);
}

/// Reads every file, the largest first, on a few threads: the window waits for the library.
void readFiles(std::vector<LoadedFile>& files, const fs::path& textRoot) {
    std::vector<std::size_t> order(files.size());
    std::vector<std::uintmax_t> sizes(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        order[i] = i;
        std::error_code ec;
        // Pictures count as 0 and go last, as only their head is read. With `ec` given, a failed
        // size query returns the largest value instead of throwing, which puts that file first.
        sizes[i] = files[i].isPicture ? 0 : fs::file_size(files[i].path, ec);
    }
    // Sizes {0, 500, 900} give the order {2, 1, 0}. Starting the big files early keeps one from
    // running on alone at the end. `files` itself stays in place, so the merge order is
    // unaffected.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment hands out each position once, so no two threads work on the same
        // entry.
        for (std::size_t i = next++; i < order.size(); i = next++) {
            try {
                readFile(files[order[i]], textRoot);
            } catch (...) {
                // An exception leaving a thread's function would terminate the program, so it is
                // stored with the file and the worker goes on.
                files[order[i]].failure = std::current_exception();
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1, and
    // turns 16 into 4.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> helpers;
    // Counting starts at 1 because the calling thread is a worker too.
    for (unsigned i = 1; i < workers; ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the others share the work
        }
    }
    // Even with no helper started, this call alone reads every file.
    work();
    // The helpers use this function's locals by reference, so they must end before it returns or
    // throws; their results may be read only after the join.
    for (auto& helper : helpers)
        helper.join();
#ifdef __GLIBC__
    // The parsed documents are gone: the helpers' own heaps give their free pages back.
    if (!helpers.empty()) malloc_trim(0);
#endif
    // With several failures, the first in file order is thrown, whichever happened first.
    for (auto& file : files)
        if (file.failure) std::rethrow_exception(file.failure);
}

}  // namespace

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
    // Directory iteration has no specified order; sorting fixes which of two equal names comes
    // first and is kept.
    std::sort(jsonFiles.begin(), jsonFiles.end());
    std::sort(svgFiles.begin(), svgFiles.end());

    std::vector<LoadedFile> files;
    files.reserve(svgFiles.size() + jsonFiles.size());
    for (auto& svg : svgFiles)
        files.push_back({.path = std::move(svg), .isPicture = true});
    for (auto& json : jsonFiles)
        files.push_back({.path = std::move(json)});
    readFiles(files, assetDir);

    // Merged as if read one after another, so names taken twice and errors come out the same.
    for (LoadedFile& file : files) {
        if (file.isPicture) {
            // Tested before the size, so a repeated name gives one error. An unsized picture does
            // not claim its name, and a later file may still take it.
            if (lib->pictures_.count(file.picture.name))
                errors.push_back(file.path.string() + ": a second picture named \"" +
                                 file.picture.name + "\"");
            else if (!file.sized)
                errors.push_back(file.path.string() +
                                 ": the svg element gives no width and height");
            else
                lib->addPicture(std::move(file.picture));
            continue;
        }
        errors.insert(errors.end(), std::make_move_iterator(file.errors.begin()),
                      std::make_move_iterator(file.errors.end()));
        lib->addSymbols(std::move(file.symbols), file.path.filename().string(), errors);
    }
    return lib;
}

bool AssetLibrary::addSymbolsFromJson(const std::string& json, const std::string& source,
                                      std::vector<std::string>& errors) {
    // Only errors added by this call count. False does not mean that nothing was added: symbols
    // that parsed and had free names are in the library.
    std::size_t before = errors.size();
    addSymbols(parseSymbols(json, source, dir_, errors), source, errors);
    return errors.size() == before;
}

void AssetLibrary::addSymbols(std::vector<Symbol> symbols, const std::string& source,
                              std::vector<std::string>& errors) {
    for (Symbol& s : symbols) {
        // Also catches a name repeated within the same list, since each symbol is added before the
        // next is tested.
        if (symbols_.count(s.name)) {
            errors.push_back(source + ": " + s.name + ": defined twice (also in " +
                             symbols_[s.name].sourceFile + ")");
            continue;
        }
        addSymbol(std::move(s));
    }
}

// Unlike addSymbols, this replaces a symbol of the same name without an error.
void AssetLibrary::addSymbol(Symbol symbol) {
    std::string name = symbol.name;
    symbols_[name] = std::move(symbol);
}

void AssetLibrary::addPicture(PictureInfo picture) {
    // Copied first: in the assignment below the right side is evaluated before the key, and by
    // then `picture` has been moved from.
    std::string name = picture.name;
    pictures_[name] = std::make_shared<const PictureInfo>(std::move(picture));
}

// The pointer leads into the map, whose nodes stay put when others are added; it must not outlive
// the library.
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
    // `depth` counts the createClip calls still running, across all libraries. The outermost sees
    // 0, so 33 can be nested and the 34th gets the empty clip.
    if (depth > 32) {
        logError("asset library: \"" + name + "\" is nested too deep; an empty clip stands in");
        return std::make_shared<MovieClip>();
    }
    // The destructor lowers the count on every way out, including an exception from a factory or
    // constructor.
    struct Nest {
        Nest() { ++depth; }
        ~Nest() { --depth; }
    } nest;
    ClipArgs args{*s, *this, instance};
    // The lookup goes by the symbol's class name, not its own name; a class without an entry gets
    // a plain MovieClip.
    if (const ClassRegistry::Entry* e = classes_.find(s->className)) return e->factory(args);
    return std::make_shared<MovieClip>(args);
}

std::shared_ptr<DisplayObject> AssetLibrary::create(const std::string& name) {
    // Symbols come first, so a picture with the same name as a symbol cannot be created here.
    if (symbol(name)) return createClip(name);
    if (auto p = picture(name)) return std::make_shared<Picture>(p);
    logError("asset library: nothing named \"" + name + "\"");
    return nullptr;
}

}  // namespace glintory::rt
