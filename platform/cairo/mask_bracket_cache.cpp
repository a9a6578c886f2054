// Mask brackets drawn alone on images over their whole area; kept ones are looked up by a hash of
// their commands and checked command by command, least recently used first out.
#include "platform/cairo/mask_bracket_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/cairo/surface_cache.h"

namespace glintory::platform {

namespace {

// Draws a mask bracket on a transparent image of its own and paints that image onto the target at
// whole device pixels. With the cache, the first sight of a bracket only records its commands and
// stage, the second keeps the image, and later ones paint the kept image. Entries sit in a list
// with the latest used in front, while an index from hash to list position finds them. A false
// return means nothing was painted, and the caller has to draw the bracket itself.
constexpr double kLargestSide = 4096;  // device pixels; larger brackets are drawn in place
// Entries without an image add no bytes, so the byte budget alone would not limit their number.
constexpr std::size_t kMostEntries = 512;

/// A bracket's pixels on an image of its own, and where the image's corner lies on the device.
struct Alone {
    cairo_surface_t* surface = nullptr;
    int x = 0;
    int y = 0;
};

/// True when `commands[begin..end]` is a whole bracket: cut short, it draws nothing.
bool wholeBracket(const rt::RenderList& commands, std::size_t begin, std::size_t end) {
    return begin < end && end < commands.size() &&
           commands[begin].kind == rt::RenderKind::BeginMask &&
           commands[end].kind == rt::RenderKind::EndMasked;
}

/// The bracket `commands[begin..end]` drawn on a transparent image over its area on whole device
/// pixels (as it is clipped when drawn in place); no surface when the area is empty or too large.
Alone drawAlone(const cairo_matrix_t& stage, const rt::RenderList& commands, std::size_t begin,
                std::size_t end, const DrawList& draw) {
    // The same outward rounding as for a bracket drawn in place. At a stage scale of 2, an area
    // from 3.3 to 7.3 maps to 6.6 and 14.6, giving corner 6 and width 9.
    const rt::Rect& area = commands[begin].area;
    double l = area.x, t = area.y, r = area.right(), b = area.bottom();
    cairo_matrix_transform_point(&stage, &l, &t);
    cairo_matrix_transform_point(&stage, &r, &b);
    const double x0 = std::floor(std::min(l, r)), y0 = std::floor(std::min(t, b));
    const double width = std::ceil(std::max(l, r)) - x0, height = std::ceil(std::max(t, b)) - y0;
    // Has to precede the casts to int: the negated form also rejects NaN, and the limits reject an
    // infinite size.
    if (!(width >= 1 && height >= 1 && width <= kLargestSide && height <= kLargestSide)) return {};
    const PixelArea pixels{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(width),
                           static_cast<int>(height)};
    // `end` is the position of the closing marker itself, hence the 1 added to copy it too.
    const rt::RenderList bracket(commands.begin() + static_cast<std::ptrdiff_t>(begin),
                                 commands.begin() + static_cast<std::ptrdiff_t>(end) + 1);
    return {drawnOnImage(stage, pixels, bracket, draw), pixels.x, pixels.y};
}

void paintAlone(cairo_t* cr, const Alone& alone) {
    cairo_save(cr);
    // The stage is already in the pixels, so the image goes down one to one at its whole-pixel
    // corner, without resampling.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, alone.surface, alone.x, alone.y);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The result depends on order, so the same values in another sequence normally give another hash.
std::uint64_t mixed(std::uint64_t hash, std::uint64_t value) {
    return hash ^ (value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2));
}

// Hashes the representation, not the value: 0.0 and -0.0 compare equal but hash apart, which can
// cost a redraw but never a wrong picture.
std::uint64_t bitsOf(double d) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

std::uint64_t addressOf(const void* p) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
}

// Takes in only part of each command, for instance the corner of its area but not the size. That
// is enough because find() compares the commands themselves before an entry is used.
std::uint64_t hashOf(const cairo_matrix_t& stage, const rt::RenderList& commands, std::size_t begin,
                     std::size_t end) {
    std::uint64_t hash = 0;
    for (double d : {stage.xx, stage.yx, stage.xy, stage.yy, stage.x0, stage.y0})
        hash = mixed(hash, bitsOf(d));
    for (std::size_t i = begin; i <= end; ++i) {
        const rt::RenderCommand& c = commands[i];
        hash = mixed(hash, static_cast<std::uint64_t>(c.kind));
        for (double d : {c.world.a, c.world.b, c.world.c, c.world.d, c.world.tx, c.world.ty,
                         c.alpha, c.colour.redMultiplier, c.colour.alphaMultiplier,
                         c.colour.redOffset, c.area.x, c.area.y})
            hash = mixed(hash, bitsOf(d));
        hash = mixed(
            hash, addressOf(c.picture.get()) ^ addressOf(c.shape.get()) ^ addressOf(c.text.get()));
    }
    return hash;
}

}  // namespace

