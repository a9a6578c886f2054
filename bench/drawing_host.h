// What the benchmarks of whole frames share: the Cairo renderer installed for the game's text and
// pictures, and a frame host that ticks with the sim's timers and clock and draws every changed
// frame of the stage on a 640x960 image surface.
#pragma once

#include <cairo.h>

#include "platform/cairo/cairo_renderer.h"
#include "platform/sim/sim_platform.h"
#include "runtime/picture.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"

namespace glintory::bench {

/// The renderer the game's text fields measure with and its pictures are hit-tested by, for as
/// long as this lives.
struct InstalledRenderer {
    platform::CairoRenderer renderer;
    explicit InstalledRenderer(platform::SimPlatform& sim) {
        rt::TextField::setLayoutEngine(&renderer.textLayout());
        rt::Picture::setHitTester(&renderer.pictures());
        sim.backends().textLayout = &renderer.textLayout();
    }
    ~InstalledRenderer() {
        rt::TextField::setLayoutEngine(nullptr);
        rt::Picture::setHitTester(nullptr);
    }
    InstalledRenderer(const InstalledRenderer&) = delete;
    InstalledRenderer& operator=(const InstalledRenderer&) = delete;
};

struct DrawingHost : rt::FrameHost {
    platform::SimPlatform& sim;
    platform::CairoRenderer& renderer;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 960);
    DrawingHost(platform::SimPlatform& s, platform::CairoRenderer& r) : sim(s), renderer(r) {}
    ~DrawingHost() override { cairo_surface_destroy(surface); }
    DrawingHost(const DrawingHost&) = delete;
    DrawingHost& operator=(const DrawingHost&) = delete;
    void fireDueTimers() override { sim.timers.fireDue(); }
    void deliverInput(rt::Stage&) override {}
    void present(const rt::RenderList& commands, bool changed) override {
        if (!changed) return;
        cairo_t* cr = cairo_create(surface);
        renderer.draw(cr, commands, 1.0);
        cairo_destroy(cr);
    }
};

}  // namespace glintory::bench
