// Parsing of the preview tool's command line.
#include "apps/tools/preview/preview_options.h"

#include <charconv>

namespace glintory::preview {

namespace {

// The whole string must be one decimal number within int: "", "5x", "+5" and an overflowing value
// all fail.
bool toInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// std::stod throws on text without a number and on overflow, and otherwise stops at the first
// character it cannot use; comparing `used` with the size rejects "1.5x". `out` may already be
// changed when this returns false.
bool toDouble(const std::string& s, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// Takes exactly six hex digits with an optional "#" before them, so "#FFF3DC" and "FFF3DC" give
// the same value, while the short form "FFF" fails. `out` is written only on success.
bool toColour(std::string s, std::uint32_t& out) {
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6) return false;
    unsigned v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}

}  // namespace

const char* previewUsage() {
    return "usage: glintory-asset-preview [options] NAME[@FRAME][+N]\n"
           "       glintory-asset-preview --sheet [options] ITEM...\n"
           "  NAME      a symbol or picture of the asset library (sheet: * and ? match names)\n"
           "  @FRAME    go to a frame number or label (sheet: also 2-5, or * for every frame)\n"
           "  +N        then run N ticks of the stage\n"
           "options:\n"
           "  --out FILE.png        where to write (default preview.png)\n"
           "  --scale S             pixels per stage unit (default 1)\n"
           "  --frame F, --advance N  defaults for items that name none\n"
           "  --play                gotoAndPlay instead of gotoAndStop\n"
           "  --stage [X,Y]         draw the 640x960 stage with the object at X,Y (default 0,0)\n"
           "  --origin              mark registration points with a cross\n"
           "  --columns C           sheet columns (default: a near-square grid)\n"
           "  --align origin|center sheet cells line up registration points or centre bounds\n"
           "                        (default: origin when every cell shows the same symbol)\n"
           "  --background RRGGBB   paper colour (default FFF3DC)\n"
           "  --margin M            space around the object, in stage units (default 12)\n"
           "  --classes             attach the game's code classes (its root runs on the sim\n"
           "                        backends); by default symbols are drawn as plain clips\n"
           "  --assets DIR          the asset folder (default: $GLINTORY_ASSETS or the source "
           "tree's)\n";
}

// Cuts from the end: first the advance after the last "+", then the frame after the first "@", and
// what is left is the name. "hero@3+10" gives advance 10, frame "3" and name "hero". An advance
// that is not written stays -1, which expandFrames replaces with the global one.
bool parseItemSpec(const std::string& text, ItemSpec& item) {
    item = {};
    std::string rest = text;
    // A "+" at the very start belongs to the name. Any other last "+" must be followed by a count,
    // so "hero+" is refused.
    if (auto plus = rest.rfind('+'); plus != std::string::npos && plus > 0) {
        if (!toInt(rest.substr(plus + 1), item.advance) || item.advance < 0) return false;
        rest.resize(plus);
    }
    if (auto at = rest.find('@'); at != std::string::npos) {
        item.frame = rest.substr(at + 1);
        rest.resize(at);
        // "hero@" is an error and not a request for the default frame, which is asked for by
        // leaving out the "@".
        if (item.frame.empty()) return false;
    }
    item.name = rest;
    return !item.name.empty();
}

// Handles the arguments from left to right, and a repeated option overrides its earlier value.
// Options apply to all items wherever they stand, since items are only collected here and expanded
// later. The returns of the form `error = ..., false` set the message and then yield false.
bool parsePreviewArgs(const std::vector<std::string>& args, PreviewOptions& o, bool& help,
                      std::string& error) {
    help = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` on to the value, so the loop does not read it again as an option or item. The
        // value is taken whatever it looks like, even with a leading "-".
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) return error = a + " needs a value", false;
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Returns at once, before the check that an item was named, so --help works alone.
            // Arguments after it are not looked at, but a bad one before it has already failed.
            help = true;
            return true;
        } else if (a == "--sheet") {
            o.sheet = true;
        } else if (a == "--play") {
            o.play = true;
        } else if (a == "--origin") {
            o.origin = true;
        } else if (a == "--classes") {
            o.classes = true;
        } else if (a == "--stage") {
            o.stage = true;
            // The position is optional, so the next argument is taken only when it holds a comma
            // and does not start with "-". In "--stage hero" the name stays an item and the
            // position stays 0,0; in "--stage 100,200 hero" x is 100 and y is 200.
            if (i + 1 < args.size() && args[i + 1].find(',') != std::string::npos &&
                args[i + 1][0] != '-') {
                std::string xy = args[++i];
                auto comma = xy.find(',');
                if (!toDouble(xy.substr(0, comma), o.x) || !toDouble(xy.substr(comma + 1), o.y))
                    return error = "--stage wants X,Y, not " + xy, false;
            }
        } else if (a == "--out") {
            if (!value(v)) return false;
            o.out = v;
        } else if (a == "--assets") {
            if (!value(v)) return false;
            o.assetDir = v;
        } else if (a == "--frame") {
            // Stored unchecked, because whether a frame or label exists depends on the symbol;
            // expandFrames finds that out.
            if (!value(o.frame)) return false;
        } else if (a == "--scale") {
            if (!value(v)) return false;
            // Written as !(scale > 0) so that "nan", which std::stod accepts, is refused as well.
            // Zero must not pass, since writePreview divides by the scale.
            if (!toDouble(v, o.scale) || !(o.scale > 0) || o.scale > 16)
                return error = "--scale wants a number above 0 and at most 16", false;
        } else if (a == "--advance") {
            if (!value(v)) return false;
            if (!toInt(v, o.advance) || o.advance < 0)
                return error = "--advance wants a count of ticks", false;
        } else if (a == "--columns") {
            if (!value(v)) return false;
            // Zero is refused here because 0 in the options means that the grid picks its own
            // column count.
            if (!toInt(v, o.columns) || o.columns < 1)
                return error = "--columns wants a positive count", false;
        } else if (a == "--margin") {
            if (!value(v)) return false;
            if (!toDouble(v, o.margin) || o.margin < 0)
                return error = "--margin wants a number of stage units", false;
        } else if (a == "--background") {
            if (!value(v)) return false;
            if (!toColour(v, o.background)) return error = "--background wants RRGGBB", false;
        } else if (a == "--align") {
            if (!value(v)) return false;
            if (v == "origin")
                o.align = Align::Origin;
            else if (v == "center")
                o.align = Align::Center;
            else
                return error = "--align wants origin or center", false;
        } else if (a.size() > 1 && a[0] == '-') {
            // Reached only after every known option has been compared, so new options belong above
            // this branch. A lone "-" is too short for it and is read as an item name.
            return error = "unknown option " + a, false;
        } else {
            ItemSpec item;
            if (!parseItemSpec(a, item)) return error = "bad item " + a, false;
            o.items.push_back(item);
        }
    }
    if (o.items.empty()) return error = "name a symbol or picture", false;
    // Counts items as written, before wildcards and frame ranges are expanded; expandItems repeats
    // the check on the resulting draws.
    if (!o.sheet && o.items.size() > 1) return error = "several items need --sheet", false;
    return true;
}

}  // namespace glintory::preview
