// glintory-save: reads and writes a save store of the desktop game as JSON, for maintainers
// (a bug report's save, a late state to try out).
#include <filesystem>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/glintory/save_file.h"
#include "game/save_keys.h"
#include "platform/desktop/sqlite_store.h"

using namespace glintory;

namespace {

// Handles one command against a single store file, NAME.sqlite in the chosen folder. A dump prints
// the open store to standard output as JSON, while a set first brings its input, whether file,
// standard input or KEY VALUE pair, into one JSON text, so every form takes the same path through
// applySaveJson and then flush. Exit code 2 means a bad call or JSON that was not accepted, and 1
// means a file that is absent, unreadable or not writable.
const char* kUsage =
    "usage: glintory-save dump [--dir DIR] [--store NAME]\n"
    "       glintory-save set [--dir DIR] [--store NAME] FILE.json   (every key of the object;\n"
    "                                                                '-' reads standard input)\n"
    "       glintory-save set [--dir DIR] [--store NAME] KEY VALUE   (VALUE written as JSON)\n"
    "The store is NAME.sqlite (default tarn) in DIR (default the game's save folder).\n"
    "Close the game first: it keeps its own copy of the save while it runs.\n";

int usage() {
    std::cerr << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::cout << kUsage;
        return args.empty() ? 2 : 0;
    }
    std::string command = args[0];
    std::filesystem::path dir = platform::defaultStoreDirectory();
    std::string store(game::SAVE_STORE_NAME);
    std::vector<std::string> rest;
    for (std::size_t i = 1; i < args.size(); ++i) {
        // An option counts only when a value follows it, and it may stand anywhere after the
        // command. A trailing one lands in rest as a plain argument, so "dump --dir" ends in the
        // usage text.
        if ((args[i] == "--dir" || args[i] == "--store") && i + 1 < args.size()) {
            if (args[i] == "--dir")
                dir = args[++i];
            else
                store = args[++i];
        } else {
            rest.push_back(args[i]);
        }
    }
    // Checked before the name becomes part of a path.
    if (!platform::isValidStoreName(store)) {
        std::cerr << "glintory-save: \"" << store << "\" is not a store name\n";
        return 2;
    }
    std::filesystem::path file = dir / (store + ".sqlite");
    if (command == "dump") {
        if (!rest.empty()) return usage();
        if (!std::filesystem::exists(file)) {
            std::cerr << "glintory-save: no save at " << file.string() << "\n";
            return 1;
        }
        platform::SqliteStoreProvider provider(dir);
        std::cout << app::saveToJson(*provider.open(store));
        return 0;
    }
    if (command != "set" || rest.empty() || rest.size() > 2) return usage();
    std::string json;
    if (rest.size() == 2) {
        // The key is pasted between quotes as it stands, so either character would end or change
        // the JSON string.
        if (rest[0].find_first_of("\"\\") != std::string::npos) {
            std::cerr << "glintory-save: a key holds no quotes or backslashes\n";
            return 2;
        }
        // VALUE goes in unquoted: KEY lives with VALUE 3 gives {"lives": 3}, and a text value must
        // bring its own quotes.
        json = "{\"" + rest[0] + "\": " + rest[1] + "}";
    } else if (rest[0] == "-") {
        json.assign(std::istreambuf_iterator<char>(std::cin), {});
    } else if (!app::readWholeFile(rest[0], json)) {
        std::cerr << "glintory-save: cannot read " << rest[0] << "\n";
        return 1;
    }
    platform::SqliteStoreProvider provider(dir);
    auto kv = provider.open(store);
    std::string error;
    if (!app::applySaveJson(json, *kv, error)) {
        std::cerr << "glintory-save: " << error << "\n";
        return 2;
    }
    if (!kv->flush()) {
        std::cerr << "glintory-save: the save at " << file.string() << " could not be written\n";
        return 1;
    }
    return 0;
}
