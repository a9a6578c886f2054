// Opening a module with the dynamic loader, by its full path only.
#include "platform/loadable_module.h"

#include <dlfcn.h>

namespace glintory::platform {

void* openModuleSymbol(const std::filesystem::path& path, const char* symbol, std::string& error) {
    // A bare name would be looked for along LD_LIBRARY_PATH and the loader's own folders.
    if (!path.is_absolute()) {
        error = "the module " + path.string() + " is not named by a full path";
        return nullptr;
    }
    // Bound as called, like a library linked in: binding all of GTK's at once costs a tenth of a
    // second; a file or library that is missing still fails here.
    void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = "cannot open the module " + path.string() + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    dlerror();
    void* address = dlsym(handle, symbol);
    if (!address) {
        error = "the module " + path.string() + " has no " + symbol;
        dlclose(handle);
        return nullptr;
    }
    return address;
}

}  // namespace glintory::platform
