// Resolving a redirect's target the way every HTTP backend follows it, and which redirects a
// plain request may follow.
#include "platform/http_client.h"

#include <cctype>
#include <vector>

#include "platform/browser.h"

namespace glintory::platform {

namespace {

// Takes web addresses apart and puts them back together to answer questions about redirects.
// resolveHttpLocation() splits the base, picks the target's parts by the form of the location,
// joins them and passes the result through isFetchableAddress(), while isSameHostRedirect() splits
// both addresses and compares schemes and hosts. Nothing is kept between calls.
struct Parts {
    // Owned copies, so split() may be given a temporary string.
    std::string scheme, authority, path, query;  // query with its '?', if any
};

/// Splits an absolute address; the fragment is dropped (it is never sent).
Parts split(std::string_view url) {
    Parts p;
    url = url.substr(0, url.find('#'));
    auto colon = url.find(':');
    p.scheme = std::string(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 1);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        auto end = rest.find_first_of("/?");
        p.authority = std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    }
    auto q = rest.find('?');
    p.path = std::string(rest.substr(0, q));
    if (q != std::string_view::npos) p.query = std::string(rest.substr(q));
    return p;
}

/// RFC 3986 5.2.4: "." and ".." segments removed.
std::string removeDotSegments(std::string_view path) {
    // Views into the argument, which must stay alive until the result is built.
    std::vector<std::string_view> out;
    bool absolute = path.starts_with('/');
    bool trailing = false;
    std::size_t i = absolute ? 1 : 0;
    // The bound includes the size so that a closing slash yields one last empty segment: "/a/"
    // gives "a" and "", joined again as "/a/".
    while (i <= path.size()) {
        auto slash = path.find('/', i);
        std::string_view segment =
            path.substr(i, slash == std::string_view::npos ? std::string_view::npos : slash - i);
        trailing = false;
        if (segment == ".") {
            trailing = true;
        } else if (segment == "..") {
            // With nothing left to pop, ".." is dropped: "/../a" becomes "/a".
            if (!out.empty()) out.pop_back();
            trailing = true;
        } else {
            out.push_back(segment);
        }
        if (slash == std::string_view::npos) break;
        i = slash + 1;
    }
    std::string result = absolute ? "/" : "";
    for (std::size_t k = 0; k < out.size(); ++k) {
        if (k) result += '/';
        result += out[k];
    }
    // A path that ends in a dot segment names a folder: "/a/b/.." becomes "/a/", not "/a".
    if (trailing && !result.ends_with('/')) result += '/';
    return result;
}

// A colon after a '/' or '?' does not count, so "a/b:c" is relative. "localhost:80" does pass as a
// scheme, and resolveHttpLocation() then refuses it.
bool hasScheme(std::string_view ref) {
    auto colon = ref.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    if (!std::isalpha(static_cast<unsigned char>(ref[0]))) return false;
    for (std::size_t i = 0; i < colon; ++i) {
        auto c = static_cast<unsigned char>(ref[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

/// The host of an authority, lower case, without user, port or a closing dot.
std::string hostOf(std::string_view authority) {
    if (auto at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    // A bracketed IPv6 host has colons of its own: "[::1]:8080" gives "[::1]". Without the closing
    // bracket, npos + 1 wraps to 0 and the host is empty.
    std::string_view host = authority.starts_with('[')
                                ? authority.substr(0, authority.find(']') + 1)
                                : authority.substr(0, authority.find(':'));
    if (host.ends_with('.')) host.remove_suffix(1);
    std::string lower(host);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string join(const Parts& p) {
    return p.scheme + "://" + p.authority + (p.path.empty() ? "/" : p.path) + p.query;
}

}  // namespace

bool isFetchableAddress(std::string_view url) {
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f) return false;
    }
    return isWebAddress(url);
}

std::optional<std::string> resolveHttpLocation(std::string_view base, std::string_view location) {
    for (char c : location) {
        // Bytes from 0x80 up pass here; isFetchableAddress() refuses them at the end unless they
        // were in the dropped fragment.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;
    }
    Parts b = split(base);
    Parts target;
    if (hasScheme(location)) {
        target = split(location);
        target.path = removeDotSegments(target.path);
    } else if (location.starts_with("//")) {
        target = split(b.scheme + ":" + std::string(location));
        target.path = removeDotSegments(target.path);
    } else {
        target = split(b.scheme + "://" + b.authority + "/" + std::string(location));
        target.scheme = b.scheme;
        target.authority = b.authority;
        std::string_view ref = location.substr(0, location.find('#'));
        auto q = ref.find('?');
        std::string_view refPath = ref.substr(0, q);
        target.query = q == std::string_view::npos ? "" : std::string(ref.substr(q));
        if (refPath.empty()) {
            target.path = b.path;
            if (q == std::string_view::npos) target.query = b.query;
        } else if (refPath.starts_with('/')) {
            target.path = removeDotSegments(refPath);
        } else {
            // Keeps the base path through its last slash: "/a/b" with "../c" becomes "/a/../c",
            // then "/c". A base without a path counts as "/".
            std::string dir = b.path.substr(0, b.path.rfind('/') + 1);
            if (dir.empty()) dir = "/";
            target.path = removeDotSegments(dir + std::string(refPath));
        }
    }
    for (char& c : target.scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (target.scheme != "http" && target.scheme != "https") return std::nullopt;
    std::string url = join(target);
    if (!isFetchableAddress(url)) return std::nullopt;
    return url;
}

bool isSameHostRedirect(std::string_view from, std::string_view to) {
    Parts a = split(from), b = split(to);
    for (std::string* scheme : {&a.scheme, &b.scheme})
        for (char& c : *scheme)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Going up from http to https is allowed.
    if (a.scheme == "https" && b.scheme != "https") return false;
    std::string host = hostOf(a.authority);
    // Two addresses without a host would compare equal, so an empty host is refused first.
    return !host.empty() && host == hostOf(b.authority);
}

}  // namespace glintory::platform
