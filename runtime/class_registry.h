// Code classes attached to symbols by class name, like an editor's linkage.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display_object.h"

namespace glintory::rt {

class AssetLibrary;
class MovieClip;
struct InstanceDef;
struct Symbol;

/// What a clip class's constructor receives: its symbol, the library that builds children and,
/// for an instance of a parent's timeline, that instance. The MovieClip base gives the clip the
/// instance's name, first placement and touch settings, so a class's constructor finds itself
/// placed and what it sets there stands (the timeline later changes only what its keyframes
/// change).
struct ClipArgs {
    const Symbol& symbol;
    AssetLibrary& library;
    const InstanceDef* instance = nullptr;
};

/// A cue a code class answers and the member function that answers it. A class that answers
/// cues lists them once, as a public `static constexpr rt::Cue<T> kCues[]`: the registry takes
/// their names from there for the library check, and every clip it makes of the class answers
/// them (after the constructor; a constructor that needs them sooner calls answerCues itself).
template <class T>
struct Cue {
    const char* name;
    void (T::*handler)();
};

template <class T>
concept DeclaresCues = requires {
    T::kCues[0].handler;
};

/// Makes `clip` answer the cues of its class's table.
template <DeclaresCues T>
void answerCues(T& clip) {
    for (const Cue<T>& cue : T::kCues)
        clip.answerCue(cue.name, [&clip, handler = cue.handler] { (clip.*handler)(); });
}

class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<MovieClip>(const ClipArgs&)>;
    struct Entry {
        Factory factory;
        std::vector<std::string> cues;  ///< cues the class answers, for the asset checker
    };

    void add(const std::string& className, Factory factory, std::vector<std::string> cues = {});
    /// Registers T, constructed as T(const ClipArgs&), with the cues of its table.
    template <class T>
    void add(const std::string& className) {
        if constexpr (DeclaresCues<T>) {
            std::vector<std::string> cues;
            for (const Cue<T>& cue : T::kCues)
                cues.emplace_back(cue.name);
            add(
                className,
                [](const ClipArgs& a) {
                    auto clip = std::make_shared<T>(a);
                    answerCues(*clip);
                    return clip;
                },
                std::move(cues));
        } else {
            add(className, [](const ClipArgs& a) { return std::make_shared<T>(a); });
        }
    }
    const Entry* find(const std::string& className) const;
    const std::map<std::string, Entry>& entries() const { return entries_; }

private:
    std::map<std::string, Entry> entries_;
};

}  // namespace glintory::rt
