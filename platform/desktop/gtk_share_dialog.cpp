// The desktop's share dialog.
#include "platform/desktop/gtk_share_dialog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "runtime/log.h"

namespace glintory::platform {

namespace {

// Shows a modal window with the picture and text of a share call and lets the player open its web
// page, copy both or save the picture. A call to tweet() stores the call, decodes the picture into
// a texture, builds the window if none is open and fills it; the buttons later act on that stored
// call. The texture also marks whether there is a usable picture, which decides the preview, the
// save button and what is copied. When the window is destroyed, onDestroyed() clears the widget
// pointers, so later actions do nothing until the next tweet() builds a new window.
constexpr int kPreviewWidth = 480;
constexpr int kPreviewHeight = 252;

/// Writes all of `bytes` to `fd`; false on an error.
bool writeAll(int fd, const std::vector<unsigned char>& bytes) {
    // write() may take only part of the buffer, so each round resumes at `done`: of 10000 bytes,
    // if the first call takes 4096, the next is offered the 5904 left. A call interrupted by a
    // signal is tried again; a result of 0 counts as failure, so the loop cannot spin.
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

/// "Glintory-20261223-120000": the local time of the save.
std::string pictureStem() {
    // The stem is exact only to the second, so two saves in one second share it; writeNewFile()
    // then tells them apart by number.
    GDateTime* now = g_date_time_new_now_local();
    gchar* text = g_date_time_format(now, "Glintory-%Y%m%d-%H%M%S");
    std::string stem = text ? text : "Glintory";
    g_free(text);
    g_date_time_unref(now);
    return stem;
}

/// The PNG scaled to fit the dialog's picture area (the clipboard and the file keep it whole).
GdkTexture* previewOf(const std::vector<unsigned char>& png) {
    // The stream reads `png` in place without copying, so it must not outlive the vector; it is
    // released before returning. TRUE keeps the proportions: 1200x630 becomes 480x252, 1000x1000
    // becomes 252x252. The caller owns the texture returned, which is null if decoding fails.
    GInputStream* in = g_memory_input_stream_new_from_data(png.data(), gssize(png.size()), nullptr);
    GdkPixbuf* small = gdk_pixbuf_new_from_stream_at_scale(in, kPreviewWidth, kPreviewHeight, TRUE,
                                                           nullptr, nullptr);
    g_object_unref(in);
    if (!small) return nullptr;
    GdkTexture* texture = gdk_texture_new_for_pixbuf(small);
    g_object_unref(small);
    return texture;
}

// Turns a member function into the plain function that "clicked" expects; `self` must be the
// GtkShareDialog given to actionButton().
template <void (GtkShareDialog::*Action)()>
void runAction(GtkButton*, gpointer self) {
    (static_cast<GtkShareDialog*>(self)->*Action)();
}

GtkWidget* actionButton(const char* mnemonic, GCallback action, gpointer self) {
    GtkWidget* b = gtk_button_new_with_mnemonic(mnemonic);
    g_signal_connect(b, "clicked", action, self);
    return b;
}

}  // namespace

std::filesystem::path writeNewFile(const std::filesystem::path& folder, const std::string& stem,
                                   const std::string& extension,
                                   const std::vector<unsigned char>& bytes) {
    // An error here is not reported by itself: if the folder is still missing, open() below fails
    // and the result is an empty path.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (int n = 1; n <= 999; ++n) {
        // For the stem "a" and extension "png" the names tried are a.png, a-2.png, a-3.png and so
        // on up to a-999.png.
        std::string name = stem + (n == 1 ? "" : "-" + std::to_string(n)) + "." + extension;
        std::filesystem::path file = folder / name;
        // O_EXCL: a name already taken (by a file, a folder or a link) is never opened.
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a taken name is worth another number; other errors, such as a missing permission,
        // would meet the next name too.
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) break;
        bool ok = writeAll(fd, bytes);
        // close() stands first so that it runs even after a failed write. Its own failure counts
        // as well, since some file systems report write errors only then; the incomplete file is
        // removed below.
        ok = ::close(fd) == 0 && ok;
        if (ok) return file;
        ::unlink(file.c_str());
        break;
    }
    return {};
}

