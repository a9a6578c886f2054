// Reading symbol definitions from JSON.
#include "runtime/symbol_json.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace glintory::rt {

using nlohmann::json;

namespace {

// Turns a JSON document into symbol definitions, collecting problems in a caller-owned list
// instead of stopping at the first bad key. parseSymbols walks symbols and layers and passes each
// instance and script action to a free function that fills a definition struct. These functions
// share one Reader per symbol, whose `where` prefixes every message, while a `ctx` string grows on
// the way down to name the layer or instance. The typed getters leave their output untouched when
// a key is absent or has the wrong type, so the structs' defaults survive.
struct Reader {
    std::string where;
    std::vector<std::string>& errors;
    void fail(const std::string& what) { errors.push_back(where + ": " + what); }

    void allowOnly(const json& obj, std::initializer_list<const char*> keys,
                   const std::string& ctx) {
        for (auto& [k, v] : obj.items()) {
            // A structured binding cannot be captured portably by a lambda, hence the init-capture
            // `key = k`. An unknown key is only reported; reading goes on with the known ones.
            if (std::none_of(keys.begin(), keys.end(),
                             [&key = k](const char* a) { return key == a; }))
                fail(ctx + ": unknown key \"" + k + "\"");
        }
    }
    // Returns true only when `out` was written. An absent key is no error and gives false
    // silently; a wrong type is reported through the comma expression, which calls the void fail()
    // and then yields false. The other typed getters keep the same contract.
    bool number(const json& obj, const char* key, double& out, const std::string& ctx) {
        if (!obj.contains(key)) return false;
        if (!obj[key].is_number()) return fail(ctx + ": \"" + key + "\" must be a number"), false;
        out = obj[key].get<double>();
        return true;
    }
    bool integer(const json& obj, const char* key, int& out, const std::string& ctx) {
        if (!obj.contains(key)) return false;
        // This goes by how the number is written: 3 is accepted, 3.0 is reported.
        if (!obj[key].is_number_integer())
            return fail(ctx + ": \"" + key + "\" must be a whole number"), false;
        out = obj[key].get<int>();
        return true;
    }
    bool boolean(const json& obj, const char* key, bool& out, const std::string& ctx) {
        if (!obj.contains(key)) return false;
        if (!obj[key].is_boolean())
            return fail(ctx + ": \"" + key + "\" must be true or false"), false;
        out = obj[key].get<bool>();
        return true;
    }
    bool string(const json& obj, const char* key, std::string& out, const std::string& ctx) {
        if (!obj.contains(key)) return false;
        if (!obj[key].is_string()) return fail(ctx + ": \"" + key + "\" must be a string"), false;
        out = obj[key].get<std::string>();
        return true;
    }
    /// "#RRGGBB" (opaque) or "#AARRGGBB".
    bool colour(const json& obj, const char* key, std::uint32_t& argb, const std::string& ctx) {
        std::string t;
        if (!string(obj, key, t, ctx)) return false;
        bool hex = t.size() > 1 && t[0] == '#' && std::all_of(t.begin() + 1, t.end(), [](char c) {
                       return std::isxdigit((unsigned char)c);
                   });
        if (!hex || (t.size() != 7 && t.size() != 9))
            return fail(ctx + ": \"" + key + "\" must be #RRGGBB or #AARRGGBB"), false;
        // The checks above leave exactly 6 or 8 hex digits, so stoul cannot throw and the value
        // fits 32 bits. Six digits get full opacity: "#FF8000" becomes 0xFFFF8000, while
        // "#80FF8000" keeps its own alpha and stays 0x80FF8000.
        std::uint32_t v = static_cast<std::uint32_t>(std::stoul(t.substr(1), nullptr, 16));
        argb = t.size() == 7 ? (0xFF000000u | v) : v;
        return true;
    }
};

const std::set<std::string> kPlacementKeys = {"x",        "y",     "scaleX", "scaleY",
                                              "rotation", "alpha", "visible"};

// Sets only the fields whose key is present and well typed; the rest stay unset, which is what
// lets a keyframe carry over values from the one before. `v` and `b` hold nothing until a getter
// returns true, so read them only behind that check.
void readPlacement(Reader& r, const json& obj, Keyframe& k, const std::string& ctx) {
    double v;
    if (r.number(obj, "x", v, ctx)) k.x = v;
    if (r.number(obj, "y", v, ctx)) k.y = v;
    if (r.number(obj, "scaleX", v, ctx)) k.scaleX = v;
    if (r.number(obj, "scaleY", v, ctx)) k.scaleY = v;
    // Read after scaleX and scaleY, so it overrides both: {"scaleX": 2, "scale": 3} gives 3 on
    // each axis.
    if (r.number(obj, "scale", v, ctx)) k.scaleX = k.scaleY = v;
    if (r.number(obj, "rotation", v, ctx)) k.rotation = v;
    if (r.number(obj, "alpha", v, ctx)) k.alpha = v;
    bool b;
    if (r.boolean(obj, "visible", b, ctx)) k.visible = b;
}

void readText(Reader& r, const json& t, TextFieldDef& def, const std::filesystem::path& textRoot,
              const std::string& ctx) {
    r.allowOnly(t,
                {"text", "html", "textFile", "width", "height", "font", "size", "color", "align",
                 "bold", "leading", "letterSpacing", "multiline", "wordWrap"},
                ctx);
    r.string(t, "text", def.text, ctx);
    // Lines in a text field are separated by CR, so LF from the JSON string is rewritten here.
    // `html` is stored as written, and readTextResource does its own conversion.
    for (char& c : def.text)
        if (c == '\n') c = '\r';
    r.string(t, "html", def.html, ctx);
    std::string file;
    // Comes after "text", so a file that can be opened replaces the inline text; if opening fails,
    // the inline text stays.
    if (r.string(t, "textFile", file, ctx)) {
        std::filesystem::path p = std::filesystem::path(file);
        // The test compares whole path components: "a/../b.txt" is refused, "notes..txt" is not.
        // Absolute paths need their own test because `textRoot / p` would discard `textRoot` for
        // them.
        if (p.is_absolute() ||
            std::any_of(p.begin(), p.end(), [](auto& part) { return part == ".."; }))
            r.fail(ctx + ": textFile must stay inside the assets folder");
        else if (!readTextResource(textRoot / p, def.text))
            r.fail(ctx + ": cannot read textFile \"" + file + "\"");
    }
    r.number(t, "width", def.width, ctx);
    r.number(t, "height", def.height, ctx);
    r.string(t, "font", def.format.font, ctx);
    r.number(t, "size", def.format.size, ctx);
    std::uint32_t c;
    // colour() supplies an alpha byte, but the text colour is plain RGB, so the top byte is masked
    // off: "#80FF0000" is stored as 0xFF0000.
    if (r.colour(t, "color", c, ctx)) def.format.color = c & 0xFFFFFF;
    std::string align;
    if (r.string(t, "align", align, ctx)) {
        if (align == "left")
            def.format.align = TextAlign::Left;
        else if (align == "center")
            def.format.align = TextAlign::Center;
        else if (align == "right")
            def.format.align = TextAlign::Right;
        else
            r.fail(ctx + ": align must be left, center or right");
    }
    r.boolean(t, "bold", def.format.bold, ctx);
    r.number(t, "leading", def.format.leading, ctx);
    r.number(t, "letterSpacing", def.format.letterSpacing, ctx);
    r.boolean(t, "multiline", def.multiline, ctx);
    r.boolean(t, "wordWrap", def.wordWrap, ctx);
}

// Appends one ShapeItem per list entry, in list order. An entry whose outline is missing or
// malformed is reported but still appended with what could be read, so item positions keep
// matching the JSON list.
void readShape(Reader& r, const json& items, ShapeGeometry& g, const std::string& ctx) {
    if (!items.is_array()) return r.fail(ctx + ": \"shape\" must be a list of items");
    for (auto& it : items) {
        ShapeItem s;
        r.allowOnly(
            it,
            {"rect", "roundRect", "ellipse", "polygon", "radius", "fill", "stroke", "strokeWidth"},
            ctx);
        // Writes to the current `s` by reference. Anything but four numbers is reported and leaves
        // the box at its default, though the kind is already set.
        auto box = [&](const json& a) {
            if (!a.is_array() || a.size() != 4 ||
                !std::all_of(a.begin(), a.end(), [](auto& n) { return n.is_number(); }))
                return r.fail(ctx + ": a shape box is [x, y, width, height]");
            s.box = {a[0].get<double>(), a[1].get<double>(), a[2].get<double>(),
                     a[3].get<double>()};
        };
        // The first outline key found in this order wins, so an item with both "rect" and
        // "polygon" becomes a Rect.
        if (it.contains("rect"))
            s.kind = ShapeItem::Kind::Rect, box(it["rect"]);
        else if (it.contains("roundRect"))
            s.kind = ShapeItem::Kind::RoundRect, box(it["roundRect"]);
        else if (it.contains("ellipse"))
            s.kind = ShapeItem::Kind::Ellipse, box(it["ellipse"]);
        else if (it.contains("polygon")) {
            s.kind = ShapeItem::Kind::Polygon;
            for (auto& p : it["polygon"]) {
                if (!p.is_array() || p.size() != 2) {
                    r.fail(ctx + ": polygon points are [x, y]");
                    break;
                }
                s.points.push_back({p[0].get<double>(), p[1].get<double>()});
            }
        } else {
            r.fail(ctx + ": a shape item needs rect, roundRect, ellipse or polygon");
        }
        r.number(it, "radius", s.radius, ctx);
        r.colour(it, "fill", s.fill, ctx);
        r.colour(it, "stroke", s.stroke, ctx);
        r.number(it, "strokeWidth", s.strokeWidth, ctx);
        g.items.push_back(std::move(s));
    }
}

// Fills one instance and leaves its keyframes in file order behind the starting one; the caller
// has to sort them before use.
void readInstance(Reader& r, const json& in, InstanceDef& def,
                  const std::filesystem::path& textRoot, const std::string& layerCtx) {
    std::string ctx = layerCtx + ": instance";
    // The name is peeked at before the regular read so that messages about this instance,
    // including unknown keys, can quote it.
    if (in.contains("name") && in["name"].is_string())
        ctx += " \"" + in["name"].get<std::string>() + "\"";
    r.allowOnly(in,
                {"name", "symbol", "picture", "text", "shape", "from", "to", "keyframes", "x", "y",
                 "scale", "scaleX", "scaleY", "rotation", "alpha", "visible", "mouseEnabled",
                 "mouseChildren", "mask"},
                ctx);
    r.string(in, "name", def.name, ctx);
    r.string(in, "mask", def.mask, ctx);
    // Counts the content keys so that none and several are both reported. "symbol" and "picture"
    // share def.ref, so the later read wins when both are given. A "symbol" that is not a string
    // is not counted and therefore yields two messages.
    int kinds = 0;
    if (r.string(in, "symbol", def.ref, ctx)) def.kind = InstanceDef::Kind::Symbol, ++kinds;
    if (r.string(in, "picture", def.ref, ctx)) def.kind = InstanceDef::Kind::Picture, ++kinds;
    if (in.contains("text")) {
        def.kind = InstanceDef::Kind::Text, ++kinds;
        if (in["text"].is_object())
            readText(r, in["text"], def.text, textRoot, ctx);
        else
            r.fail(ctx + ": \"text\" must be an object");
    }
    if (in.contains("shape"))
        def.kind = InstanceDef::Kind::Shape, ++kinds, readShape(r, in["shape"], def.shape, ctx);
    if (kinds != 1) r.fail(ctx + ": needs exactly one of symbol, picture, text, shape");
    r.integer(in, "from", def.from, ctx);
    r.integer(in, "to", def.to, ctx);
    bool b;
    if (r.boolean(in, "mouseEnabled", b, ctx)) def.mouseEnabled = b;
    if (r.boolean(in, "mouseChildren", b, ctx)) def.mouseChildren = b;

    // The placement written on the instance itself becomes the keyframe at `from`, which
    // guarantees at least one keyframe even without a "keyframes" list.
    Keyframe first;
    first.frame = def.from;
    readPlacement(r, in, first, ctx);
    def.keyframes.push_back(first);
    if (in.contains("keyframes")) {
        if (!in["keyframes"].is_array()) return r.fail(ctx + ": \"keyframes\" must be a list");
        for (auto& kf : in["keyframes"]) {
            Keyframe k;
            std::string kctx = ctx + ": keyframe";
            r.allowOnly(kf,
                        {"frame", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha",
                         "visible", "tween"},
                        kctx);
            if (!r.integer(kf, "frame", k.frame, kctx)) r.fail(kctx + ": needs \"frame\"");
            readPlacement(r, kf, k, kctx);
            r.boolean(kf, "tween", k.tween, kctx);
            // A listed keyframe at `from` is merged into the starting one, so no second keyframe
            // for that frame arises; its set values win and its tween flag is taken over. With
            // from 5 and x 10, the entry {"frame": 5, "y": 20, "tween": true} leaves one keyframe
            // at 5 with x 10, y 20 and tween on. front() is still the starting keyframe because
            // entries are only appended here.
            if (k.frame == def.from) {
                Keyframe& f = def.keyframes.front();
                f.tween = k.tween;
                if (k.x) f.x = k.x;
                if (k.y) f.y = k.y;
                if (k.scaleX) f.scaleX = k.scaleX;
                if (k.scaleY) f.scaleY = k.scaleY;
                if (k.rotation) f.rotation = k.rotation;
                if (k.alpha) f.alpha = k.alpha;
                if (k.visible) f.visible = k.visible;
            } else {
                def.keyframes.push_back(k);
            }
        }
    }
}

// Reads a one-word action or an object whose kind follows from the first key recognised, tested in
// the order below. After an error it returns the action as far as it was filled in, and
// parseSymbols stores it all the same; an unknown word thus comes back as the default Stop.
FrameAction readAction(Reader& r, const json& a, const std::string& ctx) {
    FrameAction act;
    if (a.is_string()) {
        static const std::pair<const char*, FrameAction::Kind> words[] = {
            {"stop", FrameAction::Kind::Stop},
            {"play", FrameAction::Kind::Play},
            {"hide", FrameAction::Kind::Hide},
            {"show", FrameAction::Kind::Show},
            {"mouseOff", FrameAction::Kind::MouseOff},
            {"mouseOn", FrameAction::Kind::MouseOn},
            {"removeSelf", FrameAction::Kind::RemoveSelf}};
        for (auto& [w, k] : words)
            if (a == w) return act.kind = k, act;
        r.fail(ctx + ": unknown action \"" + a.get<std::string>() + "\"");
        return act;
    }
    if (!a.is_object()) return r.fail(ctx + ": an action is a word or an object"), act;
    if (a.contains("cue")) {
        act.kind = FrameAction::Kind::Cue;
        r.string(a, "cue", act.label, ctx);
    } else if (a.contains("gotoAndPlay") || a.contains("gotoAndStop")) {
        act.kind = FrameAction::Kind::Goto;
        r.allowOnly(a, {"gotoAndPlay", "gotoAndStop", "child"}, ctx);
        if (a.contains("gotoAndPlay") && a.contains("gotoAndStop"))
            r.fail(ctx + ": a goto is either gotoAndPlay or gotoAndStop");
        r.string(a, "child", act.child, ctx);
        // When both goto keys are present, the error is reported and gotoAndPlay decides the
        // target as well as the flag.
        act.play = a.contains("gotoAndPlay");
        const json& t = a.contains("gotoAndPlay") ? a["gotoAndPlay"] : a["gotoAndStop"];
        // A number sets `frame` and leaves `label` empty; a string sets `label` and leaves `frame`
        // at 0, the mark that the label has to be looked up.
        if (t.is_number_integer())
            act.frame = t.get<int>();
        else if (t.is_string())
            act.label = t.get<std::string>();
        else
            r.fail(ctx + ": a goto target is a frame number or a label");
    } else if (a.contains("move")) {
        act.kind = FrameAction::Kind::Move;
        const json& m = a["move"];
        if (m.is_array() && m.size() == 2 && m[0].is_number() && m[1].is_number())
            act.x = m[0].get<double>(), act.y = m[1].get<double>();
        else
            r.fail(ctx + ": move takes [x, y]");
    } else if (a.contains("alpha")) {
        act.kind = FrameAction::Kind::Alpha;
        // number() runs first and short-circuits, so the range is tested only on a value that was
        // read. Both 0 and 1 are allowed.
        if (!r.number(a, "alpha", act.alpha, ctx) || act.alpha < 0 || act.alpha > 1)
            r.fail(ctx + ": alpha takes a number from 0 to 1");
    } else {
        r.fail(ctx + ": unknown action object");
    }
    return act;
}

}  // namespace

