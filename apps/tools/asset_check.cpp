// glintory-asset-check: loads the asset library and sweeps it; prints every bad entry.
#include <iostream>

#include "apps/glintory/game_root.h"
#include "runtime/library_check.h"

using namespace glintory;

// Loads the assets from the given folder or the default one, checks the library, and prints the
// errors of both steps, loading first, then a line of totals. The check runs even after loading
// errors. Exits with 0 for no errors, 1 for some and 2 for wrong arguments.
int main(int argc, char** argv) {
    std::filesystem::path dir = argc > 1 ? std::filesystem::path(argv[1]) : app::defaultAssetDir();
    if (argc > 2 || (argc == 2 && std::string(argv[1]).starts_with("-"))) {
        std::cerr << "usage: glintory-asset-check [ASSET_DIR]\n";
        return 2;
    }
    std::vector<std::string> errors;
    auto library = app::loadGameAssets(dir, errors);
    rt::LibraryReport report = rt::checkLibrary(*library);
    errors.insert(errors.end(), report.errors.begin(), report.errors.end());
    for (auto& e : errors)
        std::cout << "error: " << e << "\n";
    std::cout << report.symbols << " symbols, " << report.pictures << " pictures, "
              << report.instances << " instances, " << report.scriptActions << " script actions; "
              << errors.size() << " errors\n";
    return errors.empty() ? 0 : 1;
}
