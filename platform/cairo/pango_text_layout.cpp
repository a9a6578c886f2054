// Text fields laid out by Pango in one explicitly named family, measured and drawn from the same
// cached layout so that measurement always matches what is drawn.
#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <list>
#include <set>
#include <unordered_map>

#include "platform/cairo/cairo_renderer.h"
#include "runtime/log.h"

namespace glintory::platform {

namespace {

// Lays a text block out with Pango once and answers measuring, ink bounds, drawing and font
// queries from that one result. The four public queries go through laidOut(), which finds the
// block by its layoutKey() or has build() shape it. build() flattens the lines into positioned
// runs, so draw() needs no further layout work. The runs borrow their fonts and glyphs from the
// PangoLayout in the same cache entry, so the two must be dropped together. A reference from
// laidOut() holds only until its entry is evicted by later lookups, so it is used at once and not
// stored.
constexpr std::size_t kLayoutCacheSize = 512;

std::string lowered(std::string s) {
    // The cast matters because std::tolower is undefined for negative values, which the bytes of a
    // non-ASCII name are where char is signed.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

double units(int pangoUnits) {
    return static_cast<double>(pangoUnits) / PANGO_SCALE;
}
// Rounds to the nearest Pango unit, of which there are 1024 to one unit here: 1.5 becomes 1536 and
// 12.3 becomes 12595.
int toPango(double v) {
    return static_cast<int>(std::lround(v * PANGO_SCALE));
}

/// Everything that shapes the layout: fonts, box, wrapping, and the spans with their colours.
std::string layoutKey(const rt::TextBlock& block) {
    std::string key;
    // Numbers go in as their raw bytes, so only bit-identical values share a layout; no precision
    // is lost to formatting.
    auto number = [&key](double v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    const rt::TextFormat& f = block.format;
    key += f.font;
    key += '\0';
    number(f.size);
    number(f.leading);
    number(f.letterSpacing);
    number(block.width);
    key += static_cast<char>(f.align);
    key += static_cast<char>(f.bold);
    key += static_cast<char>(block.wordWrap);
    for (const rt::TextSpan& span : block.spans) {
        key.append(reinterpret_cast<const char*>(&span.color), sizeof span.color);
        // The length goes before the text so that span boundaries stay part of the key: "ab" + "c"
        // and "a" + "bc" must not collide, since their colour ranges differ.
        std::size_t length = span.text.size();
        key.append(reinterpret_cast<const char*>(&length), sizeof length);
        key += span.text;
    }
    return key;
}

/// The colour a run was given by its span.
std::uint32_t runColour(const PangoLayoutRun* run, std::uint32_t fallback) {
    for (GSList* l = run->item->analysis.extra_attrs; l; l = l->next) {
        auto* attr = static_cast<PangoAttribute*>(l->data);
        if (attr->klass->type != PANGO_ATTR_FOREGROUND) continue;
        const PangoColor& c = reinterpret_cast<PangoAttrColor*>(attr)->color;
        // Pango colours have 16 bits per channel. build() widened each byte by 257, so the high
        // byte gives it back exactly: 0x80 became 0x8080 and returns as 0x80.
        return static_cast<std::uint32_t>(c.red >> 8) << 16 |
               static_cast<std::uint32_t>(c.green >> 8) << 8 | (c.blue >> 8);
    }
    return fallback;
}

}  // namespace

struct PangoTextLayout::Impl {
    /// A run of glyphs of one font and colour at its baseline origin; the glyphs belong to the
    /// layout.
    struct PlacedRun {
        double x = 0;
        double y = 0;
        // Borrowed from the run's item without a reference of its own, so it too is valid only
        // while the layout lives.
        PangoFont* font = nullptr;
        PangoGlyphString* glyphs = nullptr;
        // 0xRRGGBB with no alpha; draw() adds an opaque alpha byte before it applies the
        // transform.
        std::uint32_t rgb = 0;
    };
    // Has no destructor, so copying it copies a bare pointer. The cache entry holds the single
    // layout reference, which laidOut() releases on eviction and ~Impl() at the end.
    struct Laid {
        PangoLayout* layout = nullptr;
        rt::TextMetrics metrics;
        std::vector<PlacedRun> runs;
        rt::Rect ink;  ///< what the glyphs cover, in the block's coordinates
    };
    using Entry = std::pair<std::string, Laid>;

    PangoFontMap* fontMap = nullptr;
    PangoContext* context = nullptr;
    std::set<std::string> families;  // lower case
    // Names already warned about, in the spelling requested, so that a missing font is logged once
    // and not on each layout.
    std::set<std::string> reportedFamilies;
    std::list<Entry> order;  // most recently used first
    // Points into `order`. Splicing a std::list node keeps its iterator valid, so a change of
    // recency needs no update here.
    std::unordered_map<std::string, std::list<Entry>::iterator> index;

    Impl() {
        fontMap = pango_cairo_font_map_new();
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap), 96);
        context = pango_font_map_create_context(fontMap);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        // Together with the unhinted metrics above, this keeps fractional advances. Rounded
        // positions would change line widths and with them the wrapping and alignment.
        pango_context_set_round_glyph_positions(context, FALSE);
        // Fixed rather than taken from the locale, because the language can decide which font or
        // glyph form is picked for Han characters that several languages share.
        pango_context_set_language(context, pango_language_from_string("zh-cn"));
        pango_context_set_base_dir(context, PANGO_DIRECTION_LTR);

        PangoFontFamily** list = nullptr;
        int count = 0;
        pango_font_map_list_families(fontMap, &list, &count);
        for (int i = 0; i < count; ++i)
            families.insert(lowered(pango_font_family_get_name(list[i])));
        // Only the array is freed; the families in it belong to the font map.
        g_free(list);
        if (!families.count(lowered(rt::kDefaultFontFamily)))
            rt::logError(std::string("font family ") + rt::kDefaultFontFamily +
                         " is not installed");
    }

