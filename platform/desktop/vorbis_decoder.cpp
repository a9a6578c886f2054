// Ogg Vorbis decoding through libvorbisfile.
#include "platform/desktop/vorbis_decoder.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

namespace glintory::platform {

namespace {

std::int16_t toSample(float v) {
    float clamped = std::clamp(v, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

}  // namespace

std::optional<Pcm> decodeVorbisFile(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Pcm> {
        if (error) *error = why;
        return std::nullopt;
    };
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return fail("not a readable Ogg Vorbis file");
    Pcm pcm;
    if (vorbis_info* info = ov_info(&vf, -1)) {
        pcm.rate = static_cast<int>(info->rate);
        pcm.channels = info->channels;
    }
    if (pcm.rate <= 0 || pcm.channels < 1 || pcm.channels > 2) {
        ov_clear(&vf);
        return fail("unsupported layout (mono or stereo only)");
    }
    if (ogg_int64_t total = ov_pcm_total(&vf, -1); total > 0)
        pcm.samples.reserve(static_cast<std::size_t>(total) *
                            static_cast<std::size_t>(pcm.channels));
    int section = 0;
    for (;;) {
        float** channels = nullptr;
        long frames = ov_read_float(&vf, &channels, 4096, &section);
        if (frames == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
        if (frames < 0) {
            ov_clear(&vf);
            return fail("corrupt Ogg Vorbis data");
        }
        if (frames == 0) break;
        vorbis_info* info = ov_info(&vf, section);
        if (!info || info->channels != pcm.channels || info->rate != pcm.rate) break;
        for (long i = 0; i < frames; ++i)
            for (int c = 0; c < pcm.channels; ++c)
                pcm.samples.push_back(toSample(channels[c][i]));
    }
    ov_clear(&vf);
    return pcm;
}

std::optional<double> vorbisLengthMs(const std::filesystem::path& file, std::string* error) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) {
        if (error) *error = "not a readable Ogg Vorbis file";
        return std::nullopt;
    }
    vorbis_info* info = ov_info(&vf, -1);
    ogg_int64_t frames = ov_pcm_total(&vf, -1);
    std::optional<double> length;
    if (info && info->rate > 0 && info->channels >= 1 && info->channels <= 2 && frames >= 0)
        length = static_cast<double>(frames) * 1000.0 / static_cast<double>(info->rate);
    else if (error)
        *error = "unsupported layout (mono or stereo only)";
    ov_clear(&vf);
    return length;
}

}  // namespace glintory::platform
