// Reading symbol definitions from the library's JSON format (documented in assets/README.md).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/symbol.h"

namespace glintory::rt {

/// Parses a JSON document holding {"symbols": [...]}. Each problem is appended to `errors` as
/// "<source>: <symbol>: <what>"; symbols with errors are still returned as far as they could be
/// read. `textRoot` is where "textFile" references of text fields are looked up.
std::vector<Symbol> parseSymbols(const std::string& json, const std::string& source,
                                 const std::filesystem::path& textRoot,
                                 std::vector<std::string>& errors);

/// Reads a text file for a text field: UTF-8, LF and CR LF line ends become CR, a trailing line
/// end is dropped.
bool readTextResource(const std::filesystem::path& file, std::string& text);

}  // namespace glintory::rt
