// Reading aloud through speech-dispatcher, with a Mandarin voice (espeak-ng's when the output
// module in use has none).
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>

#include <libspeechd.h>

#include "platform/speech.h"

namespace glintory::platform {

/// Connects at the first question (never at start-up, so a game that never reads aloud never
/// starts the speech service); when no service answers it says so once in the log and stays
/// unavailable. The service reports the end of each text on a thread of its own.
class SpeechDispatcherSpeech : public Speech {
public:
    SpeechDispatcherSpeech() = default;
    ~SpeechDispatcherSpeech() override;
    SpeechDispatcherSpeech(const SpeechDispatcherSpeech&) = delete;
    SpeechDispatcherSpeech& operator=(const SpeechDispatcherSpeech&) = delete;

    bool available() const override;
    void speak(const std::string& text) override;
    void cancel() override;
    /// Until the service reports the end, or a generous time for the text has passed (a service
    /// that loses its notices never holds auto-advance for ever).
    bool speaking() const override;

    /// From the service's thread: the text `message` was said or cut off.
    void ended(std::size_t message);

private:
    void connect() const;
    void chooseMandarin() const;

    mutable SPDConnection* connection_ = nullptr;
    mutable bool tried_ = false;
    /// The message being said, 0 when none.
    std::atomic<long> saying_{0};
    /// The last message the service reported ended (it may report before `spd_say` returns).
    std::atomic<long> lastEnded_{0};
    std::chrono::steady_clock::time_point giveUpAt_{};
};

}  // namespace glintory::platform
