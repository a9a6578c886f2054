// A frame host for runtime tests: no timers, no input, counts what it was asked to draw.
#pragma once

#include "runtime/log.h"
#include "runtime/stage.h"

#include <string>
#include <vector>

namespace glintory::test {

class TickHost : public rt::FrameHost {
public:
    void fireDueTimers() override {}
    void deliverInput(rt::Stage&) override {}
    void present(const rt::RenderList& commands, bool changed) override {
        last = commands;
        if (changed) ++changedFrames;
    }
    void ticks(rt::Stage& stage, int n = 1) {
        for (int i = 0; i < n; ++i)
            stage.tick(*this);
    }
    rt::RenderList last;
    int changedFrames = 0;
};

/// Collects log lines for the life of the object.
class LogCapture {
public:
    LogCapture() {
        previous_ =
            rt::setLogSink([this](rt::LogLevel, const std::string& m) { lines.push_back(m); });
    }
    ~LogCapture() { rt::setLogSink(previous_); }
    bool contains(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    rt::LogSink previous_;
};

}  // namespace glintory::test