std::filesystem::path userPicturesFolder() {
    if (const char* dir = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES); dir && *dir)
        return dir;
    return std::filesystem::path(g_get_home_dir()) / "Pictures";
}

GtkShareDialog::GtkShareDialog(GtkWindow* parent, Browser& browser,
                               std::filesystem::path picturesFolder)
    : parent_(parent), browser_(browser), picturesFolder_(std::move(picturesFolder)) {
}

GtkShareDialog::~GtkShareDialog() {
    if (window_) {
        // Disconnected first, so that destroying the window does not call onDestroyed() on a
        // dialog that is itself being destroyed.
        g_signal_handlers_disconnect_by_data(window_, this);
        gtk_window_destroy(window_);
    }
    if (texture_) g_object_unref(texture_);
}

std::string GtkShareDialog::tweet(const TweetCall& call) {
    // Kept as a copy because the buttons use it after this call has returned.
    call_ = call;
    if (texture_) g_object_unref(texture_);
    texture_ = nullptr;
    if (call_.format == "png" && !call_.picture.empty()) {
        GBytes* bytes = g_bytes_new(call_.picture.data(), call_.picture.size());
        GError* error = nullptr;
        texture_ = gdk_texture_new_from_bytes(bytes, &error);
        g_bytes_unref(bytes);
        // The dialog still opens without a texture: the text can be copied, while the preview is
        // hidden and saving is disabled.
        if (error) {
            rt::logWarning(std::string("share: the picture cannot be read: ") + error->message);
            g_error_free(error);
        }
    }
    if (!window_) build();
    fill();
    gtk_window_present(window_);
    gtk_widget_grab_focus(buttons_[0]);
    return "shown";
}

void GtkShareDialog::build() {
    window_ = GTK_WINDOW(gtk_window_new());
    gtk_window_set_title(window_, "分享");
    gtk_window_set_modal(window_, TRUE);
    gtk_window_set_resizable(window_, FALSE);
    if (parent_) {
        gtk_window_set_transient_for(window_, parent_);
        gtk_window_set_destroy_with_parent(window_, TRUE);
    }
    // Runs however the window goes, whether by its buttons, by Escape or along with the parent.
    g_signal_connect(window_, "destroy", G_CALLBACK(onDestroyed), this);

    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
    for (auto* margin : {gtk_widget_set_margin_top, gtk_widget_set_margin_bottom,
                         gtk_widget_set_margin_start, gtk_widget_set_margin_end})
        margin(box, 16);
    picture_ = gtk_picture_new();
    gtk_picture_set_can_shrink(GTK_PICTURE(picture_), TRUE);
    gtk_widget_set_size_request(picture_, kPreviewWidth, kPreviewHeight);
    text_ = gtk_label_new("");
    gtk_label_set_wrap(GTK_LABEL(text_), TRUE);
    // Breaks inside a word when it is too long for a line, as a web address may be.
    gtk_label_set_wrap_mode(GTK_LABEL(text_), PANGO_WRAP_WORD_CHAR);
    gtk_label_set_max_width_chars(GTK_LABEL(text_), 40);
    gtk_label_set_xalign(GTK_LABEL(text_), 0);
    status_ = gtk_label_new("");
    gtk_label_set_xalign(GTK_LABEL(status_), 0);
    gtk_widget_add_css_class(status_, "dim-label");

    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
    gtk_widget_set_halign(row, GTK_ALIGN_END);
    // The order must match enum Button, whose values button() uses as indexes.
    buttons_[0] = actionButton("在浏览器中打开(_O)",
                               G_CALLBACK(runAction<&GtkShareDialog::openInBrowser>), this);
    buttons_[1] = actionButton("复制(_C)", G_CALLBACK(runAction<&GtkShareDialog::copy>), this);
    buttons_[2] =
        actionButton("保存图片(_S)", G_CALLBACK(runAction<&GtkShareDialog::savePicture>), this);
    buttons_[3] = actionButton("关闭(_X)", G_CALLBACK(runAction<&GtkShareDialog::close>), this);
    for (GtkWidget* b : buttons_)
        gtk_box_append(GTK_BOX(row), b);

    gtk_box_append(GTK_BOX(box), picture_);
    gtk_box_append(GTK_BOX(box), text_);
    gtk_box_append(GTK_BOX(box), status_);
    gtk_box_append(GTK_BOX(box), row);
    gtk_window_set_child(window_, box);
    gtk_window_set_default_widget(window_, buttons_[0]);

    // Escape closes, as in every dialog.
    GtkEventController* keys = gtk_shortcut_controller_new();
    gtk_shortcut_controller_add_shortcut(
        GTK_SHORTCUT_CONTROLLER(keys),
        gtk_shortcut_new(gtk_keyval_trigger_new(GDK_KEY_Escape, GdkModifierType(0)),
                         gtk_named_action_new("window.close")));
    gtk_widget_add_controller(GTK_WIDGET(window_), keys);
}

