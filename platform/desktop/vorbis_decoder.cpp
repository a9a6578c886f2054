// Ogg Vorbis decoding through libvorbisfile: one reader for whole decodes and for streams.
#include "platform/desktop/vorbis_decoder.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace glintory::platform {

namespace {

// Decodes Ogg Vorbis into interleaved 16-bit samples with one reader class that serves two uses. A
// whole decode pulls from a reader until it returns 0 frames. A stream uses one reader briefly to
// learn the layout and length, then makes a new one for each playback, placed at the wanted frame.
// Lengths are counted in frames, one sample per channel, so buffers hold frames times channels.
// Floats are clamped before scaling, as decoded peaks can pass 1.0 and would overflow 16 bits.
std::int16_t toSample(float v) {
    float clamped = std::clamp(v, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

/// An open file decoded in order from where it was placed.
class VorbisReader : public FrameReader {
public:
    VorbisReader() = default;
    ~VorbisReader() override {
        if (open_) ov_clear(&vf_);
    }
    VorbisReader(const VorbisReader&) = delete;
    VorbisReader& operator=(const VorbisReader&) = delete;

    /// Opens the file and checks its layout; false with `error` filled when it cannot be played.
    bool open(const std::filesystem::path& file, std::string* error) {
        if (ov_fopen(file.c_str(), &vf_) != 0) return fail(error, "not a readable Ogg Vorbis file");
        // Set before the layout is checked, so that a file refused below is still closed by the
        // destructor; after a failed ov_fopen there is nothing to clear.
        open_ = true;
        if (vorbis_info* info = ov_info(&vf_, -1)) {
            rate_ = static_cast<int>(info->rate);
            channels_ = info->channels;
        }
        if (rate_ <= 0 || channels_ < 1 || channels_ > 2)
            return fail(error, "unsupported layout (mono or stereo only)");
        ogg_int64_t total = ov_pcm_total(&vf_, -1);
        // An unknown length comes back negative and is kept as 0, which decodeVorbisFile copes
        // with by growing its buffer.
        frames_ = total > 0 ? static_cast<std::size_t>(total) : 0;
        return true;
    }
    bool seek(std::size_t frame, std::string* error) {
        // A freshly opened reader already stands at frame 0, so no seek is needed.
        if (frame == 0) return true;
        if (ov_pcm_seek(&vf_, static_cast<ogg_int64_t>(frame)) != 0)
            return fail(error, "cannot seek in the Ogg Vorbis data");
        return true;
    }
    int rate() const { return rate_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return frames_; }

    // Loops because the library hands out fewer frames than asked for; a short count means the
    // end, a change of layout or a fault.
    long read(std::int16_t* out, long frames) override {
        long done = 0;
        while (done < frames && fault_.empty()) {
            float** pcm = nullptr;
            int section = 0;
            long got = ov_read_float(&vf_, &pcm, static_cast<int>(std::min(frames - done, 4096L)),
                                     &section);
            if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
            if (got < 0) {
                fault_ = "corrupt Ogg Vorbis data";
                break;
            }
            if (got == 0) break;
            vorbis_info* info = ov_info(&vf_, section);
            // Chained files may change layout between sections. Reading stops before converting
            // such frames, as the caller sized `out` for channels_.
            if (!info || info->channels != channels_ || info->rate != rate_) break;
            for (long i = 0; i < got; ++i)
                for (int c = 0; c < channels_; ++c)
                    *out++ = toSample(pcm[c][i]);
            done += got;
        }
        // Frames decoded before a fault are delivered first: after 3000 good frames this returns
        // 3000, and the next call skips the loop, since fault_ is kept, and returns -1.
        return done > 0 || fault_.empty() ? done : -1;
    }
    std::string fault() const override { return fault_; }

private:
    static bool fail(std::string* error, const char* why) {
        if (error) *error = why;
        return false;
    }

    OggVorbis_File vf_{};
    bool open_ = false;
    int rate_ = 0;
    int channels_ = 0;
    std::size_t frames_ = 0;
    std::string fault_;
};

class VorbisStream : public StreamedSound {
public:
    VorbisStream(std::filesystem::path file, int rate, int channels, std::size_t frames)
        : file_(std::move(file)), rate_(rate), channels_(channels), frames_(frames) {}
    int rate() const override { return rate_; }
    int channels() const override { return channels_; }
    std::size_t frames() const override { return frames_; }
    std::unique_ptr<FrameReader> open(std::size_t frame, std::string* error) const override {
        auto reader = std::make_unique<VorbisReader>();
        if (!reader->open(file_, error) || !reader->seek(frame, error)) return nullptr;
        // The file is opened anew each time and may have been replaced since the stream was made,
        // while its user relies on the rate and channels told then.
        if (reader->rate() != rate_ || reader->channels() != channels_) {
            if (error) *error = "the file changed its layout";
            return nullptr;
        }
        return reader;
    }

private:
    std::filesystem::path file_;
    int rate_;
    int channels_;
    std::size_t frames_;
};

}  // namespace

std::optional<Pcm> decodeVorbisFile(const std::filesystem::path& file, std::string* error) {
    VorbisReader reader;
    if (!reader.open(file, error)) return std::nullopt;
    Pcm pcm;
    pcm.rate = reader.rate();
    pcm.channels = reader.channels();
    const auto channels = static_cast<std::size_t>(pcm.channels);
    // Sized by the headers; a file that holds more than they tell grows by chunks.
    pcm.samples.resize(reader.frames() * channels);
    std::vector<std::int16_t> chunk(4096 * channels);
    std::size_t done = 0;
    for (;;) {
        // Frames still free in the buffer. If the headers promise 1000, the first read gets room
        // 1000 and writes in place; once those are filled room is 0 and reads go to `chunk`.
        const auto room = static_cast<long>(pcm.samples.size() / channels - done);
        std::int16_t* to = room > 0 ? pcm.samples.data() + done * channels : chunk.data();
        long got = reader.read(to, room > 0 ? room : 4096);
        if (got < 0) {
            if (error) *error = reader.fault();
            return std::nullopt;
        }
        if (got == 0) break;
        // Appending exactly `got` frames keeps the buffer full to `done`, so room stays 0 from
        // here on.
        if (room <= 0)
            pcm.samples.insert(pcm.samples.end(), chunk.begin(),
                               chunk.begin() + got * static_cast<long>(channels));
        done += static_cast<std::size_t>(got);
    }
    // The headers promised more than was decoded; without the cut the sound would end in zero
    // samples.
    if (done * channels < pcm.samples.size()) {
        pcm.samples.resize(done * channels);
        pcm.samples.shrink_to_fit();
    }
    return pcm;
}

std::shared_ptr<const StreamedSound> openVorbisStream(const std::filesystem::path& file,
                                                      std::string* error) {
    // This reader closes on return: the stream keeps only the path and the layout, not an open
    // file.
    VorbisReader reader;
    if (!reader.open(file, error)) return nullptr;
    return std::make_shared<VorbisStream>(file, reader.rate(), reader.channels(), reader.frames());
}

}  // namespace glintory::platform
