// The app's own text files, read asynchronously with GIO from the assets folder.
#include "platform/desktop/desktop_text_files.h"

#include <gio/gio.h>

#include <utility>

#include "runtime/log.h"

namespace glintory::platform {

namespace {

using Done = std::function<void(std::optional<std::string>)>;

// Loads text files without blocking: load() checks the path, moves the callback and path into a
// heap PendingLoad and gives that to GIO as user data. Whichever of onLoaded and onRefused runs
// later on the main loop takes the record back and frees it. Both kinds of call share the owner's
// cancellable, which its destructor cancels so that callbacks still outstanding are not told
// anything.
struct PendingLoad {
    Done done;
    std::string path;
};

void onLoaded(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<PendingLoad> pending(static_cast<PendingLoad*>(data));
    char* contents = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    if (!g_file_load_contents_finish(G_FILE(source), result, &contents, &length, nullptr, &error)) {
        bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        if (!cancelled) rt::logWarning("text file " + pending->path + ": " + error->message);
        g_error_free(error);
        // Cancelled means the owner is gone: nobody is left to tell.
        if (!cancelled && pending->done) pending->done(std::nullopt);
        return;
    }
    // Built from the length rather than up to the first NUL, so a zero byte inside the file does
    // not cut the text short.
    std::string text(contents, length);
    g_free(contents);
    if (pending->done) pending->done(std::move(text));
}

void onRefused(GObject* source, GAsyncResult* result, gpointer data) {
    (void)source;
    std::unique_ptr<PendingLoad> pending(static_cast<PendingLoad*>(data));
    GError* error = nullptr;
    // GTask checks its cancellable by default: if the owner has gone in the meantime, this yields
    // G_IO_ERROR_CANCELLED instead of the permission error, and done is not called.
    g_task_propagate_boolean(G_TASK(result), &error);
    bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    g_clear_error(&error);
    if (!cancelled && pending->done) pending->done(std::nullopt);
}

}  // namespace

bool isContainedRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Only a whole component counts: "a/../b" fails at its second part, while "a..b/c" passes.
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return true;
}

DesktopTextFiles::DesktopTextFiles(std::filesystem::path assetDir)
    : assetDir_(std::move(assetDir)), cancellable_(g_cancellable_new()) {
}

DesktopTextFiles::~DesktopTextFiles() {
    // Calls still under way hold their own reference to the cancellable, so this one can be
    // dropped straight after.
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
}

void DesktopTextFiles::load(const std::string& relativePath, Done done) {
    auto pending = std::make_unique<PendingLoad>(PendingLoad{std::move(done), relativePath});
    // Must come before the join below, since joining an absolute path would discard assetDir_.
    if (!isContainedRelativePath(relativePath)) {
        rt::logWarning("text file refused: " + relativePath);
        // A task returned at once still completes from the main loop, never inside load(), and
        // is dropped with the loads when this object goes.
        GTask* task = g_task_new(nullptr, cancellable_, onRefused, pending.release());
        g_task_return_new_error(task, G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED,
                                "outside the assets folder");
        g_object_unref(task);
        return;
    }
    GFile* file = g_file_new_for_path((assetDir_ / relativePath).c_str());
    g_file_load_contents_async(file, cancellable_, onLoaded, pending.release());
    g_object_unref(file);
}

}  // namespace glintory::platform
