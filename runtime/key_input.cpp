// Names of keys and pad buttons.
#include "runtime/key_input.h"

#include <array>
#include <cctype>
#include <utility>

namespace glintory::rt {

namespace {

// Translates between the written names of keys or pad buttons and Key values, using two tables
// searched from the top. keyFromName strips modifiers and then searches the keyboard table,
// padButtonFromName searches the pad table, and both ignore case through sameLetters. keyName
// scans the same tables by value, so order matters: "Enter" stands before "Return" and is the name
// written for Key::Enter.
constexpr std::array<std::pair<std::string_view, Key>, 17> kKeyNames{{
    {"Tab", Key::Tab},
    {"Enter", Key::Enter},
    {"Space", Key::Space},
    {"Escape", Key::Escape},
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"Up", Key::Up},
    {"Down", Key::Down},
    {"PageUp", Key::PageUp},
    {"PageDown", Key::PageDown},
    {"Home", Key::Home},
    {"End", Key::End},
    {"L", Key::L},
    {"F11", Key::F11},
    {"Q", Key::Q},
    {"Ctrl", Key::Ctrl},
    {"Return", Key::Enter},
}};

constexpr std::array<std::pair<std::string_view, Key>, 11> kPadNames{{
    {"A", Key::PadA},
    {"B", Key::PadB},
    {"X", Key::PadX},
    {"Y", Key::PadY},
    {"Start", Key::PadStart},
    {"Back", Key::PadBack},
    {"Up", Key::PadUp},
    {"Down", Key::PadDown},
    {"Left", Key::PadLeft},
    {"Right", Key::PadRight},
    {"RightShoulder", Key::PadRightShoulder},
}};

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts are needed because tolower is undefined for negative char values other than EOF.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
}

template <std::size_t N>
std::optional<Key> lookup(const std::array<std::pair<std::string_view, Key>, N>& names,
                          std::string_view name) {
    for (const auto& [n, key] : names)
        if (sameLetters(n, name)) return key;
    return std::nullopt;
}

}  // namespace

std::optional<KeyPress> keyFromName(std::string_view name) {
    KeyPress press;
    // Repeats until no prefix matches, so modifiers may come in either order: "ctrl+shift+q" loses
    // "ctrl+" in the first pass and "shift+" in the second, leaving "q".
    for (bool more = true; more;) {
        more = false;
        for (auto [prefix, flag] : {std::pair{std::string_view("Shift+"), &press.shift},
                                    std::pair{std::string_view("Ctrl+"), &press.ctrl}}) {
            // Strictly longer, so a bare "Ctrl+" is not stripped to nothing; it fails the lookup
            // instead.
            if (name.size() > prefix.size() && sameLetters(name.substr(0, prefix.size()), prefix)) {
                *flag = true;
                name.remove_prefix(prefix.size());
                more = true;
            }
        }
    }
    auto key = lookup(kKeyNames, name);
    // The comparison relies on the enum listing keyboard keys before PadA.
    if (!key || *key >= Key::PadA) return std::nullopt;
    press.key = *key;
    return press;
}

std::optional<Key> padButtonFromName(std::string_view name) {
    return lookup(kPadNames, name);
}

std::string keyName(const KeyPress& press) {
    // Ctrl is written first whatever order was read, so "Shift+Ctrl+Q" comes back as
    // "Ctrl+Shift+Q".
    std::string out = std::string(press.ctrl ? "Ctrl+" : "") + (press.shift ? "Shift+" : "");
    for (const auto& [n, key] : kPadNames)
        if (key == press.key) return out + "Pad" + std::string(n);
    for (const auto& [n, key] : kKeyNames)
        if (key == press.key) return out + std::string(n);
    return out + "?";
}

}  // namespace glintory::rt
