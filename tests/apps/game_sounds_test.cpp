// The generated game sounds against the sound registry that plays them: a score and a file for
// every asset, each at its loudness under the peak ceiling, every loop seamless from each of its
// start offsets, every sound that ends ending in silence.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "apps/tools/soundcheck/figures.h"
#include "apps/tools/soundcheck/sound_table.h"
#include "apps/tools/synth/level.h"
#include "apps/tools/synth/loudness.h"
#include "apps/tools/synth/ogg_vorbis.h"
#include "apps/tools/synth/score.h"

namespace glintory::soundcheck {
namespace {

// Endings play under a closing scene and keep the length of a short cue.
const std::set<std::string> kShortCues = {"KohalEndBGM", "NanakoEDBGM", "ReikaEDSound"};

struct Asset {
    std::string assetClass;
    synth::Score score;
    synth::Audio audio;
    std::set<double> starts;  // the registry's start offsets
    bool loops = false;       // the registry plays it more than once
};

/// Every asset the registry plays, with its score and its generated sound, read once.
const std::vector<Asset>& assets() {
    static const std::vector<Asset> all = [] {
        const std::filesystem::path scores = std::filesystem::path(GLINTORY_ASSET_DIR) / "sound";
        const std::filesystem::path generated =
            std::filesystem::path(GLINTORY_BINARY_DIR) / "generated/sound";
        std::map<std::string, Asset> byClass;
        for (const RegisteredSound& sound : registeredSounds()) {
            Asset& asset = byClass[sound.assetClass];
            asset.assetClass = sound.assetClass;
            asset.starts.insert(sound.startMs);
            asset.loops = asset.loops || sound.loops > 1;
        }
        std::vector<Asset> out;
        for (auto& [assetClass, asset] : byClass) {
            std::ifstream score(scores / (assetClass + ".score"));
            std::ifstream ogg(generated / (assetClass + ".ogg"), std::ios::binary);
            if (!score || !ogg) {
                ADD_FAILURE() << assetClass << ": no score or no generated file";
                continue;
            }
            std::stringstream text;
            text << score.rdbuf();
            asset.score = synth::parseScore(text.str());
            asset.audio = synth::decodeOggVorbis(
                {std::istreambuf_iterator<char>(ogg), std::istreambuf_iterator<char>()});
            out.push_back(std::move(asset));
        }
        return out;
    }();
    return all;
}

TEST(GameSounds, EverySoundHasAScoreThatStartsWhereTheRegistryStartsIt) {
    std::set<std::string> registered;
    for (const Asset& asset : assets()) {
        SCOPED_TRACE(asset.assetClass);
        registered.insert(asset.assetClass);
        EXPECT_EQ(std::set<double>(asset.score.startsMs.begin(), asset.score.startsMs.end()),
                  asset.starts);
        EXPECT_EQ(asset.score.loop, asset.loops);
    }
    const auto scores = std::filesystem::path(GLINTORY_ASSET_DIR) / "sound";
    for (const auto& entry : std::filesystem::directory_iterator(scores)) {
        if (entry.path().extension() == ".score") {
            EXPECT_TRUE(registered.count(entry.path().stem().string()))
                << entry.path().filename() << " is played by no name";
        }
    }
}

TEST(GameSounds, EverySoundIsAtItsLoudnessUnderThePeakCeiling) {
    for (const Asset& asset : assets()) {
        SCOPED_TRACE(asset.assetClass);
        SoundFigures figures = measureSound(asset.audio, {}, false);
        synth::LevelTarget target = synth::levelTarget(asset.score);
        EXPECT_TRUE(atLevel(figures, target))
            << "integrated " << figures.integratedLufs << " LUFS, loudest 400 ms "
            << figures.momentaryMaxLufs << " LUFS, true peak " << figures.truePeakDb
            << " dBTP; target " << target.lufs;
    }
}

TEST(GameSounds, EveryLoopRunsOnAcrossItsSeamFromEachStartAndEverySoundThatEndsEndsInSilence) {
    for (const Asset& asset : assets()) {
        SCOPED_TRACE(asset.assetClass);
        if (!asset.loops) {
            // Music fades to silence before its end; an effect has all but died away.
            if (asset.score.kind == synth::SoundKind::Music) {
                EXPECT_LT(endLevelDb(asset.audio, 0.05), -60) << "the end is cut off";
            } else {
                EXPECT_LT(endLevelDb(asset.audio, 0.005), synth::truePeakDb(asset.audio) - 30)
                    << "the end is cut off";
            }
            continue;
        }
        for (double start : asset.starts) {
            SeamFigures seam = loopSeam(asset.audio, start);
            EXPECT_LE(seam.seamStep, seam.largestStep) << "seam from " << start << " ms";
        }
        if (!kShortCues.count(asset.assetClass)) {
            EXPECT_GE(asset.audio.seconds(), 90) << "repeats too soon";
        }
    }
}

}  // namespace
}  // namespace glintory::soundcheck
