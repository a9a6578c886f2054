// One frame of a busy stage: timelines advance, scripts and handlers run, the display list becomes
// commands and is drawn on a 640x960 image surface. 300 objects: playing clips with pictures,
// shapes and CJK text fields.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include "apps/glintory/game_root.h"
#include "platform/cairo/cairo_renderer.h"
#include "platform/sim/sim_platform.h"
#include "runtime/movie_clip.h"
#include "runtime/shape.h"
#include "runtime/text_field.h"

using namespace glintory;

namespace {

/// A host whose render phase draws the commands on an image surface.
struct DrawingHost : rt::FrameHost {
    platform::CairoRenderer& renderer;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 960);
    explicit DrawingHost(platform::CairoRenderer& r) : renderer(r) {}
    ~DrawingHost() override { cairo_surface_destroy(surface); }
    void fireDueTimers() override {}
    void deliverInput(rt::Stage&) override {}
    void present(const rt::RenderList& commands, bool changed) override {
        if (!changed) return;
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        renderer.draw(cr, commands, 1.0);
        cairo_destroy(cr);
    }
};

void BM_StageFrame300Objects(benchmark::State& state) {
    std::vector<std::string> errors;
    auto library = app::loadGameAssets(GLINTORY_ASSET_DIR, errors);
    platform::CairoRenderer renderer;
    rt::TextField::setLayoutEngine(&renderer.textLayout());
    rt::Stage stage;
    int objects = 0;
    stage.root().addChild(library->create("SampleBackdrop")), ++objects;
    for (int i = 0; objects < 160; ++i) {  // bobbing, blinking glasses: clip + picture each
        auto face = library->createClip("SampleGlassesFace");
        face->setPosition((i * 53) % 560 - 60, (i * 97) % 900 - 60);
        face->setScale(0.25 + (i % 4) * 0.1);
        face->gotoAndPlay(1 + i % 48);
        stage.root().addChild(face);
        objects += 2;
    }
    for (int i = 0; i < 100; ++i, ++objects) {
        auto s = std::make_shared<rt::Shape>();
        s->addRoundRect({0, 0, 60, 30}, 8, 0xCCFAFDD4);
        s->setPosition((i * 31) % 600, (i * 71) % 940);
        stage.root().addChild(s);
    }
    std::vector<std::shared_ptr<rt::TextField>> texts;
    for (int i = 0; i < 40; ++i, ++objects) {
        auto t = std::make_shared<rt::TextField>();
        t->setWidth(300);
        t->setHeight(80);
        t->setHtmlText("<FONT COLOR=\"#FF3300\">小春</FONT>：…要擦一下吗？");
        t->setPosition((i * 41) % 340, (i * 113) % 900);
        stage.root().addChild(t);
        texts.push_back(t);
    }
    DrawingHost host(renderer);
    for (int i = 0; i < 48; ++i)
        stage.tick(host);  // warm the caches
    for (auto _ : state)
        stage.tick(host);
    state.counters["objects"] = objects;
    rt::TextField::setLayoutEngine(nullptr);
}
BENCHMARK(BM_StageFrame300Objects)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
