// Code classes attached to symbols by class name.
#include "runtime/class_registry.h"

namespace glintory::rt {

void ClassRegistry::add(const std::string& className, Factory factory,
                        std::vector<std::string> cues) {
    entries_[className] = {std::move(factory), std::move(cues)};
}

const ClassRegistry::Entry* ClassRegistry::find(const std::string& className) const {
    auto it = entries_.find(className);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace glintory::rt
