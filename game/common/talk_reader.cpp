// The reading comforts of one talk window.
#include "game/common/talk_reader.h"

#include "game/common/reading_comforts.h"
#include "game/common/talk_array_player.h"
#include "game/common/text_write.h"
#include "game/system/my_click_manager.h"
#include "platform/speech.h"
#include "runtime/asset_library.h"
#include "runtime/event.h"
#include "runtime/key_input.h"
#include "runtime/log.h"
#include "runtime/movie_clip.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"
#include "runtime/utf8.h"

namespace glintory::game {

namespace {

/// Rows marked between two writes of the seen-lines store.
constexpr int kMarksPerFlush = 20;

/// Room between the talk window's small buttons.
constexpr double kButtonStep = 104;

/// What a voice says for a line: the speaker's name, then the line as written (line breaks and
/// the script's break mark are not said).
std::string spokenText(const std::string& name, const std::string& text) {
    std::string said;
    for (char c : text)
        if (c != '@' && c != '\r' && c != '\n') said += c;
    return name.empty() ? said : name + "：" + said;
}

}  // namespace

TalkReader::TalkReader(ReadingComforts& comforts, Window window)
    : comforts_(comforts), window_(std::move(window)) {
    for (bool down : {true, false})
        keyListeners_.push_back(window_.stage.root().addEventListener(
            down ? rt::KeyEvent::DOWN : rt::KeyEvent::UP,
            [this, down](rt::Event& e) { onSkipKey(e, down); }));
}

TalkReader::~TalkReader() {
    for (rt::ListenerId id : keyListeners_)
        window_.stage.root().removeEventListener(id);
    for (auto& button : {skipButton_, autoButton_}) {
        if (!button) continue;
        if (clicks_) clicks_->removeEventListener(button.get());
        if (auto* window = button->parent()) window->removeChild(button.get());
    }
    if (platform::Speech* voice = comforts_.voice()) voice->cancel();
    comforts_.seen().flush();
}

void TalkReader::stepped(const TalkStep& step) {
    standing_ = 0;
    platform::Speech* voice = comforts_.voice();
    if (voice && voice->speaking()) voice->cancel();
    lineUp_ = step.kind == TalkStep::Kind::Line;
    if (step.kind == TalkStep::Kind::Line || step.kind == TalkStep::Kind::Choice) {
        SeenLines& seen = comforts_.seen();
        const std::string& array = window_.talk.fingerprint();
        std::size_t row = window_.talk.frontIndex();
        bool known = seen.isSeen(array, row);
        seen.markSeen(array, row);
        if (++marksSinceFlush_ >= kMarksPerFlush || step.kind == TalkStep::Kind::Choice) {
            marksSinceFlush_ = 0;
            seen.flush();
        }
        if (step.kind == TalkStep::Kind::Choice)
            stopSkip("a choice");
        else if (!known && !comforts_.settings().skipUnseen)
            stopSkip("a line never shown");
        lineLength_ = static_cast<int>(rt::decodeUtf8(step.displayText).size());
        if (!skipping()) speak(step);
        return;
    }
    if (step.kind == TalkStep::Kind::End) {
        marksSinceFlush_ = 0;
        comforts_.seen().flush();
        stopSkip("the end");
    }
}

void TalkReader::speak(const TalkStep& step) {
    platform::Speech* voice = comforts_.voice();
    if (!voice) return;
    voice->speak(spokenText(window_.name.text(), step.displayText));
}

bool TalkReader::takesStep() const {
    if (!lineUp_ || window_.talk.waiting() || window_.talk.ended()) return false;
    if (!window_.touchArea.visible()) return false;
    rt::Rect r = window_.touchArea.boundsIn(nullptr);
    const rt::DisplayObject* under =
        window_.stage.objectUnder({r.x + r.width / 2, r.y + r.height / 2});
    return under && under->isInside(&window_.touchArea);
}

void TalkReader::tapped() {
    standing_ = 0;
    if (skipOn_) {
        skipOn_ = false;
        changed();
    }
}

void TalkReader::tick() {
    comforts_.settings().applyTo(window_.writer);
    if (!takesStep()) {
        standing_ = 0;
        return;
    }
    if (skipping()) {
        // Each line skipped shows whole for one frame; the line skipping stops on is written
        // as usual.
        window_.writer.textAllWrite();
        window_.advance();
        if (skipping()) window_.writer.textAllWrite();
        return;
    }
    if (!comforts_.autoAdvance || window_.writer.isStart()) return;
    if (platform::Speech* voice = comforts_.voice(); voice && voice->speaking()) return;
    if (++standing_ <= comforts_.settings().autoPauseFrames(lineLength_)) return;
    standing_ = 0;
    window_.advance();
}

void TalkReader::toggleSkip() {
    skipOn_ = !skipping();
    if (!skipOn_) heldStopped_ = held_;
    if (skipOn_) heldStopped_ = false;
    changed();
}

void TalkReader::holdSkip(bool held) {
    if (held == held_) return;
    held_ = held;
    heldStopped_ = false;
    changed();
}

void TalkReader::onSkipKey(const rt::Event& e, bool down) {
    const auto* key = dynamic_cast<const rt::KeyboardEvent*>(&e);
    if (!key) return;
    unsigned bit = key->press.key == rt::Key::Ctrl               ? 1u
                   : key->press.key == rt::Key::PadRightShoulder ? 2u
                                                                 : 0u;
    if (bit == 0) return;
    heldKeys_ = down ? heldKeys_ | bit : heldKeys_ & ~bit;
    holdSkip(heldKeys_ != 0);
}

void TalkReader::toggleAuto() {
    comforts_.autoAdvance = !comforts_.autoAdvance;
    standing_ = 0;
    changed();
}

bool TalkReader::autoAdvancing() const {
    return comforts_.autoAdvance;
}

void TalkReader::stopSkip(const char* why) {
    if (!skipping()) return;
    rt::logInfo("talk: skipping stops at row " + std::to_string(window_.talk.frontIndex()) +
                " of " + window_.talk.fingerprint() + ": " + why);
    skipOn_ = false;
    if (held_) heldStopped_ = true;
    changed();
}

void TalkReader::changed() {
    light();
}

void TalkReader::light() {
    if (skipButton_) skipButton_->gotoAndStop(skipping() ? 2 : 1);
    if (autoButton_) autoButton_->gotoAndStop(autoAdvancing() ? 2 : 1);
}

void TalkReader::addButtons(rt::DisplayObjectContainer& talkWindow, rt::Point at,
                            rt::AssetLibrary& library, MyClickManager& clicks) {
    struct Part {
        std::shared_ptr<rt::MovieClip>& button;
        const char* symbol;
        const char* name;
        void (TalkReader::*onTap)();
    };
    clicks_ = &clicks;
    double x = at.x;
    for (Part part : {Part{skipButton_, "TalkSkipButton", "skipButton", &TalkReader::toggleSkip},
                      Part{autoButton_, "TalkAutoButton", "autoButton", &TalkReader::toggleAuto}}) {
        part.button = library.createClip(part.symbol);
        if (!part.button) {
            rt::logError(std::string("TalkReader: no ") + part.symbol + " in the library");
            continue;
        }
        part.button->setName(part.name);
        part.button->setPosition(x, at.y);
        x += kButtonStep;
        talkWindow.addChild(part.button);
        clicks.addEventListener(part.button.get(),
                                [this, onTap = part.onTap](MyEvent&) { (this->*onTap)(); });
        // The window below takes a step on a tap: a tap on a button stays with the button.
        for (const char* type :
             {rt::PointerEvent::DOWN, rt::PointerEvent::UP, MyEvent::MY_DOWN, MyEvent::MY_CLICK})
            part.button->addEventListener(type, [](rt::Event& e) { e.stopPropagation(); });
    }
    light();
}

}  // namespace glintory::game
