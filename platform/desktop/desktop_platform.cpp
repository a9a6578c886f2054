// Every desktop backend in one place, wired into one Backends set.
#include "platform/desktop/desktop_platform.h"

#include <gtk/gtk.h>

#include <utility>

namespace glintory::platform {

std::unique_ptr<DesktopPlatform> DesktopPlatform::create(DesktopOptions options,
                                                         std::string* error) {
    if (!gtk_init_check()) {
        if (error) *error = "cannot open a display (is DISPLAY or WAYLAND_DISPLAY set?)";
        return nullptr;
    }
    return std::unique_ptr<DesktopPlatform>(new DesktopPlatform(std::move(options)));
}

DesktopPlatform::DesktopPlatform(DesktopOptions options)
    : textFiles_(options.assetDir),
      browser_(std::move(options.launcher)),
      stores_(options.storeDir),
      host_(std::make_unique<GtkHost>(renderer_, timers_, std::move(options.window))),
      device_([host = host_.get()] { return std::optional<PixelSize>(host->drawingPixels()); }) {
    backends_.clock = &clock_;
    backends_.timers = &timers_;
    backends_.random = &random_;
    backends_.device = &device_;
    backends_.app = host_.get();
    backends_.textFiles = &textFiles_;
    backends_.stores = &stores_;
    backends_.browser = &browser_;
    backends_.webViews = &webViews_;
    backends_.http = &http_;
    backends_.notifications = &notifications_;
    audio_ = std::make_unique<SdlAudio>(SdlAudioOptions{options.soundDir});
    backends_.audio = audio_.get();
    backends_.textLayout = &renderer_.textLayout();
    backends_.pngEncoder = &pngEncoder_;
    shareDialog_ = std::make_unique<GtkShareDialog>(host_->window(), browser_,
                                                    std::move(options.picturesFolder));
    backends_.shareExtension = shareDialog_.get();
}

DesktopPlatform::~DesktopPlatform() = default;

}  // namespace glintory::platform