// The returned surface belongs to the caller. A negative `background` leaves the new image as it
// is; otherwise it is a grey level, from 0 for black to 1 for white.
cairo_surface_t* drawnOnImage(const cairo_matrix_t& stage, const PixelArea& area,
                              const rt::RenderList& commands, const DrawList& draw,
                              double background) {
    cairo_surface_t* surface = newImage(area.width, area.height);
    if (!surface) return nullptr;
    cairo_t* cr = cairo_create(surface);
    if (background >= 0) {
        cairo_set_source_rgb(cr, background, background, background);
        cairo_paint(cr);
    }
    // Moves the area's corner to the image's origin: with a stage offset of 100 and an area
    // starting at 90, drawing starts from 10. The offset is in device pixels, so the scale does
    // not enter into it.
    cairo_matrix_t shifted = stage;
    shifted.x0 -= area.x;
    shifted.y0 -= area.y;
    cairo_set_matrix(cr, &shifted);
    draw(cr, commands);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

// Draws, paints and discards, keeping nothing. False when the bracket is cut short or no image
// could be made for it.
bool paintBracketAlone(cairo_t* cr, const cairo_matrix_t& stage, const rt::RenderList& commands,
                       std::size_t begin, std::size_t end, const DrawList& draw) {
    if (!wholeBracket(commands, begin, end)) return false;
    const Alone alone = drawAlone(stage, commands, begin, end, draw);
    if (!alone.surface) return false;
    paintAlone(cr, alone);
    cairo_surface_destroy(alone.surface);
    return true;
}

MaskBracketCache::~MaskBracketCache() {
    for (Entry& entry : entries_)
        if (entry.surface) cairo_surface_destroy(entry.surface);
}

bool MaskBracketCache::paint(cairo_t* cr, const cairo_matrix_t& stage,
                             const rt::RenderList& commands, std::size_t begin, std::size_t end,
                             const DrawList& draw) {
    if (!wholeBracket(commands, begin, end)) return false;
    const std::uint64_t hash = hashOf(stage, commands, begin, end);
    // The stage is part of the match, so a bracket drawn at another scale or position gets an
    // entry of its own.
    auto it = find(hash, stage, commands, begin, end);
    if (it == entries_.end()) {
        // Seen once: remembered, not kept (a bracket that changes every frame would only churn).
        Entry entry;
        entry.hash = hash;
        entry.stage = stage;
        entry.commands.assign(commands.begin() + static_cast<std::ptrdiff_t>(begin),
                              commands.begin() + static_cast<std::ptrdiff_t>(end) + 1);
        entries_.push_front(std::move(entry));
        // List positions stay valid while other entries come, go or move, which is what lets the
        // index store them. Each entry must have exactly one index record.
        index_.emplace(hash, entries_.begin());
        // The new entry is in front and trimming works from the back, so it stays.
        trim();
        return paintBracketAlone(cr, stage, commands, begin, end, draw);
    }
    // Marks the entry as latest used by relinking it; `it` and the index record still refer to it.
    entries_.splice(entries_.begin(), entries_, it);
    if (!it->surface) {
        const Alone alone = drawAlone(stage, commands, begin, end, draw);
        if (!alone.surface) return false;
        const std::size_t bytes =
            static_cast<std::size_t>(cairo_image_surface_get_stride(alone.surface)) *
            static_cast<std::size_t>(cairo_image_surface_get_height(alone.surface));
        // With a budget of 16 MiB, an image over 4 MiB is painted and thrown away. Its entry stays
        // without a surface, so the next drawing takes this path again.
        if (bytes > budget_ / 4) {  // one bracket never takes the room of many
            paintAlone(cr, alone);
            cairo_surface_destroy(alone.surface);
            return true;
        }
        // From here the entry owns the surface, and drop() or the destructor releases it.
        it->surface = alone.surface;
        it->x = alone.x;
        it->y = alone.y;
        it->bytes = bytes;
        bytes_ += bytes;
        // Runs after the new bytes are counted. The entry is in front and the last one left is
        // never dropped, so `it` can still be painted below.
        trim();
    }
    paintAlone(cr, {it->surface, it->x, it->y});
    return true;
}
MaskBracketCache::Entries::iterator MaskBracketCache::find(std::uint64_t hash,
                                                           const cairo_matrix_t& stage,
                                                           const rt::RenderList& commands,
                                                           std::size_t begin, std::size_t end) {
    // Different brackets may share a hash, so every candidate is compared until one matches in
    // stage, length and the look of each command.
    auto [first, last] = index_.equal_range(hash);
    for (auto candidate = first; candidate != last; ++candidate) {
        const Entry& entry = *candidate->second;
        if (!sameMatrix(entry.stage, stage) || entry.commands.size() != end - begin + 1) continue;
        bool same = true;
        for (std::size_t i = 0; same && i < entry.commands.size(); ++i)
            same = rt::sameLook(entry.commands[i], commands[begin + i]);
        if (same) return candidate->second;
    }
    return entries_.end();
}

// Counts entries that hold pixels, leaving out brackets that are only remembered.
std::size_t MaskBracketCache::size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.surface; }));
}

// Removes the index record first, while `it` is still valid to compare with. The match is on
// position, not hash, because another entry may have the same hash.
void MaskBracketCache::drop(Entries::iterator it) {
    auto [first, last] = index_.equal_range(it->hash);
    for (auto candidate = first; candidate != last; ++candidate)
        if (candidate->second == it) {
            index_.erase(candidate);
            // Erasing made `candidate` invalid, so the loop may not advance it.
            break;
        }
    if (it->surface) cairo_surface_destroy(it->surface);
    bytes_ -= it->bytes;
    entries_.erase(it);
}

void MaskBracketCache::trim() {
    // Drops from the least recently used end, with or without an image, and always leaves one
    // entry, which paint() relies on.
    while ((bytes_ > budget_ || entries_.size() > kMostEntries) && entries_.size() > 1)
        drop(std::prev(entries_.end()));
}

}  // namespace glintory::platform
