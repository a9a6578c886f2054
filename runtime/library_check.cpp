// The sweep over a whole asset library.
#include "runtime/library_check.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string_view>

#include "runtime/asset_library.h"

namespace glintory::rt {

namespace {

// Walks a whole asset library and gathers each broken reference as a line of text in one report,
// instead of stopping at the first. run begins by recording which symbols place which, because cue
// checks climb that graph upwards. It then checks each symbol's instances, masks and timeline, and
// ends with a search for symbols that contain themselves. The library is only read; the report and
// the placement map are the state the checks share.
struct Checker {
    const AssetLibrary& lib;
    LibraryReport report;
    std::map<std::string, std::set<std::string>> placedBy;  ///< symbol → symbols placing it

    void fail(const Symbol& s, const std::string& what) {
        report.errors.push_back(s.sourceFile + ": " + s.name + ": " + what);
    }

    // An unregistered class answers nothing, so the result is false rather than an error; run
    // reports the missing class itself.
    bool classAnswers(const std::string& className, const std::string& cue) const {
        const ClassRegistry::Entry* e = lib.classes().find(className);
        return e && std::find(e->cues.begin(), e->cues.end(), cue) != e->cues.end();
    }

    /// The symbol itself or any symbol up its placement graph answers `cue`.
    bool cueResolves(const Symbol& s, const std::string& cue) const {
        // Visited names are skipped, which keeps the climb finite when symbols place each other in
        // a circle; checkCycles reports such circles only after this has run.
        std::set<std::string> seen;
        std::vector<std::string> todo{s.name};
        bool reachedUnplaced = false;
        while (!todo.empty()) {
            std::string name = todo.back();
            todo.pop_back();
            if (!seen.insert(name).second) continue;
            const Symbol* sym = lib.symbol(name);
            if (sym && classAnswers(sym->className, cue)) return true;
            auto it = placedBy.find(name);
            if (it == placedBy.end() || it->second.empty())
                reachedUnplaced = true;
            else
                for (auto& p : it->second)
                    todo.push_back(p);
        }
        // Still false only when every way up leads round a placement cycle, so there is no topmost
        // symbol that code could create.
        if (!reachedUnplaced) return false;
        // Created by code: any class may end up owning it.
        for (auto& [name, entry] : lib.classes().entries())
            if (std::find(entry.cues.begin(), entry.cues.end(), cue) != entry.cues.end())
                return true;
        return false;
    }

    // Checks references, spans and keyframes, and that a name means one instance on a given frame.
    // The spans are collected across all layers, since names are shared by the whole symbol.
    void checkInstances(const Symbol& s) {
        std::map<std::string, std::vector<std::pair<int, int>>> namedSpans;
        for (const LayerDef& layer : s.layers) {
            for (const InstanceDef& in : layer.instances) {
                ++report.instances;
                std::string what = "layer \"" + layer.name + "\" instance \"" + in.name + "\"";
                // An end past the timeline is cut, not reported: with 10 frames, a span of 4..99
                // is treated as 4..10.
                int last = std::min(in.to, s.frames);
                if (in.kind == InstanceDef::Kind::Symbol && !lib.symbol(in.ref))
                    fail(s, what + ": no symbol \"" + in.ref + "\"");
                if (in.kind == InstanceDef::Kind::Picture && !lib.picture(in.ref))
                    fail(s, what + ": no picture \"" + in.ref + "\"");
                // Uses the cut end, so with 10 frames both 12..20 (starts too late) and 5..3 (ends
                // before it starts) are reported.
                if (in.from < 1 || in.from > s.frames || last < in.from)
                    fail(s, what + ": frames " + std::to_string(in.from) + ".." +
                                std::to_string(in.to) + " lie outside 1.." +
                                std::to_string(s.frames));
                // Zero lies below the first valid frame. Only neighbours are compared, so finding
                // duplicates counts on keyframes being listed in frame order.
                int prev = 0;
                for (const Keyframe& k : in.keyframes) {
                    if (k.frame < in.from || k.frame > last)
                        fail(s,
                             what + ": keyframe " + std::to_string(k.frame) + " outside its span");
                    if (k.frame == prev)
                        fail(s, what + ": two keyframes on frame " + std::to_string(k.frame));
                    prev = k.frame;
                }
                if (!in.name.empty()) {
                    // Both ends are inclusive: spans 1..5 and 5..8 share frame 5 and clash, while
                    // 1..5 and 6..8 may use the same name.
                    for (auto& [a, b] : namedSpans[in.name])
                        if (in.from <= b && a <= last) fail(s, what + ": instance name used twice");
                    namedSpans[in.name].emplace_back(in.from, last);
                }
            }
        }
    }

    /// The symbol of the clip instance at the dotted `path` of instance names below `s`.
    const Symbol* childSymbol(const Symbol& s, const std::string& path) const {
        // Takes one name off the path per round: "panel.button" finds "panel" in this symbol, then
        // "button" in the symbol that instance refers to. The first match in layer order wins, and
        // a name that leads to no symbol ends the walk with null. An empty path gives the starting
        // symbol.
        const Symbol* at = &s;
        std::string_view rest = path;
        while (at && !rest.empty()) {
            auto dot = rest.find('.');
            std::string_view name = rest.substr(0, dot);
            const Symbol* next = nullptr;
            for (const LayerDef& layer : at->layers)
                for (const InstanceDef& in : layer.instances)
                    if (!next && in.name == name && in.kind == InstanceDef::Kind::Symbol)
                        next = lib.symbol(in.ref);
            at = next;
            rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
        }
        return at;
    }

