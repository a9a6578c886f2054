// Ogg Vorbis files through libvorbisfile: decoded whole into 16-bit PCM, or streamed, each play
// decoding its frames as it goes.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/desktop/sound_source.h"

namespace glintory::platform {

/// Decodes the whole file; nullopt with `error` filled when it is missing, not Ogg Vorbis or
/// corrupt. Mono and stereo only; a chained file stops at a link with another layout.
std::optional<Pcm> decodeVorbisFile(const std::filesystem::path& file,
                                    std::string* error = nullptr);

/// The file's layout and length from its headers alone, kept to be played as a stream; nullptr
/// with `error` filled when it is missing, not Ogg Vorbis, or not mono or stereo. A stream reads
/// the same samples as decodeVorbisFile() gives.
std::shared_ptr<const StreamedSound> openVorbisStream(const std::filesystem::path& file,
                                                      std::string* error = nullptr);

}  // namespace glintory::platform
