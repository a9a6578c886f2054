// Text fields: content, markup, box, measurement and drawing.
#include "runtime/text_field.h"

#include "runtime/rich_text.h"

namespace glintory::rt {

namespace {
// Keeps a field's content in a shared TextBlock that render commands can hold on to while the
// field changes. Setters go through edit() before writing, and measurements are cached per field
// until an edit or a change of the engine shared by all fields.
FixedTextMetrics fixedMetrics;
TextLayoutEngine* engine = &fixedMetrics;
unsigned engineGeneration = 1;  // measurements made with another engine are stale
}  // namespace

void TextField::setLayoutEngine(TextLayoutEngine* e) {
    engine = e ? e : &fixedMetrics;
    ++engineGeneration;
}
TextLayoutEngine& TextField::layoutEngine() {
    return *engine;
}

TextField::TextField() : block_(std::make_shared<TextBlock>()) {
}

void TextField::edit() {
    // A count above one means someone else, such as a queued render command, holds this block, so
    // the field moves to its own copy. Call edit() before taking references into the block, as it
    // may replace it.
    if (block_.use_count() > 1) block_ = std::make_shared<TextBlock>(*block_);
    metricsValid_ = false;
    touchRevision();
}

std::string TextField::text() const {
    return block_->plainText();
}

void TextField::setText(const std::string& text) {
    edit();
    block_->spans.clear();
    std::string t = text;
    for (char& c : t)
        if (c == '\n') c = '\r';
    // The span records the colour now, so a later default format does not recolour it.
    if (!t.empty()) block_->spans.push_back({t, block_->format.color});
}

void TextField::appendText(const std::string& text) {
    edit();
    std::string t = text;
    for (char& c : t)
        if (c == '\n') c = '\r';
    if (t.empty()) return;
    if (!block_->spans.empty() && block_->spans.back().color == block_->format.color)
        block_->spans.back().text += t;
    else
        block_->spans.push_back({t, block_->format.color});
}

std::string TextField::htmlText() const {
    return toMarkup(block_->spans, block_->format);
}

void TextField::setHtmlText(const std::string& markup) {
    edit();
    block_->spans = parseMarkup(markup, block_->format);
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
    edit();
    block_->format = format;
}

void TextField::setWidth(double w) {
    edit();
    // Stores the unscaled box: width 200 at scaleX 2 is kept as 100. A zero scale counts as 1 to
    // avoid dividing by zero.
    block_->width = w / (scaleX() == 0 ? 1 : scaleX());
}

void TextField::setHeight(double h) {
    edit();
    block_->height = h / (scaleY() == 0 ? 1 : scaleY());
}

void TextField::setMultiline(bool v) {
    edit();
    block_->multiline = v;
}

void TextField::setWordWrap(bool v) {
    edit();
    block_->wordWrap = v;
}

TextMetrics TextField::metrics() const {
    if (!metricsValid_ || metricsGeneration_ != engineGeneration) {
        metrics_ = engine->measure(*block_);
        metricsValid_ = true;
        metricsGeneration_ = engineGeneration;
    }
    return metrics_;
}

void TextField::renderContent(RenderList& out, const Matrix& world, const ColorTransform& colour,
                              double alpha) const {
    if (block_->spans.empty() || alpha <= 0) return;
    RenderCommand cmd = command(RenderKind::Text, world, colour, alpha);
    cmd.text = block_;
    out.push_back(std::move(cmd));
}

}  // namespace glintory::rt
