// Drawing previews: one stage per draw, then a fitted image or a captioned grid.
#include "apps/tools/preview/preview_render.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>

#include "platform/cairo/cairo_renderer.h"
#include "runtime/movie_clip.h"
#include "runtime/shape.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"

namespace glintory::preview {

namespace {

/// Captions and cell rims keep their size in output pixels whatever the scale.
constexpr double kCaptionPixels = 13;
// Height of the strip kept for the caption at the bottom of a sheet cell.
constexpr double kCaptionGapPixels = 20;
// A lower bound for the cell's width only. The caption is as wide as its cell, so tiny pictures
// still leave it this much room.
constexpr double kMinCellPixels = 110;
/// Cairo's image surfaces end here.
constexpr int kMaxPixels = 32767;

// Stage::tick wants a host; this one fires no timers, delivers no input and shows nothing.
// renderDraw takes the render list from the stage itself after the last tick.
class QuietHost : public rt::FrameHost {
public:
    void fireDueTimers() override {}
    void deliverInput(rt::Stage&) override {}
    void present(const rt::RenderList&, bool) override {}
};

// Digits only: "", "-1" and "2-5" are not numbers, and text that fails here is looked up as a
// label.
bool isNumber(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// Frame `text` of `symbol` as a number (a number or a label); 0 when it has none such.
int frameNumber(const rt::Symbol& symbol, const std::string& text) {
    if (isNumber(text)) {
        int f = std::stoi(text);
        // Frames count from 1, so 0 is free to mean "no such frame". A symbol that states no
        // frames still has frame 1.
        return f >= 1 && f <= std::max(1, symbol.frames) ? f : 0;
    }
    return symbol.frameOf(text);
}

// Builds captions like "hero @3 walk +10": a frame given by number is followed by the labels that
// sit on it, while a frame given by label is not looked up again.
std::string captionOf(const rt::AssetLibrary& library, const Draw& d) {
    std::string c = d.name;
    if (!d.frame.empty()) {
        c += " @" + d.frame;
        if (const rt::Symbol* s = library.symbol(d.name); s && isNumber(d.frame))
            for (auto& [label, f] : s->labels)
                if (f == std::stoi(d.frame)) c += " " + label;
    }
    if (d.advance > 0) c += " +" + std::to_string(d.advance);
    return c;
}

// Turns one name into one draw per frame. The item's own frame and advance win over the global
// options; an item advance of 0 counts as given, only a negative one falls back.
bool expandFrames(const rt::AssetLibrary& library, const std::string& name, const ItemSpec& item,
                  const PreviewOptions& o, std::vector<Draw>& out, std::string& error) {
    std::string frame = item.frame.empty() ? o.frame : item.frame;
    int advance = item.advance >= 0 ? item.advance : o.advance;
    const rt::Symbol* symbol = library.symbol(name);
    // Without a frame the object is drawn as created. This must come before the symbol check,
    // since it is the one form pictures allow.
    if (frame.empty()) {
        out.push_back({name, "", advance});
        return true;
    }
    if (!symbol) return error = name + " is a picture: it has no frames", false;
    int first = 0, last = 0;
    if (frame == "*") {
        first = 1, last = std::max(1, symbol->frames);
    } else if (auto dash = frame.find('-'); dash != std::string::npos && dash > 0) {
        first = frameNumber(*symbol, frame.substr(0, dash));
        last = frameNumber(*symbol, frame.substr(dash + 1));
        if (!first || !last || last < first)
            return error = name + " has no frames " + frame + " (1.." +
                           std::to_string(symbol->frames) + ")",
                   false;
    } else {
        if (!frameNumber(*symbol, frame))
            return error = name + (isNumber(frame) ? " has no frame " : " has no label ") + frame,
                   false;
        // The text is kept as written, so a label is still a label for the goto and in the
        // caption.
        out.push_back({name, frame, advance});
        return true;
    }
    for (int f = first; f <= last; ++f)
        out.push_back({name, std::to_string(f), advance});
    return true;
}

/// Every cue a frame script of the library sends.
std::set<std::string> cuesOf(const rt::AssetLibrary& library) {
    // A set, because several scripts may send the same cue and renderDraw should register one
    // handler for each.
    std::set<std::string> cues;
    for (auto& [name, s] : library.symbols())
        for (auto& [frame, actions] : s.scripts)
            for (auto& a : actions)
                if (a.kind == rt::FrameAction::Kind::Cue) cues.insert(a.label);
    return cues;
}

// Works on copies of the commands, so the cells passed to writePreview stay unchanged.
void appendMoved(rt::RenderList& out, const rt::RenderList& in, double dx, double dy) {
    rt::Matrix move = rt::Matrix::translation(dx, dy);
    for (rt::RenderCommand cmd : in) {
        cmd.world = move * cmd.world;
        // A mask's area is in stage coordinates too: it moves with what it masks.
        cmd.area.x += dx;
        cmd.area.y += dy;
        out.push_back(std::move(cmd));
    }
}

void appendOriginCross(rt::RenderList& out, double x, double y, double unit) {
    rt::Shape cross;
    // `unit` is one output pixel in stage units. At scale 2 it is 0.5, so the arm is 4.5 units
    // long and still 9 pixels in the image.
    double arm = 9 * unit, w = 1.5 * unit;
    cross.addRect({x - arm, y - w / 2, 2 * arm, w}, 0xFFD0207A);
    cross.addRect({x - w / 2, y - arm, w, 2 * arm}, 0xFFD0207A);
    cross.render(out, rt::Matrix{}, rt::ColorTransform{}, 1.0);
}

void appendCaption(rt::RenderList& out, const std::string& text, double x, double y, double width,
                   double unit) {
    rt::TextField field;
    rt::TextFormat format;
    format.size = kCaptionPixels * unit;
    format.color = 0x412A13;
    format.align = rt::TextAlign::Center;
    field.setDefaultTextFormat(format);
    field.setWidth(width);
    field.setHeight(kCaptionGapPixels * unit);
    field.setText(text);
    field.render(out, rt::Matrix::translation(x, y), rt::ColorTransform{}, 1.0);
}

void appendRim(rt::RenderList& out, const rt::Rect& r, double unit) {
    rt::Shape rim;
    rt::ShapeItem item;
    item.kind = rt::ShapeItem::Kind::RoundRect;
    item.box = r;
    item.radius = 6 * unit;
    item.fill = 0x00000000;
    item.stroke = 0xFFD9C7A3;
    item.strokeWidth = unit;
    rim.addItem(item);
    rim.render(out, rt::Matrix{}, rt::ColorTransform{}, 1.0);
}

}  // namespace

// Matches without recursion by remembering the last "*" and the place in the name where it began.
// For "*ab" against "aab", the star first takes nothing, "a" matches, "b" fails on the second "a";
// the star then takes one character and "ab" matches the rest.
bool matchesPattern(const std::string& pattern, const std::string& name) {
    std::size_t p = 0, n = 0, star = std::string::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p, ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++, mark = n;
        } else if (star != std::string::npos) {
            // Lets the last star swallow one more character and tries again behind it. Going back
            // to earlier stars is not needed, as the last one can cover whatever they would.
            p = star + 1, n = ++mark;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which may match nothing, can be left: "a*" matches "a",
    // "a?" does not.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Appends to `draws` in the order of the items, and by name within a pattern. The set merges a
// name held both as symbol and as picture, but two items with the same name give two draws.
bool expandItems(const rt::AssetLibrary& library, const PreviewOptions& o, std::vector<Draw>& draws,
                 std::string& error) {
    for (const ItemSpec& item : o.items) {
        std::vector<std::string> names;
        if (item.name.find_first_of("*?") == std::string::npos) {
            if (!library.has(item.name))
                return error = "the library has no symbol or picture " + item.name, false;
            names.push_back(item.name);
        } else {
            std::set<std::string> found;
            for (auto& [name, s] : library.symbols())
                if (matchesPattern(item.name, name)) found.insert(name);
            for (auto& [name, p] : library.pictures())
                if (matchesPattern(item.name, name)) found.insert(name);
            if (found.empty()) return error = "no symbol or picture matches " + item.name, false;
            names.assign(found.begin(), found.end());
        }
        for (auto& name : names)
            if (!expandFrames(library, name, item, o, draws, error)) return false;
    }
    // Tested after the expansion, so "hero@2-5" needs --sheet although it is one item, while a
    // pattern that yields a single draw passes without it.
    if (!o.sheet && draws.size() != 1)
        return error = "that names several things: use --sheet", false;
    return true;
}

// Gives every draw a stage of its own, so no draw sees the clips or ticks of another. The order
// is: create, run the first frame's scripts, go to the frame, tick, then read the result.
bool renderDraw(rt::AssetLibrary& library, const Draw& d, const PreviewOptions& o, Cell& cell,
                std::string& error) {
    cell = {};
    cell.name = d.name;
    cell.caption = captionOf(library, d);
    rt::Stage stage;
    auto holder = std::make_shared<rt::Sprite>();
    int tick = 0;
    // The handlers are in place before the object is created and added, so cues from its first
    // frame are caught too. They read `tick` by reference: 0 stands for anything before the first
    // tick.
    for (const std::string& cue : cuesOf(library))
        holder->answerCue(cue, [&cell, &tick, cue] {
            cell.cues.push_back(cue + " (tick " + std::to_string(tick) + ")");
        });
    stage.root().addChild(holder);
    rt::DisplayObjectPtr object;
    // A code class may throw in its constructor; this turns the exception into an ordinary error
    // that names the symbol.
    try {
        object = library.create(d.name);
    } catch (const std::exception& e) {
        return error = d.name + ": its code class failed (" + e.what() + ")", false;
    }
    if (!object) return error = "cannot create " + d.name, false;
    // In a sheet the position is ignored, since writePreview places each object in its cell.
    if (o.stage && !o.sheet) object->setPosition(o.x, o.y);
    holder->addChild(object);
    stage.runFrameScripts();
    auto* clip = dynamic_cast<rt::MovieClip*>(object.get());
    // A picture is no clip, so the cast gives null and the goto is skipped.
    if (clip && !d.frame.empty()) {
        // A numeric frame must go to the int overload; passed as a string it would be taken for a
        // label.
        bool number = isNumber(d.frame);
        if (o.play)
            number ? clip->gotoAndPlay(std::stoi(d.frame)) : clip->gotoAndPlay(d.frame);
        else
            number ? clip->gotoAndStop(std::stoi(d.frame)) : clip->gotoAndStop(d.frame);
    }
    QuietHost host;
    // Counts from 1, so an advance of 3 runs ticks 1, 2 and 3, and a cue sent in the first is
    // listed as "(tick 1)".
    for (tick = 1; tick <= d.advance; ++tick)
        stage.tick(host);
    cell.commands = stage.buildRenderList();
    // An invisible object gets empty bounds, which main reports as drawing nothing and the sheet
    // leaves out of its sizing.
    cell.bounds = object->visible() ? object->boundsIn(nullptr) : rt::Rect{};
    return true;
}

// Lays everything out in stage units and lets writePng apply the scale. Sizes that must not grow
// with the scale are multiplied by `unit`.
bool writePreview(platform::CairoRenderer& renderer, const std::vector<Cell>& cells,
                  const PreviewOptions& o, std::string& error) {
    double unit = 1 / o.scale;  // one output pixel in stage units
    // Rounds up so the last partly covered pixel is kept, and never gives an empty image: 100.2
    // units at scale 2 become 201 pixels.
    auto pixels = [&](double units) { return std::max(1, int(std::ceil(units * o.scale))); };
    rt::RenderList out;
    if (cells.empty()) return error = "nothing to draw", false;
    if (!o.sheet) {
        const Cell& c = cells.front();
        double width = rt::Stage::kWidth, height = rt::Stage::kHeight, dx = 0, dy = 0;
        if (!o.stage) {
            rt::Rect b = c.bounds.empty() ? rt::Rect{0, 0, 0, 0} : c.bounds;
            // Fits the image to the bounds plus a margin on each side. With x -20, width 40 and
            // margin 12 the image is 64 units wide and dx is 32, which puts the left edge at 12.
            width = b.width + 2 * o.margin, height = b.height + 2 * o.margin;
            dx = o.margin - b.x, dy = o.margin - b.y;
        }
        if (pixels(width) > kMaxPixels || pixels(height) > kMaxPixels)
            return error = "the picture would be too large at this scale", false;
        appendMoved(out, c.commands, dx, dy);
        // The registration point is the stage's origin unless --stage moved the object to x, y, so
        // only then is that position added.
        if (o.origin)
            appendOriginCross(out, dx + (o.stage ? o.x : 0), dy + (o.stage ? o.y : 0), unit);
        if (!platform::writePng(renderer, out, pixels(width), pixels(height), o.scale, o.background,
                                o.out))
            return error = "cannot write " + o.out.string(), false;
        return true;
    }
    // The grid: every cell as large as the largest content, so sizes compare at a glance.
    double left = 0, top = 0, right = 0, bottom = 0, maxW = 0, maxH = 0;
    bool any = false;
    for (const Cell& c : cells) {
        // Empty bounds must not count: their zeros would stretch the common box. For the same
        // reason `any` makes the first real bounds the starting values instead of 0.
        if (c.bounds.empty()) continue;
        left = any ? std::min(left, c.bounds.x) : c.bounds.x;
        top = any ? std::min(top, c.bounds.y) : c.bounds.y;
        right = any ? std::max(right, c.bounds.right()) : c.bounds.right();
        bottom = any ? std::max(bottom, c.bounds.bottom()) : c.bounds.bottom();
        maxW = std::max(maxW, c.bounds.width), maxH = std::max(maxH, c.bounds.height);
        any = true;
    }
    bool byOrigin = o.align == Align::Origin;
    // Auto compares names only, so several frames of one symbol line up by origin and movement
    // between them stays visible.
    if (o.align == Align::Auto)
        byOrigin = std::all_of(cells.begin(), cells.end(),
                               [&](const Cell& c) { return c.name == cells.front().name; });
    // Lined up by origin, the cells need the union of all bounds: -10..30 and 0..50 make 60 units,
    // though the widest object has 50. Centred objects need only the largest single size.
    double contentW = byOrigin ? right - left : maxW;
    double contentH = byOrigin ? bottom - top : maxH;
    double cellW = std::max(contentW + 2 * o.margin, kMinCellPixels * unit);
    double captionH = kCaptionGapPixels * unit;
    double cellH = contentH + 2 * o.margin + captionH;
    int n = int(cells.size());
    // The default grid is about square: 7 cells give ceil(2.65) = 3 columns and (7 + 2) / 3 = 3
    // rows.
    int columns = o.columns > 0 ? o.columns : int(std::ceil(std::sqrt(double(n))));
    // More columns than cells would only add empty paper on the right.
    columns = std::min(columns, n);
    int rows = (n + columns - 1) / columns;
    double gap = 6 * unit;
    for (int i = 0; i < n; ++i) {
        const Cell& c = cells[i];
        double cx = gap + (i % columns) * (cellW + gap), cy = gap + (i / columns) * (cellH + gap);
        double ox, oy;  // where the cell's registration point lands
        if (byOrigin) {
            // The same offset in every cell, which is what lines the origins up. With left -10,
            // content 60 and a cell of 110, the origin lands at 25 + 10 = 35 from the cell's edge
            // and the leftmost content at 25.
            ox = cx + (cellW - contentW) / 2 - left;
            oy = cy + o.margin - top;
        } else {
            // Uses the cell's own bounds, so each object is centred and its origin may land
            // elsewhere than in its neighbours.
            ox = cx + (cellW - c.bounds.width) / 2 - c.bounds.x;
            oy = cy + o.margin + (contentH - c.bounds.height) / 2 - c.bounds.y;
        }
        // The order of the appends is the drawing order: the rim lies under the content, the cross
        // and caption above it.
        appendRim(out, {cx, cy, cellW, cellH}, unit);
        appendMoved(out, c.commands, ox, oy);
        if (o.origin) appendOriginCross(out, ox, oy, unit);
        appendCaption(out, c.caption, cx, cy + cellH - captionH, cellW, unit);
    }
    // There is a gap before the first column and after each one: 3 columns of 110 with a gap of 6
    // make 6 + 3 * 116 = 354. The rows work the same way.
    double width = gap + columns * (cellW + gap), height = gap + rows * (cellH + gap);
    if (pixels(width) > kMaxPixels || pixels(height) > kMaxPixels)
        return error = "the sheet would be " + std::to_string(pixels(width)) + " x " +
                       std::to_string(pixels(height)) +
                       " pixels: fewer items, a smaller scale or --align center",
               false;
    if (!platform::writePng(renderer, out, pixels(width), pixels(height), o.scale, o.background,
                            o.out))
        return error = "cannot write " + o.out.string(), false;
    return true;
}

}  // namespace glintory::preview
