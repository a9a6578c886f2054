// The app's own text files, read asynchronously with GIO from the assets folder.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text_files.h"

typedef struct _GCancellable GCancellable;

namespace glintory::platform {

/// True for a relative path that stays inside its base folder: not empty, not absolute, and no
/// ".." component.
bool isContainedRelativePath(std::string_view path);

/// Completions arrive on the GLib main loop; none arrives after the object is destroyed.
class DesktopTextFiles : public TextFiles {
  public:
    explicit DesktopTextFiles(std::filesystem::path assetDir);
    ~DesktopTextFiles() override;
    DesktopTextFiles(const DesktopTextFiles&) = delete;
    DesktopTextFiles& operator=(const DesktopTextFiles&) = delete;

    void load(const std::string& relativePath,
              std::function<void(std::optional<std::string>)> done) override;

  private:
    std::filesystem::path assetDir_;
    GCancellable* cancellable_;
};

}  // namespace glintory::platform
