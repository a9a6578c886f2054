// Short-time spectra by a radix-2 FFT, painted with Cairo, and the loudness curve under them.
#include "apps/tools/soundcheck/spectrogram.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <vector>

#include "apps/tools/synth/loudness.h"

namespace glintory::soundcheck {
namespace {

// Draws a sound as a picture with its spectrum over time above and its loudness curve below, and
// tiles such pictures into a contact sheet. For each pixel column drawSpectrogram windows the
// samples around that moment, runs fft, and colours each row by the loudest bin in its band. Those
// pixels go straight into the Cairo surface's memory; axes, curve and title are then drawn over
// them with Cairo calls. The surface passes to a Picture, which frees it when destroyed.
constexpr int kWindow = 4096;
constexpr int kPlotWidth = 1200, kLeft = 64, kRight = 24, kTop = 36;
constexpr int kSpectrumHeight = 360, kGap = 22, kCurveHeight = 110, kBottom = 28;
// Frequencies run on a logarithmic axis between these two limits; levels at or below kFloorDb are
// painted black and those at or above kTopDb in the palest colour.
constexpr double kLowHz = 30, kHighHz = 20000, kFloorDb = -110, kTopDb = -10;
constexpr double kCurveLow = -50, kCurveHigh = -5;

// Transforms in place. The length must be a power of two, since both the reordering and the passes
// work by halving and doubling; kWindow meets this.
void fft(std::vector<std::complex<double>>& x) {
    const size_t n = x.size();
    // Puts the input in bit-reversed order. j counts like i but carries from the top bit down: for
    // n = 8, i = 1, 2, 3 gives j = 4, 2, 6. Swapping only when i < j keeps a pair from being
    // swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    // Each pass joins pairs of finished half-length transforms into one of length len, with w
    // stepping round the unit circle; 4096 points take 12 passes.
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> step =
            std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < len / 2; ++k) {
                std::complex<double> a = x[i + k], b = x[i + k + len / 2] * w;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
                w *= step;
            }
        }
    }
}

/// Black through purple and orange to pale yellow, for 0..1.
void heat(double v, unsigned char* rgb) {
    static const double stops[][3] = {
        {0, 0, 4}, {87, 16, 110}, {188, 55, 84}, {249, 142, 9}, {252, 255, 164}};
    v = std::clamp(v, 0.0, 1.0) * 4;
    // The cap at 3 leaves a next stop to blend with when v is 1. For 0.6, v becomes 2.4, so the
    // colour lies 0.4 of the way from stop 2 to stop 3 and red is 212.
    int i = std::min(static_cast<int>(v), 3);
    double t = v - i;
    for (int c = 0; c < 3; ++c)
        rgb[c] = static_cast<unsigned char>(stops[i][c] + (stops[i + 1][c] - stops[i][c]) * t);
}

/// A tick step of 1, 2 or 5 times a power of ten that gives about eight ticks.
double tickStep(double span) {
    // The span must be above 0 for the logarithm. A span of 10 gives raw 1.25 and a step of 2; a
    // span of 60 gives raw 7.5, past 5, and so falls through to 10.
    double raw = span / 8, power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= raw) return m * power;
    return 10 * power;
}

void label(cairo_t* cr, double x, double y, const char* text, bool centred) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    // Text that is not centred ends 4 pixels left of x, which suits axis labels; y is the
    // baseline.
    cairo_move_to(cr, centred ? x - extents.width / 2 : x - extents.width - 4, y);
    cairo_show_text(cr, text);
}

}  // namespace

Picture::~Picture() {
    if (surface) cairo_surface_destroy(surface);
}

// The source must give up its pointer, or both destructors would destroy the same surface. Storing
// pictures in a vector relies on this.
Picture::Picture(Picture&& other) noexcept : surface(other.surface) {
    other.surface = nullptr;
}

bool Picture::write(const std::filesystem::path& png) const {
    return surface && cairo_surface_write_to_png(surface, png.c_str()) == CAIRO_STATUS_SUCCESS;
}

