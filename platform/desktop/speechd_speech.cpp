// Reading aloud through speech-dispatcher.
#include "platform/desktop/speechd_speech.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/log.h"

namespace glintory::platform {

namespace {

/// The service's callbacks carry no context: they reach the one voice of the process.
std::atomic<SpeechDispatcherSpeech*> theVoice{nullptr};

void onMessageEnd(std::size_t message, std::size_t, SPDNotificationType) {
    if (SpeechDispatcherSpeech* voice = theVoice.load()) voice->ended(message);
}

// A null language counts as empty and so fails both tests; matching prefixes lets regional forms
// such as "zh-CN" pass.
bool isMandarin(const char* language) {
    std::string_view l = language ? language : "";
    return l.starts_with("zh") || l.starts_with("cmn");
}

/// The first Mandarin voice of the module in use, or null.
const char* mandarinLanguage(SPDConnection* c, std::string& out) {
    SPDVoice** voices = spd_list_synthesis_voices(c);
    if (!voices) return nullptr;
    for (SPDVoice** v = voices; *v; ++v)
        if (isMandarin((*v)->language)) {
            // Copied out because free_spd_voices releases the string along with the list.
            out = (*v)->language;
            break;
        }
    free_spd_voices(voices);
    return out.empty() ? nullptr : out.c_str();
}

}  // namespace

SpeechDispatcherSpeech::~SpeechDispatcherSpeech() {
    SpeechDispatcherSpeech* self = this;
    // Clears the pointer only while it still names this object, so a voice that connected later
    // keeps its notices. This comes before the close, so a notice arriving during it finds null.
    theVoice.compare_exchange_strong(self, nullptr);
    if (connection_) spd_close(connection_);
}

void SpeechDispatcherSpeech::connect() const {
    // Set before the attempt, so a failed connection is not tried again at each later question.
    tried_ = true;
    char* error = nullptr;
    // Threaded mode is needed for the end and cancel notices, which libspeechd delivers from its
    // own thread.
    connection_ = spd_open2("glintory", "talk", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
    if (!connection_) {
        rt::logWarning(std::string("read aloud: no speech service (") +
                       (error ? error : "speech-dispatcher did not answer") +
                       "); the option stays off");
        std::free(error);
        return;
    }
    auto* self = const_cast<SpeechDispatcherSpeech*>(this);
    theVoice.store(self);
    connection_->callback_end = onMessageEnd;
    connection_->callback_cancel = onMessageEnd;
    spd_set_notification_on(connection_, SPD_END);
    spd_set_notification_on(connection_, SPD_CANCEL);
    chooseMandarin();
}

void SpeechDispatcherSpeech::chooseMandarin() const {
    std::string language;
    // The output module is switched only when the current one lists no Mandarin voice, and the
    // second search runs only if the switch succeeded (0).
    if (!mandarinLanguage(connection_, language) &&
        spd_set_output_module(connection_, "espeak-ng") == 0)
        mandarinLanguage(connection_, language);
    if (language.empty()) {
        rt::logWarning("read aloud: no Mandarin voice is installed; lines are read as \"zh\"");
        language = "zh";
    }
    spd_set_language(connection_, language.c_str());
    rt::logInfo("read aloud: speech-dispatcher, language " + language);
}

bool SpeechDispatcherSpeech::available() const {
    if (!tried_) connect();
    return connection_ != nullptr;
}

void SpeechDispatcherSpeech::speak(const std::string& text) {
    if (!available()) return;
    spd_cancel(connection_);
    int message = spd_say(connection_, SPD_TEXT, text.c_str());
    if (message < 0) {
        rt::logWarning("read aloud: the speech service refused a line");
        saying_.store(0);
        return;
    }
    saying_.store(message);
    // Catches a notice that came before the store above: if message 7 ended while saying_ still
    // held the old number, ended() could not clear it, but lastEnded_ is already 7.
    if (lastEnded_.load() == message) saying_.store(0);
    // Chinese characters take three bytes in UTF-8, so 30 bytes count as 11 characters and allow 3
    // s + 5.5 s = 8.5 s.
    auto characters = static_cast<long>(text.size() / 3 + 1);
    giveUpAt_ = std::chrono::steady_clock::now() + std::chrono::seconds(3) +
                std::chrono::milliseconds(500) * characters;
}

bool SpeechDispatcherSpeech::speaking() const {
    return saying_.load() != 0 && std::chrono::steady_clock::now() < giveUpAt_;
}

void SpeechDispatcherSpeech::cancel() {
    if (!connection_ || saying_.load() == 0) return;
    spd_cancel(connection_);
    saying_.store(0);
}

void SpeechDispatcherSpeech::ended(std::size_t message) {
    long said = static_cast<long>(message);
    // Stored before the exchange, so that speak() sees the end in lastEnded_ whenever the exchange
    // comes too early. The exchange leaves saying_ alone when a newer message has replaced this
    // one.
    lastEnded_.store(said);
    saying_.compare_exchange_strong(said, 0);
}

}  // namespace glintory::platform
