// The sample answers of glintory-server for every path of the game's web service table: ad
// pages, the NG list, the install and movie answers, the browser pages and push registration.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace glintory::server {

struct Site {
    std::string base;             ///< "http://127.0.0.1:PORT", the start of every link
    std::string prefix = "tarn";  ///< the app prefix in ad and install paths
};

struct PageRequest {
    std::string path;
    std::map<std::string, std::string> query;  ///< decoded
};

struct PageAnswer {
    int status = 200;
    std::string contentType = "text/html; charset=utf-8";
    std::string body;
    std::string location;  ///< for a redirect
};

/// The answer for `request`; unknown paths get a 404 page.
PageAnswer answerFor(const PageRequest& request, const Site& site);

/// The 404 page every unknown path (and the 404 failure mode) answers with.
PageAnswer notFoundPage(std::string_view path);

/// The text as HTML text or attribute content.
std::string escapeHtml(std::string_view text);

/// A whole UTF-8 HTML document.
std::string htmlDocument(std::string_view title, std::string_view style, std::string_view body);

/// A query value as a whole number in 1..4096, else `fallback`.
int sizeParam(const PageRequest& request, const std::string& key, int fallback);
/// A query value of six hex digits as "#RRGGBB", else `fallback`.
std::string colourParam(const PageRequest& request, const std::string& key,
                        std::string_view fallback);

// The ad-side pages (ad_pages.cpp): nullptr-free, each sized as asked.
PageAnswer slotAdPage(const PageRequest& request, const Site& site, std::string_view slot);
PageAnswer zengamenAdPage(const PageRequest& request, const Site& site);
PageAnswer wallPage(const PageRequest& request, const Site& site);
PageAnswer landingPage(const PageRequest& request, const Site& site);

}  // namespace glintory::server
