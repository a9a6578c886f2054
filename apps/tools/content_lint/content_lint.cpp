// The content linter: the manifest, the text master and the six script files, against the row
// grammar, the shape the game plays and the assets they name.
#include "apps/tools/content_lint/content_lint.h"

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "apps/tools/content_lint/content_script_lint.h"
#include "apps/tools/content_lint/content_text_master_lint.h"
#include "apps/tools/content_lint/script_shape_check.h"
#include "apps/tools/content_lint/talk_window_width.h"
#include "runtime/asset_library.h"

namespace glintory::lint {

namespace {

constexpr const char* kManifest = "content_manifest.tsv";
constexpr std::array<const char*, 6> kScriptFiles{"Story.csv",      "Story2.csv",  "Date.csv",
                                                  "NormalTalk.csv", "Present.csv", "Moya.csv"};

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// The manifest: one asset name a line, a tab, and what the picture shows.
void readManifest(const std::filesystem::path& assetDir, ContentNames& names,
                  std::vector<ContentProblem>& problems) {
    std::optional<std::string> text = readFile(assetDir / kManifest);
    if (!text) {
        problems.push_back({kManifest, 0, "the file is missing"});
        return;
    }
    std::map<std::string, std::size_t, std::less<>> firstLine;
    std::istringstream in(*text);
    std::string line;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        auto say = [&](const std::string& m) { problems.push_back({kManifest, number, m}); };
        std::size_t tab = line.find('\t');
        std::string name = line.substr(0, tab);
        if (tab == std::string::npos || tab + 1 == line.size()) {
            say("a line holds an asset name, a tab and its description");
        } else if (name.empty() || name.find_first_of(" \t") != std::string::npos) {
            say("\"" + name + "\" is no asset name");
        }
        if (name.empty()) continue;
        auto [it, added] = firstLine.emplace(name, number);
        if (!added)
            say("\"" + name + "\" is listed twice (first at line " + std::to_string(it->second) +
                ")");
        names.manifest.insert(name);
    }
}

/// The window lines are measured in: the one asked for, else the narrower of the library's two
/// (in characters of its font). `enforced` is false while the library lacks one of them; lines are
/// then only measured, in a 540-point window at 24 px.
std::unique_ptr<LineWidths> talkWindowFor(const rt::AssetLibrary* library,
                                          const ContentLintOptions& options, bool& enforced,
                                          std::vector<std::string>& notes) {
    enforced = true;
    if (const std::optional<TalkWindowField>& asked = options.talkWindow) {
        TalkWindow window{asked->name, {}};
        window.field.width = asked->width;
        window.field.format.font = asked->font;
        window.field.format.size = asked->size;
        window.field.format.letterSpacing = asked->letterSpacing;
        return std::make_unique<LineWidths>(window);
    }
    TalkWindows windows = findTalkWindows(library);
    if (!windows.missing.empty()) {
        std::string missing;
        for (const std::string& path : windows.missing)
            missing += (missing.empty() ? "" : " and ") + path;
        notes.push_back("the width check of talk lines was skipped: the asset library holds no " +
                        missing + "; lines were measured in a 540-point window at 24 px");
        enforced = false;
        TalkWindow fallback{"a 540-point window", {}};
        fallback.field.width = 540;
        return std::make_unique<LineWidths>(fallback);
    }
    const TalkWindow* narrowest = nullptr;
    for (const TalkWindow& w : windows.found)
        if (!narrowest || w.field.width / w.field.format.size <
                              narrowest->field.width / narrowest->field.format.size)
            narrowest = &w;
    return std::make_unique<LineWidths>(*narrowest);
}

}  // namespace

std::string ContentProblem::text() const {
    return file + (row ? ":" + std::to_string(row) : std::string()) + ": " + message;
}

ContentLintResult lintContent(const std::filesystem::path& assetDir,
                              const ContentLintOptions& options) {
    ContentLintResult result;
    // The library's own faults are the asset check's; here it only tells which names exist.
    std::vector<std::string> libraryErrors;
    std::unique_ptr<rt::AssetLibrary> library = rt::AssetLibrary::load(assetDir, libraryErrors);
    ContentNames names;
    names.library = library.get();
    bool enforced = true;
    std::unique_ptr<LineWidths> widths =
        talkWindowFor(library.get(), options, enforced, result.notes);
    names.lineWidths = widths.get();
    names.enforceLineWidth = enforced;
    readManifest(assetDir, names, result.problems);
    lintTextMaster(assetDir, library.get(), names, result);

    for (const char* name : kScriptFiles) {
        std::optional<std::string> bytes = readFile(assetDir / "TextFile" / name);
        if (bytes)
            lintScriptFile(name, *bytes, names, result);
        else
            result.problems.push_back({std::string("TextFile/") + name, 0, "the file is missing"});
    }

    // The game's own parse and shape check, for any file in which the lines above found nothing:
    // should the two readings ever part, the game's is reported.
    ScriptProblems shape =
        lintScriptFiles([&](const std::string& path) { return readFile(assetDir / path); });
    std::set<std::string, std::less<>> faulty;
    for (const ContentProblem& p : result.problems)
        faulty.insert(p.file);
    for (const std::string& message : shape) {
        std::size_t colon = message.find(": ");
        std::string file = "TextFile/" + message.substr(0, colon);
        if (!faulty.contains(file))
            result.problems.push_back(
                {file, 0, colon == std::string::npos ? message : message.substr(colon + 2)});
    }

    result.counts.namesInLibrary = names.namesInLibrary();
    result.counts.namesInManifestOnly = names.namesInManifestOnly();
    result.counts.widestLine = widths->widest();
    result.counts.widestLineText = widths->widestLine();
    return result;
}

}  // namespace glintory::lint
