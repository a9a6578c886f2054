// The linter's part for the text master: its lists by their reading rules, and its talk tables
// as rows of the scenes that play them.
#pragma once

#include <filesystem>
#include <vector>

#include "apps/tools/content_lint/content_lint.h"
#include "apps/tools/content_lint/content_row_rules.h"

namespace glintory::rt {
class AssetLibrary;
}  // namespace glintory::rt

namespace glintory::lint {

/// Reads the name lists first (`names.talkingCharaName`, the girls' names in `counts`), then
/// lints every field. Fields come from the library's `textMasta` symbol when it has one, else
/// from textmaster/<field>.txt; problems name textmaster/<field>.txt and its line.
void lintTextMaster(const std::filesystem::path& assetDir, const rt::AssetLibrary* library,
                    ContentNames& names, ContentLintResult& result);

}  // namespace glintory::lint