// Leaves `text` untouched when the file cannot be opened. Binary mode keeps the platform from
// translating line ends before the loop sees them.
bool readTextResource(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string raw = ss.str();
    text.clear();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Drops the CR of a CR LF pair, as the LF that follows becomes the CR; a lone CR is
        // copied. "a\r\nb\n" turns into "a\rb\r" and, after the trim below, "a\rb".
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        text += raw[i] == '\n' ? '\r' : raw[i];
    }
    // Removes a single line end, so blank lines before it at the end of the file are kept.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return true;
}

std::vector<Symbol> parseSymbols(const std::string& text, const std::string& source,
                                 const std::filesystem::path& textRoot,
                                 std::vector<std::string>& errors) {
    std::vector<Symbol> out;
    // With exceptions turned off, malformed input comes back as a discarded value, which must be
    // tested before anything else is asked of `doc`.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        errors.push_back(source + ": not valid JSON");
        return out;
    }
    if (!doc.is_object() || !doc.contains("symbols") || !doc["symbols"].is_array()) {
        errors.push_back(source + ": expected an object with a \"symbols\" list");
        return out;
    }
    for (auto& js : doc["symbols"]) {
        Symbol s;
        s.sourceFile = source;
        // Until the name is known, messages carry the source alone; `where` is extended below as
        // soon as it has been read. A symbol without a name is the one kind that is left out of
        // the result.
        Reader r{source, errors};
        if (!js.is_object() || !js.contains("name") || !js["name"].is_string()) {
            r.fail("a symbol without a name");
            continue;
        }
        s.name = js["name"].get<std::string>();
        r.where = source + ": " + s.name;
        r.allowOnly(js, {"name", "class", "frames", "labels", "layers", "scripts", "comment"},
                    "symbol");
        // Set before the read, because string() leaves it alone when "class" is absent.
        s.className = s.name;
        r.string(js, "class", s.className, "symbol");
        r.integer(js, "frames", s.frames, "symbol");
        if (js.contains("labels")) {
            for (auto& [label, frame] : js["labels"].items()) {
                if (frame.is_number_integer())
                    s.labels[label] = frame.get<int>();
                else
                    r.fail("label \"" + label + "\" must name a frame number");
            }
        }
        if (js.contains("layers")) {
            for (auto& jl : js["layers"]) {
                LayerDef layer;
                r.string(jl, "name", layer.name, "layer");
                std::string lctx = "layer \"" + layer.name + "\"";
                r.allowOnly(jl, {"name", "instances"}, lctx);
                if (jl.contains("instances"))
                    for (auto& ji : jl["instances"]) {
                        InstanceDef def;
                        readInstance(r, ji, def, textRoot, lctx);
                        // Keyframes may be listed in any order in the JSON, but InstanceDef
                        // promises them sorted by frame.
                        std::sort(
                            def.keyframes.begin(), def.keyframes.end(),
                            [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
                        layer.instances.push_back(std::move(def));
                    }
                s.layers.push_back(std::move(layer));
            }
        }
        if (js.contains("scripts")) {
            for (auto& [frameText, actions] : js["scripts"].items()) {
                int frame = 0;
                // JSON keys are strings, so the frame number has to be parsed. A failed conversion
                // leaves 0, which the check for frames below 1 then reports.
                try {
                    frame = std::stoi(frameText);
                } catch (...) {
                }
                std::string sctx = "script of frame " + frameText;
                if (frame < 1) {
                    r.fail(sctx + ": frame must be a number from 1");
                    continue;
                }
                if (!actions.is_array()) {
                    r.fail(sctx + ": must be a list of actions");
                    continue;
                }
                // The map entry is created by the first action, so an empty list leaves no script
                // for the frame. Keys that parse to the same number, such as "1" and "01", add to
                // one list.
                for (auto& a : actions)
                    s.scripts[frame].push_back(readAction(r, a, sctx));
            }
        }
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace glintory::rt
