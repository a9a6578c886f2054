// Test sounds written as Ogg Vorbis by the tests themselves: a tone, or any wave given sample
// by sample.
#pragma once

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>

namespace glintory::test {

/// Sample of channel `channel` at frame `frame`, within -1..1.
using Wave = std::function<float(long frame, int channel)>;

/// Writes `frames` frames of `wave` as Ogg Vorbis.
inline void writeOgg(const std::filesystem::path& file, int rate, int channels, long frames,
                     const Wave& wave) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    // ASSERT_EQ returns from the enclosing function when it fails, so writeOgg has to stay a void
    // function.
    ASSERT_EQ(vorbis_encode_init_vbr(&vi, channels, rate, 0.3f), 0);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The serial number tells logical streams in one file apart; with a single stream any fixed
    // number will do.
    ogg_stream_init(&os, 1);
    FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    ogg_page og;
    // Writes whatever page og holds at that moment, so it must follow a flush or pageout call that
    // returned nonzero.
    auto writePage = [&] {
        std::fwrite(og.header, 1, static_cast<std::size_t>(og.header_len), out);
        std::fwrite(og.body, 1, static_cast<std::size_t>(og.body_len), out);
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Flushing forces the three header packets out now, so that the audio starts on a fresh page
    // as the Vorbis mapping for Ogg requires.
    while (ogg_stream_flush(&os, &og) != 0)
        writePage();
    long done = 0;
    bool eos = false;
    while (!eos) {
        // With 2500 frames the chunks are 1024, 1024, 452 and then 0.
        long chunk = std::min(1024L, frames - done);
        if (chunk > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(chunk));
            for (long i = 0; i < chunk; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = wave(done + i, c);
            done += chunk;
        }
        // A count of 0 tells the encoder that the input has ended, which makes it mark its last
        // packet as the end of the stream.
        vorbis_analysis_wrote(&vd, static_cast<int>(std::max(chunk, 0L)));
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) {
                    writePage();
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        // With the input used up and no end page seen, the remaining packets are flushed and the
        // loop is ended here; otherwise it would go on submitting empty chunks.
        if (chunk <= 0 && !eos) {
            while (ogg_stream_flush(&os, &og) != 0)
                writePage();
            eos = true;
        }
    }
    std::fclose(out);
    // Torn down in reverse order of set-up: the block refers to the dsp state, and that refers to
    // vi, which is therefore cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
}

/// Writes `frames` frames of a 440 Hz tone at half the full level.
inline void writeTone(const std::filesystem::path& file, int rate, int channels, long frames) {
    writeOgg(file, rate, channels, frames, [rate](long frame, int) {
        // The channel is ignored, so all channels carry the same samples. At a rate of 44000 one
        // cycle takes 100 frames.
        return 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * frame / rate));
    });
}

}  // namespace glintory::test
