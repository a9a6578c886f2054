// The shipped asset library resolves completely and its layout guides show nothing; the check names
// each kind of bad entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "apps/glintory/game_root.h"
#include "runtime/library_check.h"
#include "runtime/movie_clip.h"
#include "runtime/stage.h"
#include "tick_host.h"

namespace glintory {
namespace {

TEST(LibrarySweep, EverySymbolPictureLabelFrameAndCueOfTheShippedAssetsResolves) {
    std::vector<std::string> errors;
    auto library = app::loadGameAssets(GLINTORY_ASSET_DIR, errors);
    rt::LibraryReport report = rt::checkLibrary(*library);
    errors.insert(errors.end(), report.errors.begin(), report.errors.end());
    for (auto& e : errors)
        ADD_FAILURE() << e;
    EXPECT_GT(report.symbols, 0);
    EXPECT_GT(report.pictures, 0);
}

// An ad slot puts its page at its instance's origin with the area's size, so an area drawn away
// from its origin would put the page off its plate.
TEST(LibrarySweep, EveryAdAreaStartsAtItsInstancesOrigin) {
    int areas = 0;
    for (const auto& file : std::filesystem::directory_iterator(
             std::filesystem::path(GLINTORY_ASSET_DIR) / "symbols")) {
        std::ifstream in(file.path());
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_object() || !doc.contains("symbols")) continue;
        for (const auto& symbol : doc["symbols"])
            for (const auto& layer : symbol.value("layers", nlohmann::json::array()))
                for (const auto& instance : layer.value("instances", nlohmann::json::array())) {
                    const std::string name = instance.value("name", "");
                    if ((name != "ad" && name != "ad2") || !instance.contains("shape")) continue;
                    ++areas;
                    const auto& rect = instance["shape"].at(0).at("rect");
                    EXPECT_TRUE(rect.at(0) == 0 && rect.at(1) == 0)
                        << symbol.value("name", "") << "." << name << " in "
                        << file.path().filename() << " starts at " << rect.at(0) << ","
                        << rect.at(1);
                }
    }
    EXPECT_GT(areas, 10);
}

TEST(LibrarySweep, TheLayoutGuidesShowNothingAndOneLeavesItsParent) {
    std::vector<std::string> errors;
    auto library = app::loadGameAssets(GLINTORY_ASSET_DIR, errors);
    library->addSymbolsFromJson(R"({"symbols": [{"name": "Laid", "frames": 3, "layers": [
        {"name": "guides", "instances": [{"name": "kept", "symbol": "LayoutGuide"},
                                         {"name": "gone", "symbol": "RemovingLayoutGuide"}]}]}]})",
                                "laid.json", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    rt::Stage stage;
    test::TickHost host;
    auto laid = library->createClip("Laid");
    stage.root().addChild(laid);
    for (int frame = 1; frame <= 4; ++frame) {  // the holder plays on and wraps to frame 1
        host.ticks(stage, 1);
        EXPECT_TRUE(host.last.empty()) << "a guide drawn at tick " << frame;
        EXPECT_EQ(laid->instance("kept")->parent(), laid.get());
        EXPECT_FALSE(laid->instance("kept")->visible());
        EXPECT_EQ(laid->instance("gone")->parent(), nullptr);
    }
}

