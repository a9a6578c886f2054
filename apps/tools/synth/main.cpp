// glintory-synth: renders a score file (assets/sound/README.md) to an Ogg Vorbis file.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "apps/tools/synth/ogg_vorbis.h"
#include "apps/tools/synth/render.h"
#include "apps/tools/synth/score.h"

using namespace glintory;

namespace {

int usage() {
    std::cerr << "usage: glintory-synth [--rate HZ] [--quality Q] [--verbose] SCORE OUT.ogg\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int rate = 44100;
    float quality = 0.3f;
    bool verbose = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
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
        std::vector<unsigned char> ogg =
            synth::encodeWithoutClipping(audio, quality, scorePath.stem().string());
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
        std::filesystem::rename(partial, outPath);
        if (verbose) {
            std::cout << outPath.string() << ": " << audio.seconds() << " s, " << ogg.size()
                      << " bytes\n";
        }
    } catch (const std::exception& e) {
        std::cerr << scorePath.string() << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