Picture drawSpectrogram(const synth::Audio& audio, const std::string& title, double targetLufs) {
    const int width = kLeft + kPlotWidth + kRight;
    const int height = kTop + kSpectrumHeight + kGap + kCurveHeight + kBottom;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    cairo_paint(cr);

    // The spectrogram, one column per pixel.
    const size_t frames = audio.frames();
    // The lower bound keeps the time axis from dividing by zero for an empty sound.
    const double seconds = std::max(audio.seconds(), 1e-3);
    std::vector<double> hann(kWindow);
    // The Hann window fades both ends to zero, so the cut edges do not smear energy across the
    // spectrum.
    for (int i = 0; i < kWindow; ++i)
        hann[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (kWindow - 1));
    std::vector<unsigned char> pixels(static_cast<size_t>(kPlotWidth) * kSpectrumHeight * 3);
    std::vector<std::complex<double>> spectrum(kWindow);
    std::vector<double> levels(kWindow / 2);
    for (int x = 0; x < kPlotWidth; ++x) {
        // Columns are sampled at their middle: 48000 frames put them 40 apart, the first at frame
        // 20. Neighbouring windows therefore overlap heavily in a short sound.
        auto centre =
            static_cast<std::ptrdiff_t>((x + 0.5) / kPlotWidth * static_cast<double>(frames));
        for (int i = 0; i < kWindow; ++i) {
            std::ptrdiff_t at = centre - kWindow / 2 + i;
            // Positions before the start or past the end count as silence, so windows at the edges
            // need no special case. The two channels are averaged into one.
            double v = at >= 0 && at < static_cast<std::ptrdiff_t>(frames)
                           ? 0.5 * (audio.samples[2 * at] + audio.samples[2 * at + 1])
                           : 0.0;
            spectrum[i] = v * hann[i];
        }
        fft(spectrum);
        // A sine of amplitude 1 puts half the window length into its bin, and the Hann window
        // halves that again, hence the factor 4 / kWindow.
        for (int k = 0; k < kWindow / 2; ++k)  // a full-scale sine reads 0 dB
            levels[k] = std::abs(spectrum[k]) * 4 / kWindow;
        for (int y = 0; y < kSpectrumHeight; ++y) {
            // Row 0 is the top and ends at kHighHz; the last row starts at kLowHz. Each row spans
            // the same frequency ratio.
            double lowHz =
                kLowHz * std::pow(kHighHz / kLowHz,
                                  static_cast<double>(kSpectrumHeight - y - 1) / kSpectrumHeight);
            double highHz =
                kLowHz * std::pow(kHighHz / kLowHz,
                                  static_cast<double>(kSpectrumHeight - y) / kSpectrumHeight);
            // At 48000 Hz a bin is about 11.7 Hz wide, so several low rows share one bin, while
            // the top row covers bins 1676 to 1706 and shows the loudest. The clamps keep at least
            // one bin per row and stay inside levels at lower sample rates.
            int from = std::clamp(static_cast<int>(lowHz * kWindow / audio.sampleRate), 0,
                                  kWindow / 2 - 1);
            int to = std::clamp(static_cast<int>(highHz * kWindow / audio.sampleRate), from,
                                kWindow / 2 - 1);
            double loudest = 0;
            for (int k = from; k <= to; ++k)
                loudest = std::max(loudest, levels[k]);
            double db = loudest > 0 ? 20 * std::log10(loudest) : kFloorDb;
            heat((db - kFloorDb) / (kTopDb - kFloorDb),
                 &pixels[(static_cast<size_t>(y) * kPlotWidth + x) * 3]);
        }
    }
    // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards, or
    // drawing could work from stale contents.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < kSpectrumHeight; ++y) {
        for (int x = 0; x < kPlotWidth; ++x) {
            const unsigned char* rgb = &pixels[(static_cast<size_t>(y) * kPlotWidth + x) * 3];
            // The stride is in bytes, so the row offset is added before the cast; kLeft + x then
            // counts 32-bit pixels.
            auto* out = reinterpret_cast<std::uint32_t*>(data + (kTop + y) * stride) + kLeft + x;
            *out = (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
        }
    }
    cairo_surface_mark_dirty(surface);

    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    cairo_set_line_width(cr, 1);
    char text[64];
    for (double hz : {50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0}) {
        // The same logarithmic scale as the rows above, so the ticks line up with them: 1000 Hz
        // falls at about y = 202.
        double y =
            kTop + kSpectrumHeight * (1 - std::log(hz / kLowHz) / std::log(kHighHz / kLowHz));
        std::snprintf(text, sizeof text, hz >= 1000 ? "%.0fk" : "%.0f",
                      hz >= 1000 ? hz / 1000 : hz);
        label(cr, kLeft, y + 4, text, false);
        cairo_move_to(cr, kLeft - 3, y);
        cairo_line_to(cr, kLeft, y);
    }
    // The loudness curve, every 100 ms.
    const double curveTop = kTop + kSpectrumHeight + kGap;
    // Levels outside the range are held at the frame's edge; -27.5 lands halfway down, 55 pixels
    // below curveTop.
    auto curveY = [&](double lufs) {
        return curveTop + kCurveHeight * (kCurveHigh - std::clamp(lufs, kCurveLow, kCurveHigh)) /
                              (kCurveHigh - kCurveLow);
    };
    cairo_rectangle(cr, kLeft, curveTop, kPlotWidth, kCurveHeight);
    for (double lufs = kCurveLow + 5; lufs < kCurveHigh; lufs += 10) {
        std::snprintf(text, sizeof text, "%.0f", lufs);
        label(cr, kLeft, curveY(lufs) + 4, text, false);
    }
    // The frequency ticks are still in the current path, so this call strokes them together with
    // the frame.
    cairo_stroke(cr);
    const double step = tickStep(seconds);
    // The small margin keeps the last tick when repeated addition lands just above the length.
    for (double t = 0; t <= seconds + 1e-9; t += step) {
        double x = kLeft + kPlotWidth * t / seconds;
        std::snprintf(text, sizeof text, step < 1 ? "%.1f s" : "%.0f s", t);
        label(cr, x, height - 8, text, true);
        cairo_move_to(cr, x, curveTop + kCurveHeight);
        cairo_line_to(cr, x, curveTop + kCurveHeight + 4);
    }
    cairo_stroke(cr);
    const double dash = 4;
    cairo_set_dash(cr, &dash, 1, 0);
    cairo_set_source_rgb(cr, 0.4, 0.8, 0.4);
    cairo_move_to(cr, kLeft, curveY(targetLufs));
    cairo_line_to(cr, kLeft + kPlotWidth, curveY(targetLufs));
    cairo_stroke(cr);
    // Dashing is only for the target line; left on, it would break up the loudness curve too.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_source_rgb(cr, 0.95, 0.75, 0.3);
    std::vector<double> blocks = synth::momentaryLoudness(audio);
    for (size_t b = 0; b < blocks.size(); ++b) {
        // Block b is placed at 0.2 + 0.1 * b seconds, the middle of 400 ms, and held at the right
        // edge when the sound is shorter than that.
        double x =
            kLeft + kPlotWidth * std::min(1.0, (0.2 + 0.1 * static_cast<double>(b)) / seconds);
        if (b == 0)
            cairo_move_to(cr, x, curveY(blocks[b]));
        else
            cairo_line_to(cr, x, curveY(blocks[b]));
    }
    cairo_stroke(cr);

    cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
    cairo_set_font_size(cr, 15);
    cairo_move_to(cr, kLeft, 24);
    cairo_show_text(cr, title.c_str());
    // Only the drawing context ends here; the surface lives on in the Picture.
    cairo_destroy(cr);
    Picture picture;
    picture.surface = surface;
    return picture;
}

bool writeContactSheet(const std::vector<const Picture*>& pictures, int columns,
                       const std::filesystem::path& png) {
    // The first picture is read for the cell size, so an empty list must stop here.
    if (pictures.empty() || columns < 1) return false;
    const int width = cairo_image_surface_get_width(pictures[0]->surface);
    const int height = cairo_image_surface_get_height(pictures[0]->surface);
    // The sheet is as wide as one picture. With 4 columns, pictures of 1288 by 556 shrink to 322
    // by 139, and five of them need two rows, 278 pixels high.
    const double scale = 1.0 / columns;
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    cairo_surface_t* sheet = cairo_image_surface_create(
        CAIRO_FORMAT_RGB24, width, static_cast<int>(std::ceil(height * scale * rows)));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    cairo_paint(cr);
    for (size_t i = 0; i < pictures.size(); ++i) {
        // Saving and restoring keeps one cell's shift and scale from adding to the next.
        cairo_save(cr);
        cairo_translate(cr, static_cast<double>(i % columns) * width * scale,
                        static_cast<double>(i / columns) * height * scale);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, pictures[i]->surface, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    bool written = cairo_surface_write_to_png(sheet, png.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return written;
}

}  // namespace glintory::soundcheck