TEST(LibrarySweep, EachKindOfBrokenEntryIsNamed) {
    struct Case {
        const char* what;
        const char* symbols;
        const char* expected;
    };
    Case cases[] = {
        {"unknown child symbol",
         R"([{"name": "A", "layers": [{"name": "l", "instances": [{"name": "c", "symbol": "Nope"}]}]}])",
         "A: layer \"l\" instance \"c\": no symbol \"Nope\""},
        {"unknown picture",
         R"([{"name": "A", "layers": [{"name": "l", "instances": [{"name": "p", "picture": "Nope"}]}]}])",
         "no picture \"Nope\""},
        {"label past the end", R"([{"name": "A", "frames": 3, "labels": {"open": 4}}])",
         "label \"open\" on frame 4"},
        {"goto to unknown label",
         R"([{"name": "A", "frames": 3, "scripts": {"2": [{"gotoAndPlay": "x"}]}}])",
         "goto to unknown label \"x\""},
        {"goto past the end",
         R"([{"name": "A", "frames": 3, "scripts": {"2": [{"gotoAndStop": 9}]}}])",
         "goto to frame 9"},
        {"script past the end", R"([{"name": "A", "frames": 3, "scripts": {"5": ["stop"]}}])",
         "script on frame 5"},
        {"cue nobody answers",
         R"([{"name": "A", "frames": 2, "scripts": {"2": [{"cue": "nobodyHome"}]}}])",
         "cue \"nobodyHome\" is answered by no class"},
        {"keyframe outside its span",
         R"([{"name": "A", "frames": 5, "layers": [{"name": "l", "instances": [{"name": "p", "shape": [{"rect": [0,0,1,1]}], "to": 2, "keyframes": [{"frame": 4}]}]}]}])",
         "keyframe 4 outside its span"},
        {"a symbol inside itself",
         R"([{"name": "A", "layers": [{"name": "l", "instances": [{"symbol": "B"}]}]}, {"name": "B", "layers": [{"name": "l", "instances": [{"symbol": "A"}]}]}])",
         "contains itself"},
        {"class not registered", R"([{"name": "A", "class": "NoSuchClass"}])",
         "class \"NoSuchClass\" is not registered"},
        {"duplicate instance name",
         R"([{"name": "A", "layers": [{"name": "l", "instances": [{"name": "x", "shape": []}, {"name": "x", "shape": []}]}]}])",
         "instance name used twice"},
        {"mask that is no instance",
         R"([{"name": "A", "layers": [{"name": "l", "instances": [{"name": "f", "mask": "m", "shape": []}]}]}])",
         "instance \"f\": no instance \"m\" to mask it"},
        {"mask missing on some frames of its target",
         R"([{"name": "A", "frames": 4, "layers": [{"name": "l", "instances": [{"name": "f", "mask": "m", "shape": []}, {"name": "m", "to": 2, "shape": []}]}]}])",
         "its mask \"m\" is not present on all its frames"},
        {"one mask for two instances",
         R"([{"name": "A", "layers": [{"name": "l", "instances": [{"name": "f", "mask": "m", "shape": []}, {"name": "g", "mask": "m", "shape": []}, {"name": "m", "shape": []}]}]}])",
         "mask \"m\" already masks \"f\""},
        {"goto on a child that is no clip",
         R"([{"name": "A", "layers": [{"name": "l", "instances": [{"name": "p", "shape": []}]}], "scripts": {"1": [{"gotoAndPlay": 2, "child": "p"}]}}])",
         "goto on \"p\", which is no child clip"},
        {"goto to a label the child lacks",
         R"([{"name": "B", "frames": 2}, {"name": "A", "layers": [{"name": "l", "instances": [{"name": "b", "symbol": "B"}]}], "scripts": {"1": [{"gotoAndStop": "open", "child": "b"}]}}])",
         "goto to unknown label \"open\" of \"b\""},
        {"opacity out of range", R"([{"name": "A", "scripts": {"1": [{"alpha": 2}]}}])",
         "alpha takes a number from 0 to 1"},
        {"a typo in a goto",
         R"([{"name": "A", "scripts": {"1": [{"gotoAndStop": 1, "chld": "b"}]}}])",
         "unknown key \"chld\""},
        {"unknown key (a typo)", R"([{"name": "A", "frams": 3}])", "unknown key \"frams\""},
    };
    for (auto& c : cases) {
        rt::AssetLibrary library;
        std::vector<std::string> errors;
        library.addSymbolsFromJson(std::string("{\"symbols\": ") + c.symbols + "}", "case.json",
                                   errors);
        auto report = rt::checkLibrary(library);
        errors.insert(errors.end(), report.errors.begin(), report.errors.end());
        bool found = false;
        for (auto& e : errors)
            found = found || e.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": expected \"" << c.expected << "\" among "
                           << errors.size() << " errors"
                           << (errors.empty() ? std::string() : ", first: " + errors.front());
    }
}

}  // namespace
}  // namespace glintory
