// Ogg Vorbis through libvorbisenc, with a fixed stream serial so output is reproducible, and back.
#include <algorithm>
#include <stdexcept>

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>

#include "apps/tools/synth/loudness.h"
#include "apps/tools/synth/ogg_vorbis.h"

namespace glintory::synth {
namespace {

// Turns stereo samples into an Ogg Vorbis stream in memory and back. When encoding, blocks of
// samples become Vorbis packets, packets gather into Ogg pages, and pages are appended to one byte
// vector. Decoding pulls the same kind of bytes through a small read cursor. encodeUnderCeiling
// joins the two directions, judging each encode by the peak of its decoded result. Library state
// lives only within one call.
constexpr int kStreamSerial = 0x476c6e74;
constexpr size_t kChunkFrames = 4096;

// A read cursor over bytes it does not own: the vector must stay alive and unchanged until the
// decoder is cleared.
struct MemoryStream {
    const std::vector<unsigned char>* bytes;
    size_t at = 0;
};

// Follows the fread contract that libvorbisfile expects: it returns whole items read, and 0 at the
// end. `at` never passes the size, so the subtraction cannot wrap.
size_t readMemory(void* into, size_t size, size_t count, void* source) {
    auto* stream = static_cast<MemoryStream*>(source);
    size_t n = std::min(size * count, stream->bytes->size() - stream->at);
    std::memcpy(into, stream->bytes->data() + stream->at, n);
    stream->at += n;
    return size ? n / size : 0;
}

// The page points into memory owned by the Ogg stream, which later calls reuse, so its bytes are
// copied at once.
void appendPage(const ogg_page& page, std::vector<unsigned char>& out) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<unsigned char> encodeOggVorbis(const Audio& audio, float quality,
                                           const std::string& title) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, audio.sampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refuses this rate or quality");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "glintory-synth");
    if (!title.empty()) vorbis_comment_add_tag(&comment, "TITLE", title.c_str());

    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kStreamSerial);

    std::vector<unsigned char> out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces out the three header packets even though they do not fill a page, so audio
    // begins on a fresh page as the Ogg mapping of Vorbis requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(page, out);

    size_t done = 0;
    const size_t frames = audio.frames();
    bool ended = false;
    while (!ended) {
        // 10000 frames go in as 4096, 4096 and 1808, then a count of 0 ends the stream; empty
        // audio goes straight to that 0.
        size_t count = std::min(kChunkFrames, frames - done);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i) {
                buffer[0][i] = audio.samples[2 * (done + i)];
                buffer[1][i] = audio.samples[2 * (done + i) + 1];
            }
            done += count;
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));  // 0 marks the end of the stream
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(page, out);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // Ends the loop even if no page carried the end-of-stream mark, after writing out whatever
        // is still held.
        if (count == 0 && !ended) {
            while (ogg_stream_flush(&stream, &page) != 0)
                appendPage(page, out);
            ended = true;
        }
    }

    // Torn down in reverse order of setup, as the block refers to the DSP state and that to the
    // info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<unsigned char> encodeUnderCeiling(Audio audio, float quality, const std::string& title,
                                              double ceilingDb) {
    // Makes at most four encodes; the fourth is returned whatever its peak. `audio` is a copy, so
    // the caller's samples keep their level.
    for (int attempt = 0;; ++attempt) {
        std::vector<unsigned char> ogg = encodeOggVorbis(audio, quality, title);
        double peak = truePeakDb(decodeOggVorbis(ogg));
        if (peak <= ceilingDb || attempt == 3) return ogg;
        // The extra 0.05 dB aims just under the ceiling: with a ceiling of -1 and a peak of -0.6,
        // the gain is -0.45 dB.
        applyGainDb(audio, ceilingDb - peak - 0.05);
    }
}

Audio decodeOggVorbis(const std::vector<unsigned char>& bytes) {
    MemoryStream stream{&bytes};
    // With no seek callback the stream is read once from front to back; with no close callback the
    // bytes stay the caller's.
    ov_callbacks callbacks{readMemory, nullptr, nullptr, nullptr};
    OggVorbis_File file;
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) {
        throw std::runtime_error("not an Ogg Vorbis stream");
    }
    Audio audio;
    const vorbis_info* info = ov_info(&file, -1);
    audio.sampleRate = static_cast<int>(info->rate);
    const int channels = info->channels;
    float** pcm = nullptr;
    int section = 0;
    for (long n; (n = ov_read_float(&file, &pcm, 4096, &section)) != 0;) {
        if (n < 0) {
            ov_clear(&file);
            throw std::runtime_error("the Ogg Vorbis stream is damaged");
        }
        for (long i = 0; i < n; ++i) {
            audio.samples.push_back(pcm[0][i]);
            // Mono is doubled into both sides, since Audio is interleaved stereo; channels past
            // the second are dropped.
            audio.samples.push_back(pcm[channels > 1 ? 1 : 0][i]);
        }
    }
    ov_clear(&file);
    return audio;
}

}  // namespace glintory::synth