    ~Impl() {
        for (auto& [key, laid] : order)
            g_object_unref(laid.layout);
        g_object_unref(context);
        g_object_unref(fontMap);
    }

    /// The block's family when installed; otherwise the default one, never a fallback that
    /// fontconfig would pick (its widths differ).
    std::string family(const std::string& requested) {
        if (families.count(lowered(requested))) return requested;
        if (reportedFamilies.insert(requested).second)
            rt::logWarning("font family \"" + requested + "\" is not installed; using " +
                           rt::kDefaultFontFamily);
        return rt::kDefaultFontFamily;
    }

    Laid& laidOut(const rt::TextBlock& block) {
        std::string key = layoutKey(block);
        // A hit moves the entry to the front, which is what makes the back of the list the least
        // recently used.
        if (auto it = index.find(key); it != index.end()) {
            order.splice(order.begin(), order, it->second);
            return it->second->second;
        }
        order.emplace_front(std::move(key), build(block));
        // The key was moved into the list node, so the local `key` can no longer be used and the
        // index copies it from there.
        index[order.front().first] = order.begin();
        // The 513th entry pushes out the oldest. The new one sits at the front and cannot be the
        // one removed. The index is erased before pop_back() because the key is read from the node
        // being dropped.
        if (order.size() > kLayoutCacheSize) {
            g_object_unref(order.back().second.layout);
            index.erase(order.back().first);
            order.pop_back();
        }
        return order.front().second;
    }

    Laid build(const rt::TextBlock& block) {
        const rt::TextFormat& f = block.format;
        Laid laid;
        laid.layout = pango_layout_new(context);

        // Each '\r' (and '\n') ends a line; spans become colour ranges, which also split runs.
        std::string text;
        PangoAttrList* attrs = pango_attr_list_new();
        for (const rt::TextSpan& span : block.spans) {
            // Offsets are byte positions in the repaired text, not in the span. Repair can
            // lengthen it: a single invalid byte becomes the three bytes of U+FFFD.
            auto start = static_cast<guint>(text.size());
            gchar* valid =
                g_utf8_make_valid(span.text.data(), static_cast<gssize>(span.text.size()));
            text += valid;
            g_free(valid);
            // Replacing bytes cannot damage UTF-8, whose multi-byte sequences contain no ASCII
            // values. "\r\n" turns into two line ends, so "a\r\nb" is laid out as three lines.
            std::replace(text.begin() + start, text.end(), '\r', '\n');
            if (text.size() == start) continue;
            // Multiplying by 257 spreads 0..255 over the full 0..65535, with 255 giving 65535. The
            // top byte of the span's colour is not used.
            PangoAttribute* colour =
                pango_attr_foreground_new(static_cast<guint16>((span.color >> 16 & 0xFF) * 257),
                                          static_cast<guint16>((span.color >> 8 & 0xFF) * 257),
                                          static_cast<guint16>((span.color & 0xFF) * 257));
            colour->start_index = start;
            colour->end_index = static_cast<guint>(text.size());
            // The list takes ownership of the attribute, so it is not freed here. Its range is
            // half-open: end_index is the first byte after the span.
            pango_attr_list_insert(attrs, colour);
        }
        // With no indices set, the attribute covers the whole text.
        if (f.letterSpacing != 0)
            pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(toPango(f.letterSpacing)));
        pango_layout_set_text(laid.layout, text.data(), static_cast<int>(text.size()));
        pango_layout_set_attributes(laid.layout, attrs);
        pango_attr_list_unref(attrs);

        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, family(f.font).c_str());
        // An absolute size bypasses the font map's resolution: 12 means 12 units, where 12 points
        // at 96 dpi would give 16. Sizes below 1 are raised to 1.
        pango_font_description_set_absolute_size(font, std::max(1.0, f.size) * PANGO_SCALE);
        pango_font_description_set_weight(font, f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_layout_set_font_description(laid.layout, font);
        pango_font_description_free(font);
        pango_layout_set_spacing(laid.layout, toPango(f.leading));

        const bool wrap = block.wordWrap && block.width > 0;
        // The share of a line's free space that goes to its left.
        const double alignment = f.align == rt::TextAlign::Center  ? 0.5
                                 : f.align == rt::TextAlign::Right ? 1.0
                                                                   : 0.0;
        // Without a width Pango breaks lines only at line ends in the text. With one, WORD_CHAR
        // also breaks inside a word that is too long for a line by itself.
        if (wrap) {
            pango_layout_set_width(laid.layout, toPango(block.width));
            pango_layout_set_wrap(laid.layout, PANGO_WRAP_WORD_CHAR);
            pango_layout_set_alignment(laid.layout,
                                       f.align == rt::TextAlign::Center  ? PANGO_ALIGN_CENTER
                                       : f.align == rt::TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                         : PANGO_ALIGN_LEFT);
        }

        PangoLayoutIter* it = pango_layout_get_iter(laid.layout);
        // A layout has at least one line even for empty text, so the body may run before the first
        // advance and `lines` ends up at 1 or more.
        do {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(it, nullptr, &logical);
            double width = units(logical.width);
            laid.metrics.width = std::max(laid.metrics.width, width);
            ++laid.metrics.lines;
            // Unwrapped lines are aligned here, in the field's box (Pango would align them on
            // the widest line instead).
            double offset = wrap ? 0 : (block.width - width) * alignment;
            placeRuns(pango_layout_iter_get_line_readonly(it), units(logical.x) + offset,
                      units(pango_layout_iter_get_baseline(it)), f.color, laid.runs);
        } while (pango_layout_iter_next_line(it));
        // The runs just recorded outlive the iterator because the lines belong to the layout.
        // Changing its text, width or attributes after this point would free them.
        pango_layout_iter_free(it);
        for (const PlacedRun& run : laid.runs) {
            PangoRectangle ink;
            // Ink extents are relative to the run's origin on the baseline, with negative y above
            // it, so adding the run's position brings them into block coordinates.
            pango_glyph_string_extents(run.glyphs, run.font, &ink, nullptr);
            laid.ink = laid.ink.united(
                {run.x + units(ink.x), run.y + units(ink.y), units(ink.width), units(ink.height)});
        }
        PangoRectangle all;
        // The height covers all lines with the leading between them, empty lines included, whereas
        // the width above is that of the widest line and not of the box.
        pango_layout_get_extents(laid.layout, nullptr, &all);
        laid.metrics.height = units(all.height);
        return laid;
    }

