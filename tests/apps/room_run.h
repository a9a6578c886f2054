// The room through the headless runner: a scratch folder with the shipped assets, a run from a
// save with an input script, the save it leaves and the pixels of its snapshots.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "apps/glintory/headless_runner.h"
#include "tests/game/room/stand_in_figures.h"
#include "tick_host.h"

namespace glintory::test {

namespace fs = std::filesystem;
using nlohmann::json;

/// A scratch folder with the shipped assets, and stand-in figures while the sheets are missing.
class RoomRun {
public:
    explicit RoomRun(const std::string& name)
        : dir_(fs::temp_directory_path() /
               ("glintory-room-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        assets_ = GLINTORY_ASSET_DIR;
        std::ifstream probe(fs::path(GLINTORY_ASSET_DIR) / "symbols" / "kit_figures.json");
        std::stringstream all;
        all << probe.rdbuf();
        if (all.str().find("\"CharaRoot1\"") == std::string::npos) {
            assets_ = dir_ / "assets";
            fs::copy(GLINTORY_ASSET_DIR, assets_, fs::copy_options::recursive);
            std::ofstream(assets_ / "symbols" / "zz_stand_in_figures.json") << standInFigures();
        }
    }
    ~RoomRun() { fs::remove_all(dir_); }

    /// Runs `frames` frames from `save` with `script`; returns the save as the run left it.
    json run(const json& save, const std::string& script, int frames) {
        std::ofstream(dir_ / "save.json") << save.dump();
        std::ofstream(dir_ / "input.txt") << script;
        app::HeadlessOptions o;
        o.assetDir = assets_;
        o.frames = frames;
        o.script = dir_ / "input.txt";
        o.outDir = out_.empty() ? dir_ : out_;
        o.save = dir_ / "save.json";
        o.saveOut = dir_ / "out.json";
        std::ostringstream out;
        LogCapture lines;
        EXPECT_EQ(app::runHeadless(o, out), 0) << out.str();
        log_ = out.str();
        for (const std::string& line : lines.lines)
            log_ += line + "\n";
        std::ifstream in(dir_ / "out.json");
        return json::parse(in, nullptr, false);
    }
    const std::string& log() const { return log_; }
    /// Snapshots go here instead of the scratch folder (which goes with the run).
    void keepSnapshotsIn(const fs::path& dir) {
        fs::create_directories(dir);
        out_ = dir;
    }
    /// The colour at a stage point of a snapshot the script wrote, as 0xRRGGBB.
    std::uint32_t pixel(const std::string& png, int x, int y) const {
        cairo_surface_t* s =
            cairo_image_surface_create_from_png(((out_.empty() ? dir_ : out_) / png).c_str());
        EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << png;
        cairo_surface_flush(s);
        auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        std::uint32_t v = reinterpret_cast<std::uint32_t*>(row)[x] & 0xFFFFFF;
        cairo_surface_destroy(s);
        return v;
    }

private:
    fs::path dir_;
    fs::path out_;
    fs::path assets_;
    std::string log_;
};

inline json save(int girl, int level, int experience, bool human = false) {
    json levels = {0, 0, 0, 0, 0}, exps = {0, 0, 0, 0, 0};
    levels[girl] = level;
    exps[girl] = experience;
    return {{"ini", 1},
            {"op", 1},
            {"showedPush", true},
            {"isFirstLunch", 1},
            {"selectCharaNo", girl},
            {"meganeLevel", levels},
            {"meganeExperience", exps},
            {"isHuman", human}};
}

/// Continue at frame 100: the room is in and still from frame 160 on.
inline constexpr const char* kContinue = "at 100 tap 320 780\n";

inline std::string rub(int from, int frames, int x, int y) {
    std::string s = "at " + std::to_string(from) + " press " + std::to_string(x) + " " +
                    std::to_string(y) + "\n";
    for (int f = 0; f < frames; ++f)
        s += "at " + std::to_string(from + f) + " move " + std::to_string(x + (f % 2 ? 5 : -5)) +
             " " + std::to_string(y) + "\n";
    return s + "at " + std::to_string(from + frames) + " release " + std::to_string(x) + " " +
           std::to_string(y) + "\n";
}

inline bool reddish(std::uint32_t c) {
    return (c >> 16) > 0xC0 && ((c >> 8) & 0xFF) < 0x90;
}

}  // namespace glintory::test
