// Helpers of the store tests: a scratch directory, bit-exact value comparison and printing.
#pragma once

#include <stdlib.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/store_value.h"

namespace glintory::platform {

/// A fresh directory under the system's temporary directory, removed with everything in it.
class ScratchDirectory {
  public:
    // mkdtemp replaces the X's inside the string's own buffer, so `pattern` holds the real folder
    // name only after the call. It creates the folder too, with rights for the owner alone.
    ScratchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "glintory-store-XXXXXX");
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
        path_ = pattern;
    }
    ~ScratchDirectory() { std::filesystem::remove_all(path_); }
    // Two copies would each remove the same folder, the first while the other still uses it.
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

/// Equality that tells -0.0 from 0.0 and compares NaNs by their bits.
inline bool identical(const StoreValue& a, const StoreValue& b) {
    // The kinds must match first, so the integer 1 and the real 1.0 are not identical.
    if (a.variant().index() != b.variant().index()) return false;
    if (a.isReal()) {
        return std::bit_cast<std::uint64_t>(a.asReal()) == std::bit_cast<std::uint64_t>(b.asReal());
    }
    if (!a.isArray()) return a == b;
    if (a.asArray().size() != b.asArray().size()) return false;
    // Elements go through this function again, not through ==, so a -0.0 deep inside nested arrays
    // is still told from 0.0.
    for (std::size_t i = 0; i < a.asArray().size(); ++i) {
        if (!identical(a.asArray()[i], b.asArray()[i])) return false;
    }
    return true;
}

// GoogleTest finds this by its name and namespace when a check fails. Reals appear as their bits,
// so values that differ only there look different: 1.0 is real:3ff0000000000000 and -0.0 is
// real:8000000000000000. The stream is set back to decimal for integers that follow.
inline void PrintTo(const StoreValue& value, std::ostream* os) {
    if (value.isNull()) {
        *os << "null";
    } else if (value.isInt()) {
        *os << value.asInt();
    } else if (value.isReal()) {
        *os << "real:" << std::hex << std::bit_cast<std::uint64_t>(value.asReal()) << std::dec;
    } else if (value.isBool()) {
        *os << (value.asBool() ? "true" : "false");
    } else if (value.isString()) {
        *os << '"' << value.asString() << '"';
    } else {
        *os << '[';
        for (std::size_t i = 0; i < value.asArray().size(); ++i) {
            if (i > 0) *os << ", ";
            PrintTo(value.asArray()[i], os);
        }
        *os << ']';
    }
}

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed when the statement ends.
    // Earlier contents are replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace glintory::platform
