// The rule for store names.
#include "platform/key_value_store.h"

namespace glintory::platform {

// Accepts a name only when it is non-empty and made wholly of ASCII letters, digits, underscores
// and hyphens; dots, slashes and spaces are refused.
bool isValidStoreName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-';
        if (!allowed) return false;
    }
    return true;
}

}  // namespace glintory::platform