void GtkShareDialog::fill() {
    GdkTexture* shown = texture_ ? previewOf(call_.picture) : nullptr;
    gtk_picture_set_paintable(GTK_PICTURE(picture_), shown ? GDK_PAINTABLE(shown) : nullptr);
    // The picture widget holds its own reference.
    if (shown) g_object_unref(shown);
    gtk_widget_set_visible(picture_, shown != nullptr);
    gtk_label_set_text(GTK_LABEL(text_), call_.text.c_str());
    gtk_widget_set_sensitive(buttons_[0], isWebAddress(call_.webPage));
    gtk_widget_set_sensitive(buttons_[2], texture_ != nullptr);
    setStatus("");
}

void GtkShareDialog::openInBrowser() {
    if (!window_) return;
    // Checked again because this method can be called without the button, which fill() disables
    // for other addresses.
    bool opened = isWebAddress(call_.webPage) && browser_.open(call_.webPage);
    setStatus(opened ? "已在浏览器中打开分享页面。" : "无法打开浏览器。");
}

void GtkShareDialog::copy() {
    if (!window_) return;
    GdkContentProvider* parts[2];
    gsize count = 0;
    // With a texture, `parts` holds the picture and then the text (count 2); without one, just the
    // text (count 1). The union takes over the references to its parts, so only `content` is
    // released here.
    if (texture_) parts[count++] = gdk_content_provider_new_typed(GDK_TYPE_TEXTURE, texture_);
    parts[count++] = gdk_content_provider_new_typed(G_TYPE_STRING, call_.text.c_str());
    GdkContentProvider* content = gdk_content_provider_new_union(parts, count);
    gdk_clipboard_set_content(gtk_widget_get_clipboard(GTK_WIDGET(window_)), content);
    g_object_unref(content);
    setStatus(texture_ ? "图片和文字已复制。" : "文字已复制。");
}

void GtkShareDialog::savePicture() {
    if (!window_ || !texture_) return;
    std::filesystem::path folder = picturesFolder_.empty() ? userPicturesFolder() : picturesFolder_;
    // Writes the bytes as they came with the call, not the scaled preview. A texture exists only
    // for the "png" format, so the extension fits.
    std::filesystem::path file = writeNewFile(folder, pictureStem(), "png", call_.picture);
    if (file.empty()) {
        rt::logWarning("share: cannot save the picture in " + folder.string());
        return setStatus("无法保存图片。");
    }
    lastSaved_ = file;
    setStatus("图片已保存：" + file.string());
}

void GtkShareDialog::close() {
    // Only asks the window to close; the pointers are cleared in onDestroyed().
    if (window_) gtk_window_close(window_);
}

GtkWidget* GtkShareDialog::button(Button which) const {
    return window_ ? buttons_[static_cast<int>(which)] : nullptr;
}

std::string GtkShareDialog::status() const {
    return status_ && window_ ? gtk_label_get_text(GTK_LABEL(status_)) : "";
}

void GtkShareDialog::setStatus(const std::string& text) {
    // Needs an open window, as `status_` is null otherwise; the actions check `window_` before
    // they get here.
    gtk_label_set_text(GTK_LABEL(status_), text.c_str());
}

void GtkShareDialog::onDestroyed(GtkWidget*, gpointer self) {
    auto* dialog = static_cast<GtkShareDialog*>(self);
    // GTK owned these widgets, so they are forgotten, not released. The stored call, the texture
    // and the last saved path stay.
    dialog->window_ = nullptr;
    dialog->picture_ = dialog->text_ = dialog->status_ = nullptr;
    for (GtkWidget*& b : dialog->buttons_)
        b = nullptr;
}

}  // namespace glintory::platform
