// A frame host for the benchmarks: ticks with the sim's timers and clock and draws every changed
// frame of the stage on a 640x960 image surface through the Cairo renderer.
#pragma once

#include <cairo.h>

#include "platform/cairo/cairo_renderer.h"
#include "platform/sim/sim_platform.h"
#include "runtime/stage.h"

namespace glintory::bench {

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
