// The share extension's native side on the desktop: a small dialog, modal over the game's window,
// showing the picture and the text as they will be posted, with three ways to post them (the API
// server's sharing page in the browser, the clipboard, a picture file).
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/browser.h"
#include "platform/share.h"

namespace glintory::platform {

/// Writes `bytes` to a new file `stem.extension` in `folder` (made when missing), or
/// `stem-2.extension`, `stem-3.extension` ... when that name is taken: an existing file is never
/// opened. Returns the file written, or an empty path when none could be.
std::filesystem::path writeNewFile(const std::filesystem::path& folder, const std::string& stem,
                                   const std::string& extension,
                                   const std::vector<unsigned char>& bytes);

/// The user's pictures folder (G_USER_DIRECTORY_PICTURES), else "Pictures" in the home folder.
std::filesystem::path userPicturesFolder();

class GtkShareDialog : public ShareExtension {
public:
    /// Needs GTK initialised. `parent` is the game's window; `browser` opens the sharing page;
    /// pictures are saved in `picturesFolder` (empty: the user's pictures folder).
    GtkShareDialog(GtkWindow* parent, Browser& browser, std::filesystem::path picturesFolder = {});
    ~GtkShareDialog() override;
    GtkShareDialog(const GtkShareDialog&) = delete;
    GtkShareDialog& operator=(const GtkShareDialog&) = delete;

    /// Shows the dialog with the call's text and picture (replacing what an open one showed)
    /// and returns "shown" at once; the player acts in the dialog.
    std::string tweet(const TweetCall& call) override;

    // The dialog's actions, as its buttons and their mnemonics run them.
    /// Opens the call's sharing page; the dialog stays for the other actions.
    void openInBrowser();
    /// Puts the picture (as a texture) and the text on the clipboard together.
    void copy();
    /// Saves the picture as a new PNG file in the pictures folder.
    void savePicture();
    void close();

    enum class Button { Browser, Copy, Save, Close };
    /// nullptr while no dialog is open.
    GtkWindow* window() const { return window_; }
    GtkWidget* button(Button which) const;
    /// The line under the text that says what the last action did.
    std::string status() const;
    /// The file the last save wrote (empty before one succeeded).
    const std::filesystem::path& lastSaved() const { return lastSaved_; }

private:
    void build();
    void fill();
    void setStatus(const std::string& text);
    static void onDestroyed(GtkWidget* widget, gpointer self);

    GtkWindow* parent_;
    Browser& browser_;
    std::filesystem::path picturesFolder_;
    TweetCall call_;
    GdkTexture* texture_ = nullptr;

    GtkWindow* window_ = nullptr;
    GtkWidget* picture_ = nullptr;
    GtkWidget* text_ = nullptr;
    GtkWidget* status_ = nullptr;
    GtkWidget* buttons_[4] = {};
    std::filesystem::path lastSaved_;
};

}  // namespace glintory::platform
