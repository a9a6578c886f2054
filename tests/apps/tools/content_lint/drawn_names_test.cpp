// Every background, figure and small picture the script rows name is drawn in the asset
// library, not only promised by the content manifest.
#include <gtest/gtest.h>

#include "apps/tools/content_lint/content_lint.h"

namespace glintory::lint {
namespace {

TEST(DrawnNames, EveryPictureTheScriptRowsNameIsInTheLibrary) {
    ContentLintResult result = lintContent(GLINTORY_ASSET_DIR);
    EXPECT_GT(result.counts.namesInLibrary, 150u);
    EXPECT_EQ(result.counts.namesInManifestOnly, 0u)
        << "run glintory-content-lint to see which names are only promised";
}

}  // namespace
}  // namespace glintory::lint
