// glintory-synth: renders a score file (assets/sound/README.md), levels it to its loudness and
// writes an Ogg Vorbis file.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "apps/tools/synth/level.h"
#include "apps/tools/synth/loudness.h"
#include "apps/tools/synth/ogg_vorbis.h"
#include "apps/tools/synth/render.h"
#include "apps/tools/synth/score.h"

using namespace glintory;

namespace {

// Command line front end: it takes a score path and an output path, and sends the score through
// parsing, rendering, levelling, the loop bridge and encoding in that order, as each stage works
// on the samples the one before it left. Bad arguments end in exit code 2, a failure to read,
// render, encode or write in 1. The encoded bytes stay in memory until complete and are decoded
// again only for the verbose report.
int usage() {
    std::cerr << "usage: glintory-synth [--rate HZ] [--quality Q] [--verbose] SCORE OUT.ogg\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int rate = 44100;
    float quality = 0.2f;
    bool verbose = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // The value is consumed here, so "--quality -0.1" is not taken for an unknown option. A
        // flag with nothing after it falls through to the "-" test and prints the usage.
        if ((arg == "--rate" || arg == "--quality") && i + 1 < argc) {
            std::string value = argv[++i];
            if (arg == "--rate")
                rate = std::atoi(value.c_str());
            else
                quality = std::strtof(value.c_str(), nullptr);
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg.starts_with("-")) {
            return usage();
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.size() != 2 || rate < 8000 || rate > 96000 || quality < -0.1f || quality > 1.0f) {
        return usage();
    }
    const std::filesystem::path scorePath = paths[0], outPath = paths[1];

    std::ifstream in(scorePath, std::ios::binary);
    if (!in) {
        std::cerr << scorePath.string() << ": cannot be read\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        synth::Score score = synth::parseScore(text.str());
        synth::Audio audio = synth::render(score, rate);
        const synth::LevelTarget target = synth::levelTarget(score);
        // The ceiling leaves a little room for the encoder's overshoot, checked after encoding.
        synth::Levelled level =
            synth::bringToLevel(audio, target, synth::kTruePeakCeiling - 0.5,
                                score.loop ? synth::frameAt(score.leadMs(), rate) : audio.frames());
        // Comes after levelling because the bridge is a weighted mix of frames past the loop
        // point: it must copy them with their final gain and limiting, or the seam would step in
        // level.
        synth::addLoopBridge(score, audio);
        std::vector<unsigned char> ogg = synth::encodeUnderCeiling(
            audio, quality, scorePath.stem().string(), synth::kTruePeakCeiling);
        // Written beside the target and renamed, so a broken run never leaves a half file behind.
        std::filesystem::path partial = outPath;
        partial += ".part";
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(ogg.data()),
                      static_cast<std::streamsize>(ogg.size()));
            if (!out) {
                std::cerr << partial.string() << ": cannot be written\n";
                return 1;
            }
        }
        // The inner block has closed the stream by now, so its buffer is flushed before the file
        // takes its final name.
        std::filesystem::rename(partial, outPath);
        if (verbose) {
            // Loudness and peak are measured on the decoded stream, so they include any lowering
            // by encodeUnderCeiling; the gain and limiter figures date from before encoding.
            synth::Audio decoded = synth::decodeOggVorbis(ogg);
            std::printf(
                "%s: %.2f s, %zu bytes, gain %+.1f dB, limited %.1f dB, %.1f LUFS%s "
                "(target %.1f), true peak %.2f dBTP\n",
                outPath.filename().string().c_str(), decoded.seconds(), ogg.size(), level.gainDb,
                level.limitedDb, synth::measure(decoded, target),
                target.momentary ? " at the loudest 400 ms" : "", target.lufs,
                synth::truePeakDb(decoded));
        }
    } catch (const std::exception& e) {
        std::cerr << scorePath.string() << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
