// Reading aloud on the desktop without a speech service: the voice says it is unavailable, does
// nothing when asked, and the reading settings keep read aloud off.
#include <gtest/gtest.h>

#include <cstdlib>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "game/common/reading_comforts.h"
#include "platform/backends.h"
#include "platform/desktop/speechd_speech.h"
#include "platform/sim/sim_speech.h"

namespace glintory::platform {
namespace {

TEST(SpeechDispatcherSpeech, WithoutAServiceReportsUnavailableAndReadAloudStaysOff) {
    // A socket nobody listens on: the library neither finds nor starts a service there.
    ::setenv("SPEECHD_ADDRESS", "unix_socket:/nonexistent/glintory-speechd.sock", 1);
    SpeechDispatcherSpeech voice;
    {
#ifdef __SANITIZE_ADDRESS__
        // libspeechd keeps the message it formats when no service answers; the leak is its own.
        __lsan::ScopedDisabler libraryLeak;
#endif
        EXPECT_FALSE(voice.available());
    }
    voice.speak("你好。");
    EXPECT_FALSE(voice.speaking());
    voice.cancel();

    MemorySettings file;
    file.values["read_aloud"] = "true";
    Backends backends;
    backends.speech = &voice;
    backends.settings = &file;
    game::ReadingComforts reading(backends);
    EXPECT_FALSE(reading.speechAvailable());
    EXPECT_FALSE(reading.settings().readAloud) << "a kept choice is refused without a voice";
    EXPECT_EQ(reading.voice(), nullptr);
    ::unsetenv("SPEECHD_ADDRESS");
}

}  // namespace
}  // namespace glintory::platform
