// glintory-soundcheck: a listening check by numbers. For every sound of the registry it prints
// length, loudness, true peak and loop seams, and can write a spectrogram of each.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "apps/tools/soundcheck/figures.h"
#include "apps/tools/soundcheck/sound_table.h"
#include "apps/tools/soundcheck/spectrogram.h"
#include "apps/tools/synth/level.h"
#include "apps/tools/synth/ogg_vorbis.h"
#include "apps/tools/synth/score.h"

using namespace glintory;

namespace {

// Runs the whole check in one pass over the registry and prints one row per asset. Names that
// share an asset are grouped first, so each file is decoded and measured once, with all the loop
// starts its names use. A missing file, a level off target, a seam that is not clean or a picture
// that cannot be written adds to the fault count, which decides the exit code. Spectrograms are
// kept in memory until the end, because the contact sheets are built from them.
int usage() {
    std::cerr << "usage: glintory-soundcheck [--scores DIR] [--png DIR] SOUND_DIR\n"
                 "  SOUND_DIR holds <AssetClass>.ogg; --scores reads each sound's loudness\n"
                 "  target from its score; --png writes <AssetClass>.png spectrograms, and\n"
                 "  effects.png and music.png with all of each kind side by side\n";
    return 2;
}

std::vector<unsigned char> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The score's target, or the kind's when there is no score to read.
synth::LevelTarget targetOf(const std::filesystem::path& scores, const std::string& assetClass,
                            bool music) {
    std::ifstream in(scores / (assetClass + ".score"));
    // With no --scores the path is relative to the working directory, and the test on scores keeps
    // a score file lying there from being used. A score that throws while being parsed falls
    // through to the default below.
    if (!scores.empty() && in) {
        std::stringstream text;
        text << in.rdbuf();
        try {
            return synth::levelTarget(synth::parseScore(text.str()));
        } catch (const std::exception&) {
        }
    }
    // Effects are judged by their loudest moment, music by its integrated loudness.
    return {music ? synth::kMusicLoudness : synth::kEffectLoudness, !music};
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path scores, pngs, sounds;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A flag without a value fails this test and reaches the next branch, where its dash leads
        // to the usage text.
        if ((arg == "--scores" || arg == "--png") && i + 1 < argc)
            (arg == "--scores" ? scores : pngs) = argv[++i];
        else if (arg.starts_with("-") || !sounds.empty())
            return usage();
        else
            sounds = arg;
    }
    if (sounds.empty()) return usage();
    if (!pngs.empty()) std::filesystem::create_directories(pngs);

    // One row per asset, with every name that plays it.
    std::vector<std::string> order;
    std::map<std::string, std::vector<soundcheck::RegisteredSound>> byAsset;
    for (const auto& sound : soundcheck::registeredSounds()) {
        // The map sorts by asset class, so order separately keeps the sequence in which the
        // registry first names each asset.
        if (!byAsset.count(sound.assetClass)) order.push_back(sound.assetClass);
        byAsset[sound.assetClass].push_back(sound);
    }
    std::printf("%-18s %-6s %8s %7s %7s %7s  %-30s %8s  %s\n", "sound", "kind", "length", "LUFS",
                "M-max", "dBTP", "seam step / largest @ start", "end dBFS",
                "as played: name volume heard LUFS");
    int faults = 0;
    std::vector<std::pair<bool, soundcheck::Picture>> pictures;  // music or not, picture
    for (const std::string& assetClass : order) {
        const auto& names = byAsset[assetClass];
        const bool music = names.front().music;
        std::vector<double> loopStarts;
        // Only names that repeat have a seam, and equal starts are measured once: looping names at
        // 0, 0 and 500 ms give two seams.
        for (const auto& n : names)
            if (n.loops > 1 &&
                std::find(loopStarts.begin(), loopStarts.end(), n.startMs) == loopStarts.end())
                loopStarts.push_back(n.startMs);
        std::vector<unsigned char> bytes = readBytes(sounds / (assetClass + ".ogg"));
        // A file that cannot be opened and an empty one both give no bytes; either counts as a
        // fault and skips the decoding.
        if (bytes.empty()) {
            std::printf("%-18s missing\n", assetClass.c_str());
            ++faults;
            continue;
        }
        synth::Audio audio = synth::decodeOggVorbis(bytes);
        soundcheck::SoundFigures f = soundcheck::measureSound(audio, loopStarts, music);
        synth::LevelTarget target = targetOf(scores, assetClass, music);
        double level = target.momentary ? f.momentaryMaxLufs : f.integratedLufs;
        bool fault = !soundcheck::atLevel(f, target);

        std::string seams;
        // Scratch space for each formatted piece below; snprintf cuts longer text to fit.
        char part[96];
        for (const auto& seam : f.seams) {
            std::snprintf(part, sizeof part, "%s%.4f/%.4f@%g", seams.empty() ? "" : " ",
                          seam.seamStep, seam.largestStep, seam.startMs);
            seams += part;
            fault = fault || !seam.clean();
        }
        std::string end = "";
        // A sound that loops has no end to judge, so its column stays blank.
        if (f.seams.empty()) {
            std::snprintf(part, sizeof part, "%.0f", f.endLevelDb);
            end = part;
        }
        std::string played;
        for (const auto& n : names) {
            // Volume is a linear gain, so it is added in decibels: 0.5 takes about 6 dB off, and a
            // sound at -16 is heard at -22. The lower bound keeps a volume of 0 from giving minus
            // infinity.
            double heard = level + 20 * std::log10(std::max(n.volume, 1e-6));
            std::snprintf(part, sizeof part, "%s%s %.1f %.1f", played.empty() ? "" : ", ",
                          n.name.c_str(), n.volume, heard);
            played += part;
        }
        const char* kind = !music ? "effect" : f.seams.empty() ? "once" : "loop";
        std::printf("%-18s %-6s %7.2fs %7.1f %7.1f %7.2f  %-30s %8s  %s%s\n", assetClass.c_str(),
                    kind, f.seconds, f.integratedLufs, f.momentaryMaxLufs, f.truePeakDb,
                    seams.c_str(), end.c_str(), played.c_str(), fault ? "  <- FAULT" : "");
        // The flag adds at most one, however many seams fail along with the level.
        faults += fault;
        if (!pngs.empty()) {
            std::snprintf(part, sizeof part, "  %.1f s  %.1f LUFS (%s)  %.2f dBTP", f.seconds,
                          level, target.momentary ? "loudest 400 ms" : "integrated", f.truePeakDb);
            pictures.push_back(
                {music, soundcheck::drawSpectrogram(audio, assetClass + part, target.lufs)});
            if (!pictures.back().second.write(pngs / (assetClass + ".png"))) {
                std::cerr << (pngs / (assetClass + ".png")).string() << ": cannot be written\n";
                ++faults;
            }
        }
    }
    // The sheets hold pointers into pictures, so they are built only after the last push_back,
    // which could move the elements. Without --png the list is empty and no sheet is written.
    for (bool music : {false, true}) {
        std::vector<const soundcheck::Picture*> kind;
        for (const auto& [isMusic, picture] : pictures)
            if (isMusic == music) kind.push_back(&picture);
        auto sheet = pngs / (music ? "music.png" : "effects.png");
        if (!kind.empty() && !soundcheck::writeContactSheet(kind, music ? 3 : 4, sheet)) {
            std::cerr << sheet.string() << ": cannot be written\n";
            ++faults;
        }
    }
    std::printf("%d fault%s\n", faults, faults == 1 ? "" : "s");
    return faults ? 1 : 0;
}
