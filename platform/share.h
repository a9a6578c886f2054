// The system share sheet for a text, a picture and a link.
#pragma once

#include <string>
#include <vector>

namespace glintory::platform {

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    /// `png` is an encoded picture (may be empty); false when sharing is unavailable.
    virtual bool share(const std::string& text, const std::vector<unsigned char>& png,
                       const std::string& link) = 0;
};

}  // namespace glintory::platform
