// Where the mixer's samples come from: a sound decoded whole into memory, or a sound decoded as
// it plays, each play reading its own frames in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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

/// One play's reader of a streamed sound: frames in order from where it was opened.
class FrameReader {
public:
    virtual ~FrameReader() = default;
    /// Up to `frames` frames into `out` (interleaved); 0 at the end of the data; negative when
    /// the data cannot be read on, with fault() saying why.
    virtual long read(std::int16_t* out, long frames) = 0;
    virtual std::string fault() const = 0;
};

/// A sound decoded as it plays. Its layout and length come from the file's headers; each play
/// opens a reader of its own, so plays never share a decoder.
class StreamedSound {
public:
    virtual ~StreamedSound() = default;
    virtual int rate() const = 0;
    virtual int channels() const = 0;
    /// Frames of the whole sound as its headers tell.
    virtual std::size_t frames() const = 0;
    /// A reader from `frame`; nullptr with `error` filled when the data cannot be opened there.
    virtual std::unique_ptr<FrameReader> open(std::size_t frame, std::string* error) const = 0;
};

}  // namespace glintory::platform