    /// A mask is another instance of the same symbol, present wherever what it masks is, and
    /// serves one instance only.
    void checkMasks(const Symbol& s) {
        // Keeps the first instance each mask serves, so that a second use can name it in the
        // error.
        std::map<std::string, std::string> served;  // mask → the instance it masks
        for (const LayerDef& layer : s.layers) {
            for (const InstanceDef& in : layer.instances) {
                if (in.mask.empty()) continue;
                std::string what = "layer \"" + layer.name + "\" instance \"" + in.name + "\"";
                const InstanceDef* mask = nullptr;
                // Compares addresses to keep an instance from being found as its own mask.
                for (const LayerDef& l : s.layers)
                    for (const InstanceDef& other : l.instances)
                        if (!mask && &other != &in && other.name == in.mask) mask = &other;
                if (!mask) {
                    fail(s, what + ": no instance \"" + in.mask + "\" to mask it");
                    continue;
                }
                // Both ends are cut to the timeline first, so with 10 frames a mask ending at 20
                // still covers an instance ending at 30.
                if (mask->from > in.from ||
                    std::min(mask->to, s.frames) < std::min(in.to, s.frames))
                    fail(s,
                         what + ": its mask \"" + in.mask + "\" is not present on all its frames");
                // emplace leaves an existing entry alone, so every later clash is reported against
                // the first instance served.
                auto [it, first] = served.emplace(in.mask, in.name);
                if (!first)
                    fail(s,
                         what + ": mask \"" + in.mask + "\" already masks \"" + it->second + "\"");
            }
        }
    }

    void checkTimeline(const Symbol& s) {
        if (s.frames < 1) fail(s, "frames must be at least 1");
        for (auto& [label, f] : s.labels)
            if (f < 1 || f > s.frames)
                fail(s, "label \"" + label + "\" on frame " + std::to_string(f) +
                            " outside the timeline");
        for (auto& [frame, actions] : s.scripts) {
            if (frame > s.frames)
                fail(s, "script on frame " + std::to_string(frame) + " outside the timeline");
            for (const FrameAction& a : actions) {
                ++report.scriptActions;
                std::string where = "script of frame " + std::to_string(frame) + ": ";
                if (a.kind == FrameAction::Kind::Goto) {
                    // An empty child means the clip's own timeline, as it does in
                    // FrameScriptRunner::runActions.
                    const Symbol* moved = a.child.empty() ? &s : childSymbol(s, a.child);
                    if (!moved) {
                        fail(s, where + "goto on \"" + a.child + "\", which is no child clip");
                        // Without a target there is no timeline to hold the label or frame
                        // against.
                        continue;
                    }
                    std::string whose = a.child.empty() ? "" : " of \"" + a.child + "\"";
                    // A label takes precedence over the frame number, matching runActions; the
                    // frame is checked only when the label is empty.
                    if (!a.label.empty() && !moved->labels.count(a.label))
                        fail(s, where + "goto to unknown label \"" + a.label + "\"" + whose);
                    // Stricter than playback: a goto to frame 12 of a 10-frame clip would be
                    // clamped to 10 by MovieClip::gotoFrame, but is an error here.
                    if (a.label.empty() && (a.frame < 1 || a.frame > moved->frames))
                        fail(s, where + "goto to frame " + std::to_string(a.frame) +
                                    " outside the timeline" + whose);
                }
                if (a.kind == FrameAction::Kind::Cue && !cueResolves(s, a.label))
                    fail(s, where + "cue \"" + a.label +
                                "\" is answered by no class that can own this clip");
            }
        }
    }

    void checkCycles() {
        // A depth-first walk in which a name not yet seen reads as 0. Meeting a symbol in state 1
        // means it is still open further up the walk. If A places B and B places A, the walk opens
        // A, then B, finds A open and reports B as containing itself through "A". A symbol shared
        // by two parents is done by the second meeting and is neither reported nor walked again.
        std::map<std::string, int> state;  // 1 visiting, 2 done
        std::function<void(const Symbol&)> visit = [&](const Symbol& s) {
            state[s.name] = 1;
            for (const LayerDef& layer : s.layers)
                for (const InstanceDef& in : layer.instances) {
                    if (in.kind != InstanceDef::Kind::Symbol) continue;
                    const Symbol* child = lib.symbol(in.ref);
                    if (!child) continue;
                    if (state[child->name] == 1)
                        fail(s, "contains itself through \"" + child->name + "\"");
                    else if (state[child->name] == 0)
                        visit(*child);
                }
            state[s.name] = 2;
        };
        for (auto& [name, s] : lib.symbols())
            if (state[name] == 0) visit(s);
    }

    void run() {
        // Must be complete before any timeline is checked, because cueResolves would take a symbol
        // without an entry for one that nobody places.
        for (auto& [name, s] : lib.symbols())
            for (const LayerDef& layer : s.layers)
                for (const InstanceDef& in : layer.instances)
                    if (in.kind == InstanceDef::Kind::Symbol) placedBy[in.ref].insert(name);
        report.symbols = static_cast<int>(lib.symbols().size());
        report.pictures = static_cast<int>(lib.pictures().size());
        for (auto& [name, s] : lib.symbols()) {
            // A class named like its symbol needs no registration; only a differing name must be
            // found in the registry.
            if (s.className != s.name && !lib.classes().find(s.className))
                fail(s, "class \"" + s.className + "\" is not registered");
            checkInstances(s);
            checkMasks(s);
            checkTimeline(s);
        }
        checkCycles();
    }
};

}  // namespace

// The Checker holds a reference to the library and lives only for this call, so each sweep starts
// with zero counts.
LibraryReport checkLibrary(const AssetLibrary& library) {
    Checker c{library, {}, {}};
    c.run();
    return c.report;
}

}  // namespace glintory::rt
