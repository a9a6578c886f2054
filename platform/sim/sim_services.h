// Small sim fakes: random numbers, device facts, the app host, the browser, the share extension.
// Each records what it was asked so tests can assert on it.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app_host.h"
#include "platform/browser.h"
#include "platform/device_info.h"
#include "platform/launch_gate.h"
#include "platform/random_source.h"
#include "platform/share.h"

namespace glintory::platform {

/// Seeded pseudo-random numbers; values queued with push() come first, in order.
class SimRandom : public RandomSource {
public:
    explicit SimRandom(std::uint64_t seed = 24) : engine_(seed) {}
    double next() override;
    void push(double value) { scripted_.push_back(value); }
    int draws() const { return draws_; }

private:
    std::mt19937_64 engine_;
    std::deque<double> scripted_;
    int draws_ = 0;
};

class SimDevice : public DeviceInfo {
public:
    DeviceFacts facts() const override { return facts_; }
    DeviceFacts& edit() { return facts_; }

private:
    DeviceFacts facts_;
};

class SimAppHost : public AppHost {
public:
    void setEventHandlers(AppEventHandlers handlers) override { handlers_ = std::move(handlers); }
    double frameRate() const override { return fps_; }
    void setFrameRate(double fps) override { fps_ = fps, frameRateLog.push_back(fps); }
    void quit(int code) override { quitCode = code; }
    void setKeepAwake(bool on) override { keepAwake = on; }

    /// Deliver an application event to the game, as the window system would.
    void activate() {
        if (handlers_.activate) handlers_.activate();
    }
    void deactivate() {
        if (handlers_.deactivate) handlers_.deactivate();
    }
    void exit() {
        if (handlers_.exit) handlers_.exit();
    }

    std::optional<int> quitCode;
    bool keepAwake = false;
    bool fullscreen = false;  ///< toggled by F11
    std::vector<double> frameRateLog;

private:
    AppEventHandlers handlers_;
    double fps_ = 24;
};

/// Records every address; opens nothing. Refuses what the real browser refuses (with `gate`,
/// also what a web page asks for without the user's click).
class SimBrowser : public Browser {
public:
    bool open(const std::string& url) override {
        std::string why;
        if (!isWebAddress(url) || (gate && !gate->mayLaunch(why)))
            return refused.push_back(url), false;
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
    std::vector<std::string> refused;
    LaunchGate* gate = nullptr;
};

/// Records every call of the share extension, the picture's bytes included, and answers "ok";
/// with `failure` set it throws that message instead, as a broken native side would.
class SimShareExtension : public ShareExtension {
public:
    std::string tweet(const TweetCall& call) override {
        if (!failure.empty()) throw std::runtime_error(failure);
        calls.push_back(call);
        return "ok";
    }
    std::vector<TweetCall> calls;
    std::string failure;
};

}  // namespace glintory::platform