    static void placeRuns(PangoLayoutLine* line, double x, double baseline,
                          std::uint32_t defaultColour, std::vector<PlacedRun>& out) {
        for (GSList* l = line->runs; l; l = l->next) {
            auto* run = static_cast<PangoLayoutRun*>(l->data);
            // y grows downwards while a positive y_offset raises the run, hence the subtraction.
            out.push_back({x, baseline - units(run->y_offset), run->item->analysis.font,
                           run->glyphs, runColour(run, defaultColour)});
            x += units(pango_glyph_string_get_width(run->glyphs));
        }
    }
};

PangoTextLayout::PangoTextLayout() : impl_(std::make_unique<Impl>()) {
}
// Defaulted here, where Impl is complete, because destroying the unique_ptr needs its full
// definition.
PangoTextLayout::~PangoTextLayout() = default;

rt::TextMetrics PangoTextLayout::measure(const rt::TextBlock& block) {
    return impl_->laidOut(block).metrics;
}

rt::Rect PangoTextLayout::inkBounds(const rt::TextBlock& block) {
    return impl_->laidOut(block).ink;
}

void PangoTextLayout::draw(cairo_t* cr, const rt::TextBlock& block,
                           const rt::ColorTransform& colour, double alpha) {
    // Written as a negation so that a NaN alpha returns as well.
    if (!(alpha > 0)) return;
    // Runs are drawn one by one in their span's colour through the transform, so that colour
    // and opacity never change the cached layout.
    for (const Impl::PlacedRun& run : impl_->laidOut(block).runs) {
        // The run goes in fully opaque, so the alpha byte that comes back is the transform's own
        // contribution. It is then scaled by `alpha` and capped at 1.
        std::uint32_t argb = colour.apply(0xFF000000u | run.rgb);
        double opacity = std::min(1.0, (argb >> 24) / 255.0 * alpha);
        if (opacity <= 0) continue;
        cairo_set_source_rgba(cr, (argb >> 16 & 0xFF) / 255.0, (argb >> 8 & 0xFF) / 255.0,
                              (argb & 0xFF) / 255.0, opacity);
        cairo_move_to(cr, run.x, run.y);
        pango_cairo_show_glyph_string(cr, run.font, run.glyphs);
    }
    // cairo_move_to() leaves a current point behind, which would otherwise become part of the
    // caller's next path.
    cairo_new_path(cr);
}

std::vector<std::string> PangoTextLayout::familiesUsed(const rt::TextBlock& block) {
    std::vector<std::string> result;
    // Gives one name per run, repeats included. These are the fonts Pango settled on, which can
    // differ from the requested family for characters it lacks.
    for (const Impl::PlacedRun& run : impl_->laidOut(block).runs) {
        PangoFontDescription* description = pango_font_describe(run.font);
        result.emplace_back(pango_font_description_get_family(description));
        pango_font_description_free(description);
    }
    return result;
}

}  // namespace glintory::platform
