// Shared objects opened while the game runs: the parts that carry large libraries load only
// when they are used.
#pragma once

#include <filesystem>
#include <string>

namespace glintory::platform {

/// Opens the shared object at the absolute `path` (it stays loaded for the process's life) and
/// returns the address of its `symbol`; nullptr with `error` saying why: a relative path, no
/// such file, not a loadable object, a library it needs missing, or no such symbol.
void* openModuleSymbol(const std::filesystem::path& path, const char* symbol, std::string& error);

}  // namespace glintory::platform
