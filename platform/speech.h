// Reading text aloud through the desktop's speech service.
#pragma once

#include <string>

namespace glintory::platform {

/// One voice that says one text at a time. Every call returns at once; `speaking` tells when
/// the text has been said.
class Speech {
public:
    virtual ~Speech() = default;
    /// False when no speech service answered; every other call then does nothing.
    virtual bool available() const = 0;
    /// Says `text` (UTF-8, Simplified Chinese), cutting off whatever is being said.
    virtual void speak(const std::string& text) = 0;
    /// Stops what is being said.
    virtual void cancel() = 0;
    /// True from `speak` until the text has been said or cancelled.
    virtual bool speaking() const = 0;
};

}  // namespace glintory::platform
