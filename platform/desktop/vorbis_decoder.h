// Ogg Vorbis files decoded whole into 16-bit PCM (libvorbisfile).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace glintory::platform {

/// Interleaved 16-bit samples at the file's own rate.
struct Pcm {
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double lengthMs() const {
        return rate > 0 ? static_cast<double>(frames()) * 1000.0 / rate : 0.0;
    }
};

/// Decodes the whole file; nullopt with `error` filled when it is missing or not Ogg Vorbis.
/// Mono and stereo only; a chained file stops at a link with another layout.
std::optional<Pcm> decodeVorbisFile(const std::filesystem::path& file,
                                    std::string* error = nullptr);

/// The length of a file from its headers alone; nullopt with `error` filled when it is missing,
/// not Ogg Vorbis, or not mono or stereo.
std::optional<double> vorbisLengthMs(const std::filesystem::path& file,
                                     std::string* error = nullptr);

}  // namespace glintory::platform
