// Opening an address in the system browser. Only http and https addresses are ever opened.
#pragma once

#include <string>
#include <string_view>

namespace glintory::platform {

/// True for an absolute http:// or https:// address with a host and no control characters.
bool isWebAddress(std::string_view url);

class Browser {
public:
    virtual ~Browser() = default;
    /// Opens `url`; false when it is refused (not a web address) or the launch failed.
    virtual bool open(const std::string& url) = 0;
};

}  // namespace glintory::platform
