// One tick of the typewriter laid out by Pango: a four-line talk field that keeps wrapping and
// scrolling through varied Chinese text, with a coloured name now and then.
#include <benchmark/benchmark.h>

#include <string>

#include "game/common/text_write.h"
#include "platform/cairo/cairo_renderer.h"
#include "runtime/text_field.h"
#include "runtime/utf8.h"

using namespace glintory;

namespace {

/// Talk of `count` characters drawn from the common CJK range, with punctuation and names, so
/// that lines rarely repeat and the layout cache does not flatter the figure.
std::string variedTalk(int count) {
    std::string out;
    unsigned seed = 12345;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        if (i % 37 == 0)
            out += "小春";
        else if (i % 13 == 12)
            out += "，";
        else
            out += rt::encodeUtf8(0x4E00 + (seed >> 16) % 0x5000);
    }
    return out;
}

/// A talk field of four lines in the game's talk size, its height measured with `pango`.
std::shared_ptr<rt::TextField> fourLineField() {
    auto field = std::make_shared<rt::TextField>();
    rt::TextFormat format;
    format.size = 26;
    field->setDefaultTextFormat(format);
    field->setWidth(560);
    field->setMultiline(true);
    field->setText("あ\rあ\rあ\rあ");
    field->setHeight(field->textHeight() + 1);
    field->setText("");
    return field;
}

/// One tick; with `layOutShown` also the layout of the shown text, as the renderer makes it.
void typewriterTicks(benchmark::State& state, bool layOutShown) {
    platform::PangoTextLayout pango;
    rt::TextField::setLayoutEngine(&pango);
    auto field = fourLineField();
    game::TextWrite writer(*field);
    if (writer.lineMax != 4) state.SkipWithError("the field does not hold four lines");
    writer.setColor("小春", "#FF6699");
    const std::string talk = variedTalk(20000);
    auto refill = [&] {
        writer.clearText();
        writer.addText(talk);
        writer.writeStart();
    };
    refill();
    for (auto _ : state) {
        if (writer.writeLoop() == 2) {
            state.PauseTiming();
            refill();
            state.ResumeTiming();
        }
        if (layOutShown) benchmark::DoNotOptimize(field->textWidth());
    }
    rt::TextField::setLayoutEngine(nullptr);
}

void BM_TypewriterTick(benchmark::State& state) {
    typewriterTicks(state, false);
}
BENCHMARK(BM_TypewriterTick);

void BM_TypewriterTickWithShownLayout(benchmark::State& state) {
    typewriterTicks(state, true);
}
BENCHMARK(BM_TypewriterTickWithShownLayout);

}  // namespace
