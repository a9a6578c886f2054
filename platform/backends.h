// The set of platform services the game is wired to: the sim fakes or the desktop backends.
#pragma once

#include "platform/app_host.h"
#include "platform/audio.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/device_info.h"
#include "platform/http_client.h"
#include "platform/key_value_store.h"
#include "platform/notifications.h"
#include "platform/player_settings.h"
#include "platform/random_source.h"
#include "platform/share.h"
#include "platform/speech.h"
#include "platform/text_files.h"
#include "platform/timers.h"
#include "platform/web_view.h"

namespace glintory::rt {
class TextLayoutEngine;
}

namespace glintory::platform {

/// Non-owning; services a backend set does not offer yet are nullptr.
struct Backends {
    Clock* clock = nullptr;
    Timers* timers = nullptr;
    RandomSource* random = nullptr;
    DeviceInfo* device = nullptr;
    AppHost* app = nullptr;
    TextFiles* textFiles = nullptr;
    StoreProvider* stores = nullptr;
    Browser* browser = nullptr;
    AudioDevice* audio = nullptr;
    WebViewFactory* webViews = nullptr;
    HttpClient* http = nullptr;
    Notifications* notifications = nullptr;
    ShareSheet* share = nullptr;
    ShareExtension* shareExtension = nullptr;
    PngEncoder* pngEncoder = nullptr;
    Speech* speech = nullptr;
    PlayerSettings* settings = nullptr;
    rt::TextLayoutEngine* textLayout = nullptr;
};

}  // namespace glintory::platform
