// The bot's view of the stage.
#include "apps/tools/bot/screen.h"

#include "runtime/movie_clip.h"
#include "runtime/symbol.h"
#include "runtime/text_field.h"

namespace glintory::bot {

namespace {

const rt::Rect kStageRect{0, 0, rt::Stage::kWidth, rt::Stage::kHeight};

// Empty for an object that is no movie clip or has no symbol; the constructor then falls back on
// the instance name.
std::string symbolName(const rt::DisplayObject& o) {
    auto* clip = dynamic_cast<const rt::MovieClip*>(&o);
    return clip && clip->symbol() ? clip->symbol()->name : std::string();
}

// The length test keeps out a bare "Scene".
bool isScene(const std::string& name) {
    return name.size() > 5 && name.ends_with("Scene");
}

// The tail must start right after a dot: "talkPop.closeButton" matches "closeButton",
// "bigcloseButton" does not.
bool matches(std::string_view path, std::string_view name) {
    if (path == name) return true;
    return path.size() > name.size() && path.ends_with(name) &&
           path[path.size() - name.size() - 1] == '.';
}

/// True when `path` holds the segment `name` (or `name` is empty).
bool inside(std::string_view path, std::string_view name) {
    if (name.empty()) return true;
    // A hit within a longer segment does not count, so the search resumes one character on: in
    // "datePopX.datePop" the hit at 0 fails on the X, the one at 9 succeeds.
    for (std::size_t at = path.find(name); at != std::string_view::npos;
         at = path.find(name, at + 1)) {
        bool starts = at == 0 || path[at - 1] == '.';
        std::size_t end = at + name.size();
        if (starts && (end == path.size() || path[end] == '.')) return true;
    }
    return false;
}

}  // namespace

Screen::Screen(rt::Stage& stage) : stage_(stage) {
    // The game's root holds the scenes, the loading cover and the overlays over them.
    rt::DisplayObjectContainer* root = &stage.root();
    if (root->numChildren() == 1)
        if (auto* only = dynamic_cast<rt::DisplayObjectContainer*>(root->childAt(0))) root = only;
    bool sceneSeen = false;
    for (const auto& child : root->children()) {
        if (!child->visible()) continue;
        std::string name = symbolName(*child);
        // Children come back to front, so a later scene forgets the cover and overlay behind it.
        // Entries of an earlier scene stay, but lookups start at the end of the list and meet the
        // newer ones first.
        if (isScene(name)) {
            scene_ = name;
            sceneSeen = true;
            covered_ = false;
            overlay_.clear();
            walkChildren(*child, "");
        } else if (name == "Loading") {
            // A cover faded to alpha 0 hides nothing. Its children are not walked, so lookups do
            // not find them.
            covered_ = child->alpha() > 0;
        } else if (sceneSeen) {
            if (!name.empty()) overlay_ = name;
            // Paths in an overlay begin with its class, or with its instance name when it has
            // none, whereas paths in a scene leave the scene out.
            walkChildren(*child, name.empty() ? child->name() : name);
        }
    }
}

void Screen::walk(rt::DisplayObject& o, const std::string& path) {
    if (!o.visible() || o.maskTarget()) return;
    std::string here = path;
    // An unnamed object adds no entry and no segment: "b" in an unnamed clip in "a" is "a.b".
    if (!o.name().empty()) {
        here = path.empty() ? o.name() : path + "." + o.name();
        entries_.push_back({&o, here});
    }
    walkChildren(o, here);
}

void Screen::walkChildren(rt::DisplayObject& o, const std::string& path) {
    if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(&o))
        for (const auto& child : c->children())
            walk(*child, path);
}

const Screen::Entry* Screen::lookup(std::string_view name) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (matches(it->path, name)) return &*it;
    return nullptr;
}

