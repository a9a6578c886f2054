// A picture of a sound for a reviewer who cannot listen: its spectrogram on a logarithmic
// frequency scale over time, with its loudness over time beneath.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/tools/synth/render.h"

namespace glintory::soundcheck {

/// A drawn picture (a Cairo image surface).
struct Picture {
    cairo_surface_t* surface = nullptr;

    Picture() = default;
    Picture(Picture&& other) noexcept;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture();
    /// False when the PNG cannot be written.
    bool write(const std::filesystem::path& png) const;
};

/// `title` above, the spectrogram (30 Hz to 20 kHz, -110 to -10 dBFS), then the momentary
/// loudness with a dashed line at `targetLufs`.
Picture drawSpectrogram(const synth::Audio& audio, const std::string& title, double targetLufs);

/// The pictures shrunk into a grid `columns` wide, as one PNG.
bool writeContactSheet(const std::vector<const Picture*>& pictures, int columns,
                       const std::filesystem::path& png);

}  // namespace glintory::soundcheck
