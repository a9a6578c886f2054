// Frame cost of the Cairo renderer on a full 640x960 stage of 300 objects with warm caches.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/cairo/cairo_renderer.h"
#include "runtime/shape.h"

namespace {

using namespace glintory;
namespace fs = std::filesystem;

// Four SVG pictures are written to a temporary directory, and a fixed list of 300 render commands
// is built on them once. The benchmark then draws that same list on an image surface in each timed
// iteration, so building the scene stays out of the measured time. Two untimed frames come first
// to fill the renderer's caches. Positions, sizes and styles come from the loop index by
// remainders, so every run draws the same scene. The commands name the pictures by file path,
// which is why the directory is removed only after the last frame.
constexpr int kStageWidth = 640;
constexpr int kStageHeight = 960;

// Pictures in the game's style: flat colour, soft gradients, a 3 px brown outline on figures.
const char* const kBackground =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="640" height="960" viewBox="0 0 640 960">
<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9ED6D0"/><stop offset="1" stop-color="#D4FCFD"/></linearGradient>
<linearGradient id="grass" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8CC26B"/><stop offset="1" stop-color="#5E9A48"/></linearGradient></defs>
<rect width="640" height="560" fill="url(#sky)"/><rect y="560" width="640" height="400" fill="url(#grass)"/>
<circle cx="520" cy="120" r="60" fill="#FFF3DC"/><ellipse cx="160" cy="180" rx="110" ry="36" fill="#FAFDD4"/>
<ellipse cx="420" cy="260" rx="90" ry="28" fill="#FAFDD4"/><path d="M0 560 Q160 470 320 560 T640 560 V600 H0Z" fill="#6FAE58"/>
<rect x="60" y="430" width="40" height="140" rx="8" fill="#7A5230"/><circle cx="80" cy="410" r="70" fill="#4E8F3A"/>
<rect x="540" y="450" width="36" height="120" rx="8" fill="#7A5230"/><circle cx="558" cy="430" r="60" fill="#4E8F3A"/></svg>)svg";

// The svg delimiter is needed: fill="url(#lens)" holds a parenthesis followed by a quote, which
// would end a plain raw string early.
const char* const kGlasses =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="200" viewBox="0 0 160 200">
<defs><radialGradient id="lens" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#D4FCFD"/></radialGradient></defs>
<g stroke="#412A13" stroke-width="3" stroke-linejoin="round">
<rect x="60" y="120" width="40" height="60" rx="6" fill="#CC6699"/><ellipse cx="80" cy="186" rx="50" ry="10" fill="#FFF3DC"/>
<circle cx="45" cy="80" r="36" fill="url(#lens)"/><circle cx="115" cy="80" r="36" fill="url(#lens)"/>
<path d="M80 72 Q80 60 80 72" fill="none"/><path d="M74 76 Q80 66 86 76" fill="none"/>
<path d="M9 72 L0 60 M151 72 L160 60" fill="none"/></g>
<g fill="#412A13"><ellipse cx="38" cy="78" rx="5" ry="8"/><ellipse cx="108" cy="78" rx="5" ry="8"/>
<path d="M70 100 Q80 110 90 100 Q80 104 70 100Z"/></g></svg>)svg";

const char* const kButton =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="70" viewBox="0 0 200 70">
<defs><linearGradient id="plate" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FAFDD4"/><stop offset="1" stop-color="#F0DDB0"/></linearGradient></defs>
<rect x="2" y="2" width="196" height="66" rx="24" fill="url(#plate)" stroke="#A07A50" stroke-width="2"/>
<rect x="14" y="8" width="172" height="16" rx="8" fill="#FFFFFF" opacity="0.5"/></svg>)svg";

const char* const kHeart =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60" viewBox="0 0 60 60">
<defs><radialGradient id="h" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="#FF8A8A"/><stop offset="1" stop-color="#FF3300"/></radialGradient></defs>
<path d="M30 54 C8 38 2 26 6 16 C10 6 24 4 30 16 C36 4 50 6 54 16 C58 26 52 38 30 54Z" fill="url(#h)" stroke="#412A13" stroke-width="3" stroke-linejoin="round"/></svg>)svg";

// stageCommands picks a line with i % 8, so that divisor must change with the number of lines
// here.
const char* const kTalkLines[] = {
    "早上好！今天也请多多关照。",
    "眼镜的镜片要每天擦干净才行哦，不然会看不清楚的。",
    "我们一起去公园散步吧",
    "＋120元",
    "第一章\r相遇",
    "今天的天气真好，阳光照在镜片上闪闪发亮，让人心情也变得明朗起来。",
    "设置",
    "打工结束了！",
};

// The stream is a temporary that closes at the end of its statement, so the file is complete
// before its path is handed out. The size passed in must repeat the width and height written in
// the SVG.
std::shared_ptr<rt::PictureInfo> writePicture(const fs::path& dir, const std::string& name,
                                              const char* svg, double w, double h) {
    fs::path file = dir / (name + ".svg");
    std::ofstream(file) << svg;
    return std::make_shared<rt::PictureInfo>(rt::PictureInfo{name, file.string(), w, h});
}

// Takes l from -1 (black) to 1 (white) and leaves alpha alone. With -0.3 the multiplier is 0.7 and
// the offset 0, so a channel of 200 becomes 140; with 0.3 the offset is 76.5 and 200 becomes
// 216.5.
rt::ColorTransform brightness(double l) {
    rt::ColorTransform ct;
    double m = l < 0 ? 1 + l : 1 - l, o = l < 0 ? 0 : 255 * l;
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = m;
    ct.redOffset = ct.greenOffset = ct.blueOffset = o;
    return ct;
}