Seen Screen::describe(const Entry& e) const {
    // A description can take up to 26 hit tests, so it is kept with the entry; it holds as long as
    // the stage has not changed.
    if (!e.seen) e.seen = describeAnew(e);
    return *e.seen;
}

Seen Screen::describeAnew(const Entry& e) const {
    Seen s;
    s.path = e.path;
    s.bounds = e.object->boundsIn(nullptr);
    rt::Rect area = s.bounds.intersected(kStageRect);
    if (area.empty()) return s;
    // The middle first, then a grid over the bounds: the first point whose tap reaches it.
    constexpr int kGrid = 5;
    // The grid takes the middle of each cell: a width of 100 from 0 gives 10, 30, 50, 70 and 90.
    // An object that shows just between the probes counts as not touchable.
    std::vector<rt::Point> probes{{area.x + area.width / 2, area.y + area.height / 2}};
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i)
            probes.push_back({area.x + area.width * (i + 0.5) / kGrid,
                              area.y + area.height * (j + 0.5) / kGrid});
    for (rt::Point p : probes) {
        rt::DisplayObject* hit = stage_.objectUnder(p);
        // The hit may be a part deep inside the object; when something in front takes the tap, the
        // next probe is tried.
        if (hit && hit->isInside(e.object)) {
            s.tap = p;
            s.touchable = true;
            break;
        }
    }
    return s;
}

std::optional<Seen> Screen::find(std::string_view name) const {
    // Takes the frontmost match even when no tap reaches it, unlike touchable(), which goes on to
    // the ones behind.
    const Entry* e = lookup(name);
    if (!e) return std::nullopt;
    return describe(*e);
}

std::optional<Seen> Screen::touchable(std::string_view name, std::string_view within) const {
    // Several objects may carry the name; the frontmost one a tap reaches counts.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (!matches(it->path, name) || !inside(it->path, within)) continue;
        Seen s = describe(*it);
        if (s.touchable) return s;
    }
    return std::nullopt;
}

bool Screen::reaches(rt::Point p, std::string_view name) const {
    // Climbs from the object hit through its parents, comparing the instance name alone, not a
    // dotted path.
    for (const rt::DisplayObject* o = stage_.objectUnder(p); o; o = o->parent())
        if (o->name() == name) return true;
    return false;
}

std::string Screen::text(std::string_view name, std::string_view within) const {
    // A match that is no text field is passed over. An empty result can also mean a field with no
    // text.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (matches(it->path, name) && inside(it->path, within))
            if (auto* field = dynamic_cast<rt::TextField*>(it->object)) return field->text();
    return {};
}

int Screen::frame(std::string_view name) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (matches(it->path, name))
            if (auto* clip = dynamic_cast<rt::MovieClip*>(it->object)) return clip->currentFrame();
    return 0;
}

std::vector<Seen> Screen::everything() const {
    std::vector<Seen> all;
    all.reserve(entries_.size());
    for (const Entry& e : entries_)
        all.push_back(describe(e));
    return all;
}

}  // namespace glintory::bot

namespace glintory::bot {

void Screen::dump(std::ostream& out) const {
    out << "screen: " << (scene_.empty() ? "(no scene)" : scene_) << (covered_ ? " (covered)" : "")
        << (overlay_.empty() ? "" : " under " + overlay_) << "\n";
    for (const Entry& e : entries_) {
        Seen s = describe(e);
        // Whole pixels, cut toward zero: 12.9 prints as 12.
        out << (s.touchable ? "  T " : "    ") << s.path << " [" << int(s.bounds.x) << ","
            << int(s.bounds.y) << " " << int(s.bounds.width) << "x" << int(s.bounds.height) << "]";
        if (auto* clip = dynamic_cast<rt::MovieClip*>(e.object))
            out << " frame " << clip->currentFrame();
        if (auto* field = dynamic_cast<rt::TextField*>(e.object))
            out << " \"" << field->text() << "\"";
        out << "\n";
    }
}

}  // namespace glintory::bot
