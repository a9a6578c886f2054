// Code classes attached to symbols by class name, like an editor's linkage.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<MovieClip>(const ClipArgs&)>;
    struct Entry {
        Factory factory;
        std::vector<std::string> cues;  ///< cues the class answers, for the asset checker
    };

    void add(const std::string& className, Factory factory, std::vector<std::string> cues = {});
    /// Registers T, constructed as T(const ClipArgs&).
    template <class T>
    void add(const std::string& className, std::vector<std::string> cues = {}) {
        add(
            className, [](const ClipArgs& a) { return std::make_shared<T>(a); }, std::move(cues));
    }
    const Entry* find(const std::string& className) const;
    const std::map<std::string, Entry>& entries() const { return entries_; }

private:
    std::map<std::string, Entry> entries_;
};

}  // namespace glintory::rt