/// 200 pictures (one background, figures, buttons and icons), 60 shapes, 40 text fields.
rt::RenderList stageCommands(const fs::path& dir) {
    auto background = writePicture(dir, "background", kBackground, 640, 960);
    auto glasses = writePicture(dir, "glasses", kGlasses, 160, 200);
    auto button = writePicture(dir, "button", kButton, 200, 70);
    auto heart = writePicture(dir, "heart", kHeart, 60, 60);
    // Indexed by i % 5, the same remainder that selects the glasses below, so the glasses always
    // get entry 0 and stay at full size while buttons and hearts take the other four.
    const double scales[] = {1, 1, 0.5, 0.75, 1.25};

    rt::RenderList list;
    // Callers finish with the returned reference before the next add, since growing the list may
    // move its commands.
    auto add = [&list](rt::RenderKind kind, const rt::Matrix& world) -> rt::RenderCommand& {
        rt::RenderCommand& cmd = list.emplace_back();
        cmd.kind = kind;
        cmd.world = world;
        return cmd;
    };
    add(rt::RenderKind::Picture, {}).picture = background;
    // Starts at 1 because the background is picture 0, which makes 200 in all.
    for (int i = 1; i < 200; ++i) {
        const double x = (i * 73) % 560, y = (i * 131) % 880;
        rt::RenderCommand& cmd =
            add(rt::RenderKind::Picture,
                rt::Matrix::fromPlacement(x, y, scales[i % 5], scales[i % 5], 0));
        // The test for 5 comes first, so 15 gives glasses and not a button. The split is 39
        // glasses, 53 buttons and 107 hearts.
        cmd.picture = i % 5 == 0 ? glasses : i % 3 == 0 ? button : heart;
        // The darkening goes by index and not by picture: 17 is a heart, 51 a button, 85 glasses.
        // Only 187 is both darkened and translucent.
        if (i % 17 == 0) cmd.colour = brightness(-0.3);  // a pressed button
        if (i % 11 == 0) cmd.alpha = 0.8;
    }
    for (int i = 0; i < 60; ++i) {
        // Each shape owns its geometry, unlike the pictures, which share four PictureInfo objects.
        auto geometry = std::make_shared<rt::ShapeGeometry>();
        rt::ShapeItem& item = geometry->items.emplace_back();
        item.kind = i % 3 == 0   ? rt::ShapeItem::Kind::RoundRect
                    : i % 3 == 1 ? rt::ShapeItem::Kind::Rect
                                 : rt::ShapeItem::Kind::Ellipse;
        // The remainder is taken before the product, so widths run from 40 to 160 and heights from
        // 30 to 78. Shape 13 is 160 by 66.
        item.box = {0, 0, 40.0 + i % 7 * 20, 30.0 + i % 5 * 12};
        item.radius = 12;
        // The top byte is alpha: every fourth fill is black at about half opacity, the others are
        // opaque.
        item.fill = i % 4 == 0 ? 0x80000000 : 0xFFFFF3DC;
        // Every translucent shape has an even index, so it also gets the outline.
        if (i % 2 == 0) item.stroke = 0xFF412A13, item.strokeWidth = 2;
        rt::RenderCommand& cmd =
            add(rt::RenderKind::Shape, rt::Matrix::translation((i * 97) % 560, (i * 53) % 900));
        cmd.shape = geometry;
    }
    for (int i = 0; i < 40; ++i) {
        auto text = std::make_shared<rt::TextBlock>();
        const std::string line = kTalkLines[i % 8];
        if (i % 4 == 0) {  // a name in its girl's colour, then the talk text
            text->spans = {{"眼镜", 0xFF3300}, {"：" + line, 0x412A13}};
        } else {
            text->spans = {{line, 0x412A13}};
        }
        text->format.size = 20 + i % 3 * 4;
        text->format.align = i % 5 == 0 ? rt::TextAlign::Center : rt::TextAlign::Left;
        text->width = 400;
        text->height = 120;
        text->multiline = text->wordWrap = i % 2 == 0;
        rt::RenderCommand& cmd =
            add(rt::RenderKind::Text, rt::Matrix::translation(20 + (i * 37) % 200, (i * 23) % 900));
        cmd.text = text;
    }
    return list;
}

void BM_CairoStageFrame300Objects(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0)) / 100;
    const fs::path dir = fs::temp_directory_path() / "glintory-render-bench";
    fs::create_directories(dir);
    const rt::RenderList commands = stageCommands(dir);
    platform::CairoRenderer renderer;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(kStageWidth * scale),
                                   static_cast<int>(kStageHeight * scale));
    cairo_t* cr = cairo_create(surface);
    // The commands stay in stage units and the context maps them to device pixels. At 150 the
    // scale is 1.5 and the surface 960x1440.
    cairo_scale(cr, scale, scale);
    auto frame = [&] {
        // Opaque black covers the previous frame, so translucent items blend over the same ground
        // each time.
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        renderer.draw(cr, commands, scale);
        // Any drawing still pending is finished inside the timed frame.
        cairo_surface_flush(surface);
    };
    frame();  // rasters, transformed rasters and text layouts are made here
    frame();
    for (auto _ : state)
        frame();
    // Read after the loop, so it counts what the drawing left in the cache.
    state.counters["rasters"] = static_cast<double>(renderer.pictures().cachedCount());
    // The context holds its own reference to the surface, so the pixels are freed only once both
    // are released.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    fs::remove_all(dir);
}

// Argument: device pixels per stage unit × 100 (100: the stage itself; 150: a 960x1440 window).
BENCHMARK(BM_CairoStageFrame300Objects)
    ->Arg(100)
    ->Arg(150)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
