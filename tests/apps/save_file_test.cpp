// Saves as JSON: every kind of value keeps its kind both ways, bad files change nothing, the
// save tool reads and writes a desktop store, and a headless run starts from a save.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/glintory/headless_runner.h"
#include "apps/glintory/save_file.h"
#include "platform/sim/memory_store.h"
#include "tests/platform/desktop/store_test_support.h"

namespace glintory {
namespace {

namespace fs = std::filesystem;
using platform::StoreValue;

// The kinds have to survive inside arrays too, so one entry holds a default-constructed value, an
// integer and a nested array of its own.
TEST(SaveFile, EveryKindOfValueKeepsItsKindThereAndBack) {
    platform::MemoryStore store("tarn");
    store.set("int", 3);
    store.set("real", 1.0);
    store.set("negative", -2.5);
    store.set("flag", true);
    store.set("text", "dateEvent");
    store.set("levels", StoreValue::Array{StoreValue(), 2, StoreValue::Array{1, 2.5, "x"}});
    std::string json = app::saveToJson(store);
    // A whole-valued real has to keep its ".0" in the text; written as 1 it would read back as an
    // integer.
    EXPECT_NE(json.find("\"real\": 1.0"), std::string::npos) << json;
    platform::MemoryStore copy("tarn");
    std::string error;
    ASSERT_TRUE(app::applySaveJson(json, copy, error)) << error;
    for (const std::string& key : store.keys())
        EXPECT_EQ(copy.get(key), store.get(key)) << key;
    // The loop looks up only the source's keys, so equal counts are what rule out extra keys in
    // the copy.
    EXPECT_EQ(copy.keys().size(), store.keys().size());
}

TEST(SaveFile, AFileThatIsNoSaveChangesNothing) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The third case pairs a good "op" with a bad key: "op" must stay 0, so no key is applied when
    // another is refused. The number in the last is 2^64 - 1, beyond a signed 64-bit integer.
    Case cases[] = {
        {"{\"op\": 1", "not JSON"},
        {"[1, 2]", "not a JSON object"},
        {"{\"op\": 1, \"bad\": {\"nested\": 1}}", "key \"bad\""},
        {"{\"huge\": 18446744073709551615}", "key \"huge\""},
    };
    for (const Case& c : cases) {
        platform::MemoryStore store("tarn");
        store.set("op", 0);
        std::string error;
        EXPECT_FALSE(app::applySaveJson(c.json, store, error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << ": " << error;
        EXPECT_EQ(store.get("op")->asInt(), 0) << c.json;
    }
}

// Returns "<exit code>|<output>", with stderr merged in because 2>&1 follows the redirection to
// the file. Calls within a process share that file, each overwriting it.
std::string run(const std::string& command) {
    std::string out =
        (fs::temp_directory_path() / ("glintory-save-out-" + std::to_string(::getpid()) + ".txt"))
            .string();
    int code = std::system((command + " > " + out + " 2>&1").c_str());
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    // std::system gives a wait status, not the exit code: an exit with 2 arrives as 512.
    return std::to_string(WEXITSTATUS(code)) + "|" + ss.str();
}

TEST(SaveTool, WritesKeysIntoTheDesktopStoreAndDumpsThemBack) {
    platform::ScratchDirectory scratch;
    const fs::path& dir = scratch.path();
    std::string tool = GLINTORY_SAVE_TOOL;
    std::string d = " --dir " + dir.string();
    EXPECT_EQ(run(tool + " dump" + d).substr(0, 2), "1|");  // no save yet
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool reads it.
    std::ofstream(dir / "in.json") << "{\"op\": 1, \"meganeLevel\": [0, 3, 0, 0, 0]}";
    // Comparing the whole string also requires a successful set to print nothing; the failing
    // calls check only the code.
    EXPECT_EQ(run(tool + " set" + d + " " + (dir / "in.json").string()), "0|");
    EXPECT_EQ(run(tool + " set" + d + " isHuman true"), "0|");
    // The shell strips the quotes, so the tool receives a lone brace; the dump below shows that no
    // "broken" key was stored.
    EXPECT_EQ(run(tool + " set" + d + " broken '{'").substr(0, 2), "2|");
    std::string dump = run(tool + " dump" + d);
    EXPECT_EQ(dump, "0|{\n  \"isHuman\": true,\n  \"meganeLevel\": [0,3,0,0,0],\n  \"op\": 1\n}\n");
    EXPECT_EQ(run(tool + " dump" + d + " --store ../x").substr(0, 2), "2|");
}

TEST(HeadlessRunner, StartsFromASaveAndRefusesOneThatIsNot) {
    platform::ScratchDirectory scratch;
    const fs::path& dir = scratch.path();
    std::ofstream(dir / "good.json") << "{\"ini\": 1, \"op\": 1, \"showedPush\": true}";
    std::ofstream(dir / "bad.json") << "{\"op\": ";
    app::HeadlessOptions o;
    o.assetDir = GLINTORY_ASSET_DIR;
    o.frames = 2;
    o.outDir = dir;
    std::ostringstream log;
    o.save = dir / "good.json";
    EXPECT_EQ(app::runHeadless(o, log), 0) << log.str();
    // The log stream is shared by all three runs and accumulates, hence a search in it rather than
    // a comparison.
    o.save = dir / "bad.json";
    EXPECT_EQ(app::runHeadless(o, log), 2);
    EXPECT_NE(log.str().find("bad.json: not JSON"), std::string::npos) << log.str();
    o.save = dir / "missing.json";
    EXPECT_EQ(app::runHeadless(o, log), 2);
}

}  // namespace
}  // namespace glintory
