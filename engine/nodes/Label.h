#pragma once

#include <string>

#include "engine/nodes/Node.h"
#include "engine/nodes/TextAlignment.h"
#include "engine/render/Color.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Text drawn from a TrueType font file of the resource folder. The size is in points (the
// glyphs are rasterised at size × the content scale factor pixels); lines are separated by
// "\n"; glyphs the font lacks come from the fallback font. The content size is the rendered
// text's, or the dimensions when given (the text is then aligned inside them and cut at their
// edges). A missing font is logged and gives an empty label. Opacity cascades; the text
// colour is multiplied by the node colour.
class Label : public Node {
public:
    // A label of `text` in a font file at `fontSize` points, optionally in a box of fixed
    // dimensions with the given alignments.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = {},
                                TextHAlignment horizontal = TextHAlignment::Left,
                                TextVAlignment vertical = TextVAlignment::Top);
    // Use createWithTTF(); public for createWithInit and subclasses.
    Label();
    bool init(const std::string& text, const std::string& fontFile, float fontSize,
              const Size& dimensions, TextHAlignment horizontal, TextVAlignment vertical);
    using Node::init;

    // The text shown; changing any of these settings rasterises the label again.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return fontFile_; }
    void setFontSize(float points);
    float getFontSize() const { return fontSize_; }
    // Fixes the size of the label (0 in a dimension: as large as the text).
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    // Where the lines sit across the width, and the block in the height of fixed dimensions.
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return horizontal_; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vertical_; }
    // The colour of the glyphs (white unless set).
    void setTextColor(Color4B color) { textColor_ = color; }
    Color4B getTextColor() const { return textColor_; }
    // The rasterised text (null when there is nothing to draw).
    const TexturePtr& getTexture() const { return texture_; }

    void draw(DrawListBuilder& builder, const AffineTransform& nodeToWorld,
              uint8_t displayedOpacity) override;

private:
    void render();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment horizontal_ = TextHAlignment::Left;
    TextVAlignment vertical_ = TextVAlignment::Top;
    Color4B textColor_;
    TexturePtr texture_;
};

}  // namespace engine
