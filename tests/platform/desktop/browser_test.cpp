// Which addresses reach the system browser, and that the launcher sees them unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/gio_browser.h"

namespace glintory::platform {
namespace {

// Runs one table of addresses first through isWebAddress alone and then through GioBrowser::open,
// so the two have to agree on each row. The second test gives GioBrowser a launcher that records
// what it receives, which shows that accepted addresses arrive unchanged and in table order while
// refused ones do not arrive. At the end the same launcher is switched to failure, to show that
// open hands the launcher's result back.
struct AddressCase {
    const char* url;
    bool accepted;
};

const AddressCase kAddresses[] = {
    {"http://example.com", true},
    {"https://example.com/path?q=1#top", true},
    {"http://127.0.0.1:8080/ad.html", true},
    {"https://user@example.com/", true},
    {"http://[::1]:8080/", true},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"ftp://example.com/file", false},
    {"", false},
    {"http://", false},
    {"https:///path", false},
    {"http://:80/", false},
    {"http://user@/", false},
    {"http://[::1/", false},
    {"http:example.com", false},
    {" http://example.com", false},
    {"http://example.com/\nX-Injected: 1", false},
    {"http://example.com/\t", false},
    {"http://example.com/\x7f", false},
};

TEST(WebAddressTest, OnlyHttpAndHttpsWithAHostAndNoControlCharacters) {
    for (const AddressCase& c : kAddresses) {
        EXPECT_EQ(isWebAddress(c.url), c.accepted) << '"' << c.url << '"';
    }
}

TEST(GioBrowserTest, RefusedAddressesNeverReachTheLauncher) {
    std::vector<std::string> launched;
    bool launchSucceeds = true;
    GioBrowser browser([&](const std::string& url) {
        launched.push_back(url);
        return launchSucceeds;
    });

    std::vector<std::string> expected;
    for (const AddressCase& c : kAddresses) {
        EXPECT_EQ(browser.open(c.url), c.accepted) << c.url;
        if (c.accepted) expected.push_back(c.url);
    }
    // Comparing whole vectors checks spelling, order and count together: the five accepted rows
    // must give five entries, and a refused address that slipped through would be a sixth.
    EXPECT_EQ(launched, expected);

    launchSucceeds = false;
    EXPECT_FALSE(browser.open("https://example.com/"));
}

}  // namespace
}  // namespace glintory::platform
