// A text field: a box holding plain or rich text, measured through the platform's text layout.
#pragma once

#include <memory>
#include <string>

#include "runtime/display_object.h"
#include "runtime/text_format.h"

namespace glintory::rt {

class TextField : public DisplayObject {
public:
    TextField();

    /// The text without markup, lines separated by '\r'.
    std::string text() const;
    void setText(const std::string& text);
    void appendText(const std::string& text);
    /// The rich text as markup (see rich_text.h); setting it replaces every span.
    std::string htmlText() const;
    void setHtmlText(const std::string& markup);

    const TextFormat& defaultTextFormat() const { return block_->format; }
    /// Applies to text set afterwards and to the field as a whole (family, size, alignment).
    void setDefaultTextFormat(const TextFormat& format);

    /// The field's box; unlike other objects, changing it does not scale the text.
    double width() const override { return block_->width * scaleX(); }
    double height() const override { return block_->height * scaleY(); }
    void setWidth(double w) override;
    void setHeight(double h) override;
    double boxWidth() const { return block_->width; }
    double boxHeight() const { return block_->height; }

    bool multiline() const { return block_->multiline; }
    void setMultiline(bool v);
    bool wordWrap() const { return block_->wordWrap; }
    void setWordWrap(bool v);

    /// Size of the laid-out text (not the box).
    double textWidth() const { return metrics().width; }
    double textHeight() const { return metrics().height; }
    int numLines() const { return metrics().lines; }

    const TextBlock& block() const { return *block_; }
    Rect contentBounds() const override { return {0, 0, block_->width, block_->height}; }

    /// The engine all fields measure with; FixedTextMetrics until a platform installs its own.
    static void setLayoutEngine(TextLayoutEngine* engine);
    static TextLayoutEngine& layoutEngine();

protected:
    void renderContent(RenderList& out, const Matrix& world, const ColorTransform& colour,
                       double alpha) const override;

private:
    TextMetrics metrics() const;
    void edit();  ///< copy-on-write: the renderer may still hold the previous block
    std::shared_ptr<TextBlock> block_;
    mutable bool metricsValid_ = false;
    mutable unsigned metricsGeneration_ = 0;
    mutable TextMetrics metrics_;
};

}  // namespace glintory::rt
