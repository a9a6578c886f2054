// The rule for which addresses may be handed to the system browser.
#include <algorithm>

#include "platform/browser.h"

namespace glintory::platform {

bool isWebAddress(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://")) {
        rest = url.substr(8);
    } else if (url.starts_with("http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    bool hasControl = std::any_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters without this cast.
        auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
    if (hasControl) return false;

    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority = authority.substr(at + 1);
    }
    std::string_view host = authority;
    if (host.starts_with('[')) {  // an IPv6 literal: [::1]:8080
        auto close = host.find(']');
        if (close == std::string_view::npos) return false;
        host = host.substr(1, close - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return !host.empty();
}

}  // namespace glintory::platform
