// In a real window: a share from the game opens the share dialog over it, with the picture and
// the message; its buttons copy both to the clipboard, open the sharing page in the browser and
// save the picture as new files; Escape closes it. A snapshot of the dialog is kept for looking.
#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "apps/glintory/game_root.h"
#include "game/common/my_tweet.h"
#include "game/lib/pro.h"
#include "main_loop.h"
#include "platform/desktop/desktop_platform.h"
#include "runtime/picture.h"
#include "runtime/text_field.h"

namespace glintory {
namespace {

namespace fs = std::filesystem;
using Button = platform::GtkShareDialog::Button;
using test::spinUntil;

/// Activates `button` as Enter or Space does (its click follows a short pressed look) and waits
/// for the dialog's status line to change.
bool press(platform::GtkShareDialog& dialog, GtkWidget* button) {
    std::string before = dialog.status();
    gtk_widget_activate(button);
    return spinUntil([&] { return dialog.status() != before; }, 3);
}

/// The widget as GTK draws it, written as PNG.
void snapshot(GtkWidget* widget, const fs::path& file) {
    int w = gtk_widget_get_width(widget), h = gtk_widget_get_height(widget);
    GdkPaintable* paintable = gtk_widget_paintable_new(widget);
    GtkSnapshot* shot = gtk_snapshot_new();
    gdk_paintable_snapshot(paintable, shot, w, h);
    if (GskRenderNode* node = gtk_snapshot_free_to_node(shot)) {
        GskRenderer* renderer = gtk_native_get_renderer(gtk_widget_get_native(widget));
        graphene_rect_t viewport = GRAPHENE_RECT_INIT(0, 0, float(w), float(h));
        GdkTexture* texture = gsk_renderer_render_texture(renderer, node, &viewport);
        fs::create_directories(file.parent_path());
        gdk_texture_save_to_png(texture, file.c_str());
        g_object_unref(texture);
        gsk_render_node_unref(node);
    }
    g_object_unref(paintable);
}

struct ClipboardRead {
    std::string text;
    int width = 0, height = 0;
    int answers = 0;
};

void readClipboard(GdkClipboard* clipboard, ClipboardRead& out) {
    gdk_clipboard_read_text_async(
        clipboard, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            auto& r = *static_cast<ClipboardRead*>(data);
            if (char* text =
                    gdk_clipboard_read_text_finish(GDK_CLIPBOARD(source), result, nullptr)) {
                r.text = text;
                g_free(text);
            }
            ++r.answers;
        },
        &out);
    gdk_clipboard_read_texture_async(
        clipboard, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            auto& r = *static_cast<ClipboardRead*>(data);
            if (GdkTexture* t =
                    gdk_clipboard_read_texture_finish(GDK_CLIPBOARD(source), result, nullptr)) {
                r.width = gdk_texture_get_width(t);
                r.height = gdk_texture_get_height(t);
                g_object_unref(t);
            }
            ++r.answers;
        },
        &out);
}

TEST(WindowShare, TheDialogCopiesOpensTheSharingPageAndSavesNewFiles) {
    fs::path dir =
        fs::temp_directory_path() / ("glintory-window-share-" + std::to_string(getpid()));
    fs::remove_all(dir);
    std::vector<std::string> launched;
    platform::DesktopOptions options;
    options.assetDir = GLINTORY_ASSET_DIR;
    options.storeDir = dir / "store";
    options.picturesFolder = dir / "Pictures";
    options.launcher = [&](const std::string& url) { return launched.push_back(url), true; };
    std::string error;
    auto desktop = platform::DesktopPlatform::create(options, &error);
    ASSERT_NE(desktop, nullptr) << error;
    std::vector<std::string> errors;
    auto library = app::loadGameAssets(GLINTORY_ASSET_DIR, errors);
    rt::TextField::setLayoutEngine(&desktop->renderer().textLayout());
    gtk_window_present(desktop->host().window());

    // The game's share service on the desktop's backends: it takes the extension's route.
    game::MyTweet tweet("127.0.0.1:9", "Glintory", "tarn", desktop->backends(), *library);
    tweet._send_for_image(std::string(game::Pro::TWEET_TEXT), "TweetImage");
    platform::GtkShareDialog& dialog = desktop->shareDialog();
    ASSERT_NE(dialog.window(), nullptr) << "the share reached the dialog";
    GtkWindow* window = dialog.window();
    ASSERT_TRUE(spinUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(window)); }));
    EXPECT_TRUE(gtk_window_get_modal(window));
    EXPECT_EQ(gtk_window_get_transient_for(window), desktop->host().window());

    // The keyboard: focus starts on the first action, Tab reaches the next.
    EXPECT_EQ(gtk_window_get_focus(window), dialog.button(Button::Browser));
    gtk_widget_child_focus(GTK_WIDGET(window), GTK_DIR_TAB_FORWARD);
    ASSERT_EQ(gtk_window_get_focus(window), dialog.button(Button::Copy));
    ASSERT_TRUE(press(dialog, gtk_window_get_focus(window)));
    ClipboardRead clip;
    readClipboard(gtk_widget_get_clipboard(GTK_WIDGET(window)), clip);
    ASSERT_TRUE(spinUntil([&] { return clip.answers == 2; }));
    EXPECT_EQ(clip.text, tweet.message(game::Pro::TWEET_TEXT));
    EXPECT_EQ(clip.width, 1200);
    EXPECT_EQ(clip.height, 630);

    ASSERT_TRUE(press(dialog, dialog.button(Button::Browser)));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].rfind("http://127.0.0.1:9/api_v1/tw_common.php?in_msg=Glintory%0A", 0),
              0u)
        << launched[0];

    ASSERT_TRUE(press(dialog, dialog.button(Button::Save)));
    fs::path first = dialog.lastSaved();
    ASSERT_TRUE(press(dialog, dialog.button(Button::Save)));
    fs::path second = dialog.lastSaved();
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second) << "a second save never overwrites the first";
    EXPECT_EQ(first.parent_path(), dir / "Pictures");
    for (const fs::path& file : {first, second}) {
        GdkTexture* saved = gdk_texture_new_from_filename(file.c_str(), nullptr);
        ASSERT_NE(saved, nullptr) << file;
        EXPECT_EQ(gdk_texture_get_width(saved), 1200);
        g_object_unref(saved);
    }
    spinUntil([] { return false; }, 0.2);  // drawn with the last status
    snapshot(GTK_WIDGET(window), fs::current_path() / "share-snapshots" / "share-dialog.png");

    gtk_widget_activate_action(GTK_WIDGET(window), "window.close", nullptr);
    EXPECT_TRUE(spinUntil([&] { return dialog.window() == nullptr; }));
    rt::TextField::setLayoutEngine(nullptr);
    desktop.reset();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace glintory
